# Proves that the core and velandor-cli need no Qt, without building them a second time:
# no compile line of theirs names a Qt include directory or Qt macro, and the program loads no Qt
# library. Run by ctest as
#   cmake -DCOMPILE_COMMANDS=.../compile_commands.json -DPROGRAM=.../velandor-cli -P CheckNoQt.cmake
set(targets "velandor_core" "velandor-cli")
set(qt_pattern "[-/]DQT_|[/\\\\][Qq]t6([/\\\\ ]|$)|[/\\\\]Qt[A-Z][A-Za-z]*[/\\\\ ]")

file(STRINGS "${COMPILE_COMMANDS}" lines REGEX "\"command\"")
foreach(target IN LISTS targets)
    set(compiled 0)
    foreach(line IN LISTS lines)
        if(line MATCHES "CMakeFiles/${target}\\.dir/")
            math(EXPR compiled "${compiled} + 1")
            if(line MATCHES "${qt_pattern}")
                message(FATAL_ERROR "${target} is compiled with Qt: ${line}")
            endif()
        endif()
    endforeach()
    if(compiled EQUAL 0)
        message(FATAL_ERROR "no compile line of ${target} in ${COMPILE_COMMANDS}")
    endif()
    message(STATUS "${target}: ${compiled} compile lines, none with Qt")
endforeach()

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM linux+elf)
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${PROGRAM}"
     RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR unresolved)
foreach(library IN LISTS resolved unresolved)
    get_filename_component(name "${library}" NAME)
    if(name MATCHES "^libQt")
        message(FATAL_ERROR "${PROGRAM} loads ${library}")
    endif()
endforeach()
message(STATUS "${PROGRAM} loads no Qt library")
