# newton_licence_files(<out-var> <folder> <package>:<name>...): each Debian package's
# copyright file (its licence texts) copied to <folder>/<name>-licence.txt, the copies' paths
# appended to <out-var>. Stops the configuration when a package is not installed.
function(newton_licence_files out_var folder)
    set(files ${${out_var}})
    foreach(entry ${ARGN})
        string(REPLACE ":" ";" entry ${entry})
        list(GET entry 0 package)
        list(GET entry 1 name)
        set(copyright /usr/share/doc/${package}/copyright)
        if(NOT EXISTS ${copyright})
            message(FATAL_ERROR "${copyright} is missing: install ${package}")
        endif()
        configure_file(${copyright} ${folder}/${name}-licence.txt COPYONLY)
        list(APPEND files ${folder}/${name}-licence.txt)
    endforeach()
    set(${out_var} ${files} PARENT_SCOPE)
endfunction()
