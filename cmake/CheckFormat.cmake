# Fails when a C or C++ file of the tree differs from what clang-format makes of it under the
# tree's .clang-format:
#   cmake -DROOT=<source tree> -DCLANG_FORMAT=<clang-format> [-DGIT=<git>] -P CheckFormat.cmake
# The files are those git knows in ROOT (tracked, and new ones it does not ignore); outside a
# git checkout, every such file below ROOT but for build folders and node_modules.
cmake_minimum_required(VERSION 3.25)  # the policies: GLOB_RECURSE follows no symbolic link
if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "clang-format was not found: install the package clang-format "
                        "(scripts/install-deps.sh) and configure again")
endif()
# The tree is formatted by clang-format 14 (Debian 12's); other versions lay out a few
# constructs differently, so their verdict would not be the tree's.
execute_process(COMMAND ${CLANG_FORMAT} --version OUTPUT_VARIABLE version)
if(NOT version MATCHES "version 14\\.")
    message(FATAL_ERROR "${CLANG_FORMAT} is not clang-format 14: ${version}")
endif()

set(patterns *.c *.cc *.cpp *.cxx *.h *.hh *.hpp)
set(files "")
if(GIT)
    execute_process(COMMAND ${GIT} ls-files --cached --others --exclude-standard -- ${patterns}
        WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE status OUTPUT_VARIABLE listed
        ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0)
        string(REPLACE "\n" ";" files "${listed}")
        # A file deleted but not yet committed is listed too.
        list(FILTER files EXCLUDE REGEX "^$")
        set(present "")
        foreach(file IN LISTS files)
            if(EXISTS ${ROOT}/${file})
                list(APPEND present ${file})
            endif()
        endforeach()
        set(files ${present})
    endif()
endif()
if(NOT files)
    # The build folders are left out whole: they hold generated code, and Wine prefixes.
    set(globs ${patterns})
    list(TRANSFORM globs PREPEND "${ROOT}/")
    file(GLOB files RELATIVE ${ROOT} ${globs})
    file(GLOB tops RELATIVE ${ROOT} ${ROOT}/*)
    list(FILTER tops EXCLUDE REGEX "^(build.*|node_modules|\\..*)$")
    foreach(top IN LISTS tops)
        if(IS_DIRECTORY ${ROOT}/${top})
            set(globs ${patterns})
            list(TRANSFORM globs PREPEND "${ROOT}/${top}/")
            file(GLOB_RECURSE found RELATIVE ${ROOT} ${globs})
            list(FILTER found EXCLUDE REGEX "(^|/)node_modules/")
            list(APPEND files ${found})
        endif()
    endforeach()
endif()
if(NOT files)
    message(FATAL_ERROR "No C or C++ files found in ${ROOT}")
endif()

execute_process(COMMAND ${CLANG_FORMAT} --style=file --dry-run --Werror ${files}
    WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE status ERROR_VARIABLE report)
if(NOT status EQUAL 0)
    string(REGEX MATCHALL "[^\n]+: (warning|error): [^\n]*" lines "${report}")
    set(offenders "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE ":[0-9]+:[0-9]+: (warning|error): .*" "" file "${line}")
        list(APPEND offenders ${file})
    endforeach()
    list(REMOVE_DUPLICATES offenders)
    list(JOIN offenders " " offenders)
    message(FATAL_ERROR "${report}\nThese files differ from .clang-format; "
                        "clang-format -i ${offenders}")
endif()
list(LENGTH files count)
message(STATUS "${count} C and C++ files as .clang-format lays them out")
