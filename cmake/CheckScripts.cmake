# Fails when a script of the tree breaks a rule of its checker:
#   cmake -DROOT=<source tree> -DESLINT=<eslint> [-DGIT=<git>] -P CheckScripts.cmake
#       the JavaScript (*.js, *.mjs) under .eslintrc's rules (Debian's eslint);
#   cmake -DROOT=<source tree> -DSHELLCHECK=<shellcheck> [-DGIT=<git>] -P CheckScripts.cmake
#       the shell scripts (*.sh, .ci/run) under shellcheck's, .shellcheckrc's settings with them.
# The files are those git knows in ROOT (tracked, and new ones it does not ignore); outside a
# git checkout, every such file below ROOT but for build folders and node_modules.
cmake_minimum_required(VERSION 3.25)
if(DEFINED ESLINT)
    set(tool ${ESLINT})
    set(package eslint)
    set(patterns *.js *.mjs)
    # Debian's eslint finds its modules where Debian's node looks, which another node (one
    # from nodesource, say) does not; its default report needs a module the package lacks.
    set(ENV{NODE_PATH} /usr/share/nodejs)
    set(command ${ESLINT} --format unix --max-warnings 0)
elseif(DEFINED SHELLCHECK)
    set(tool ${SHELLCHECK})
    set(package shellcheck)
    set(patterns *.sh .ci/run)
    set(command ${SHELLCHECK} --external-sources)
else()
    message(FATAL_ERROR "Give -DESLINT=<eslint> or -DSHELLCHECK=<shellcheck>")
endif()
if(NOT tool)
    message(FATAL_ERROR "${package} was not found: install the package ${package} "
                        "(scripts/install-deps.sh) and configure again")
endif()

set(files "")
if(GIT)
    execute_process(COMMAND ${GIT} ls-files --cached --others --exclude-standard -- ${patterns}
        WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE status OUTPUT_VARIABLE listed
        ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0)
        string(REPLACE "\n" ";" listed "${listed}")
        foreach(file IN LISTS listed)
            # A file deleted but not yet committed is listed too.
            if(file AND EXISTS ${ROOT}/${file})
                list(APPEND files ${file})
            endif()
        endforeach()
    endif()
endif()
if(NOT files)
    file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*)
    list(FILTER files EXCLUDE REGEX "^(build[^/]*|\\.git)/|(^|/)node_modules/")
    set(matching "")
    foreach(file IN LISTS files)
        foreach(pattern IN LISTS patterns)
            string(REPLACE "." "\\." regex "${pattern}")
            string(REPLACE "*" "[^/]*" regex "${regex}")
            if(file MATCHES "(^|/)${regex}$")
                list(APPEND matching ${file})
                break()
            endif()
        endforeach()
    endforeach()
    set(files ${matching})
endif()
if(NOT files)
    message(FATAL_ERROR "No ${patterns} files found in ${ROOT}")
endif()

execute_process(COMMAND ${command} ${files} WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE status
    OUTPUT_VARIABLE report ERROR_VARIABLE report)
list(LENGTH files count)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${report}\n${package} finds the above in ${count} files")
endif()
message(STATUS "${count} files as ${package} wants them")
