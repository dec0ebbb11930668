# Runs at install time: copies beside the installed program the DLLs that it and its plug-ins
# import, found among Qt's and MinGW-w64's and followed through their own imports. What is found
# in none of those folders is part of Windows. Stripped when the install strips.
#
# Expects NEWTON_BINARIES (the installed program and plug-ins, relative to the prefix),
# NEWTON_DLL_DIRS (where to look), NEWTON_LINKS (a scratch folder) and the objdump to read
# the imports with, NEWTON_OBJDUMP; the strip to strip with, NEWTON_STRIP.

# objdump's names come lower-cased for Windows, whose file names ignore case, but the folders
# are on a file system that does not: they are looked into through links of lower-case names,
# and each DLL is copied under its own name.
file(REMOVE_RECURSE "${NEWTON_LINKS}")
file(MAKE_DIRECTORY "${NEWTON_LINKS}")
foreach(dir ${NEWTON_DLL_DIRS})
    file(GLOB dlls "${dir}/*.dll")
    foreach(dll ${dlls})
        get_filename_component(name "${dll}" NAME)
        string(TOLOWER "${name}" name)
        if(NOT EXISTS "${NEWTON_LINKS}/${name}")
            file(CREATE_LINK "${dll}" "${NEWTON_LINKS}/${name}" SYMBOLIC)
        endif()
    endforeach()
endforeach()

set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(binaries)
foreach(binary ${NEWTON_BINARIES})
    list(APPEND binaries "${prefix}/${binary}")
endforeach()
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${NEWTON_OBJDUMP}")
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${binaries}
    DIRECTORIES "${NEWTON_LINKS}"
    RESOLVED_DEPENDENCIES_VAR found
    UNRESOLVED_DEPENDENCIES_VAR windows
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-")
# Qt's own DLLs are never Windows'.
list(FILTER windows INCLUDE REGEX "^qt6")
if(windows)
    message(FATAL_ERROR "Qt's ${windows} not found in ${NEWTON_DLL_DIRS}")
endif()

foreach(link ${found})
    file(REAL_PATH "${link}" dll)
    file(INSTALL "${dll}" DESTINATION "${CMAKE_INSTALL_PREFIX}")
endforeach()

# The stripping that CMake does for the program, done for everything else beside it.
if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE dlls "${prefix}/*.dll")
    foreach(dll ${dlls})
        execute_process(COMMAND "${NEWTON_STRIP}" --strip-unneeded "${dll}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()
