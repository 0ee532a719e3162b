# Built-in tables are compiled into the binaries: each data file becomes a byte array in a
# generated source file, reached through a function that returns it as std::string_view.
add_executable(velandor_embed ${CMAKE_CURRENT_LIST_DIR}/embed.cpp)
target_link_libraries(velandor_embed PRIVATE velandor_options)
set_target_properties(velandor_embed PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

# velandor_embed_data(<target> <function> <file>) adds to <target> a definition of
# `std::string_view velandor::data::<function>()` holding the bytes of <file>.
function(velandor_embed_data target function file)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${function}.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND velandor_embed ${file} ${function} ${output}
        DEPENDS velandor_embed ${file}
        COMMENT "Embedding ${file}"
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
endfunction()
