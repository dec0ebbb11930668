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

# newton_font_licences(<out-var> <folder>): the licences of the typefaces that
# tools/fonts/subset.py cuts down and renames, for the desktop program and the browser's site
# alike: each face's note of what was changed, then its Debian package's licence texts, as
# <folder>/PT-Sans-licence.txt and <folder>/DejaVu-Serif-licence.txt, appended to <out-var>.
function(newton_font_licences out_var folder)
    set(PT-Sans_note "Lab26 Sans is PT Sans (Regular and Bold) by ParaType, cut down to the characters
this program shows and renamed, as the licence below asks of a modified version.")
    set(DejaVu-Serif_note "Lab26 Serif is DejaVu Serif, cut down to the Greek alphabet (the program shows its
letter λ) and renamed, as the licence below asks of a modified version.")
    set(texts)
    newton_licence_files(texts ${CMAKE_CURRENT_BINARY_DIR}/font-licence-texts
        fonts-paratype:PT-Sans fonts-dejavu-core:DejaVu-Serif)
    set(files ${${out_var}})
    foreach(name PT-Sans DejaVu-Serif)
        file(READ ${CMAKE_CURRENT_BINARY_DIR}/font-licence-texts/${name}-licence.txt text)
        set(content "${${name}_note}\n\n${text}")
        set(file ${folder}/${name}-licence.txt)
        set(old "")
        if(EXISTS ${file})
            file(READ ${file} old)
        endif()
        if(NOT old STREQUAL content)
            file(WRITE ${file} "${content}")
        endif()
        list(APPEND files ${file})
    endforeach()
    set(${out_var} ${files} PARENT_SCOPE)
endfunction()
