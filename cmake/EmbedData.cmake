# Built-in tables are compiled into the binaries: each data file becomes a byte array in a
# generated source file, reached through a function that returns it as std::string_view.
# The embedder runs during the build, so it must be a program of the build machine: when cross
# compiling it is built with the build machine's compiler instead of the target's.
if(CMAKE_CROSSCOMPILING)
    find_program(VELANDOR_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
    set(velandor_embed_program ${PROJECT_BINARY_DIR}/tools/velandor_embed)
    add_custom_command(
        OUTPUT ${velandor_embed_program}
        COMMAND ${VELANDOR_HOST_CXX} -std=c++20 -O2 -o ${velandor_embed_program}
                ${CMAKE_CURRENT_LIST_DIR}/embed.cpp
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/embed.cpp
        COMMENT "Building the data embedder for the build machine"
        VERBATIM)
    add_custom_target(velandor_embed DEPENDS ${velandor_embed_program})
else()
    add_executable(velandor_embed ${CMAKE_CURRENT_LIST_DIR}/embed.cpp)
    target_link_libraries(velandor_embed PRIVATE velandor_options)
    set_target_properties(velandor_embed PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)
    set(velandor_embed_program $<TARGET_FILE:velandor_embed>)
endif()

# velandor_embed_data(<target> <function> <file>) adds to <target> a definition of
# `std::string_view velandor::data::<function>()` holding the bytes of <file>.
function(velandor_embed_data target function file)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${function}.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${velandor_embed_program} ${file} ${function} ${output}
        DEPENDS velandor_embed ${velandor_embed_program} ${file}
        COMMENT "Embedding ${file}"
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
    # A target built in unity groups compiles its tables as one source.
    set_source_files_properties(${output} PROPERTIES UNITY_GROUP ${target}_tables)
endfunction()
