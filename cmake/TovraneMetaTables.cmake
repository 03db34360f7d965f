# tovrane_generate_meta_tables(<target> [<file>...])
#
# Runs the table generator on the sources of <target> and on the files given, and compiles what it
# writes into <target>. Call it once, in the directory that made the target, after the target has
# all its sources.
function(tovrane_generate_meta_tables target)
    find_program(TOVRANE_PYTHON NAMES python3 python REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    # The generator lies beside this file in the installed package, and in tools/ in the sources.
    set(generator ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/meta_tables.py)
    if(NOT EXISTS ${generator})
        cmake_path(SET generator NORMALIZE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/meta_tables.py)
    endif()

    set(directory ${CMAKE_CURRENT_BINARY_DIR}/${target}_meta)
    set(outputs ${directory}/${target}_meta.cpp)
    set(inputs)
    get_target_property(sources ${target} SOURCES)
    foreach(file IN LISTS sources ARGN)
        cmake_path(ABSOLUTE_PATH file NORMALIZE)
        if(file MATCHES "\\.(h|hpp|cpp)$")
            list(APPEND inputs ${file})
        endif()
        # Every source has an output, so that marking a class needs no new configuration.
        if(file MATCHES "([^/]+)\\.cpp$")
            list(APPEND outputs ${directory}/${CMAKE_MATCH_1}.meta.inc)
        endif()
    endforeach()
    list(REMOVE_DUPLICATES inputs)
    list(REMOVE_DUPLICATES outputs)

    list(JOIN inputs "\n" input_lines)
    file(GENERATE OUTPUT ${directory}/inputs.txt CONTENT "${input_lines}")
    add_custom_command(
        OUTPUT ${directory}/stamp
        BYPRODUCTS ${outputs}
        COMMAND ${TOVRANE_PYTHON} ${generator} --name ${target} --output-dir ${directory}
                @${directory}/inputs.txt
        COMMAND ${CMAKE_COMMAND} -E touch ${directory}/stamp
        DEPENDS ${generator} ${directory}/inputs.txt ${inputs}
        COMMENT "Generating the meta tables of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${directory}/stamp ${directory}/${target}_meta.cpp)
    target_include_directories(${target} PRIVATE ${directory})
endfunction()
