# CPack's External generator runs this once it has staged the install tree: the MSI from those
# files, with Debian's wixl. The program file and its shortcut are written in
# newton-rings.wxs.in; wixl-heat lists every other file of the tree.
find_program(NEWTON_WIXL wixl)
find_program(NEWTON_WIXL_HEAT wixl-heat)
find_program(NEWTON_MSIBUILD msibuild)
find_program(NEWTON_MSIINFO msiinfo)
find_program(NEWTON_WRESTOOL wrestool)
if(NOT NEWTON_WIXL OR NOT NEWTON_WIXL_HEAT OR NOT NEWTON_MSIBUILD OR NOT NEWTON_MSIINFO)
    message(FATAL_ERROR "wixl, wixl-heat, msibuild or msiinfo is missing: install wixl and "
                        "msitools (scripts/install-deps.sh)")
endif()
if(NOT NEWTON_WRESTOOL)
    message(FATAL_ERROR "wrestool is missing: install icoutils (scripts/install-deps.sh)")
endif()

# The staged tree, whether or not CPack put it in a folder of the package's name.
set(tree "${CPACK_TEMPORARY_DIRECTORY}")
if(EXISTS "${tree}/${CPACK_PACKAGE_FILE_NAME}/newton-rings.exe")
    set(tree "${tree}/${CPACK_PACKAGE_FILE_NAME}")
endif()
if(NOT EXISTS "${tree}/newton-rings.exe")
    message(FATAL_ERROR "no newton-rings.exe in the staged tree ${tree}")
endif()

set(work "${CPACK_TOPLEVEL_DIRECTORY}/msi")
file(MAKE_DIRECTORY "${work}")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${tree}" "${tree}/*")
list(REMOVE_ITEM files newton-rings.exe)
list(SORT files)
list(TRANSFORM files PREPEND "${tree}/")
list(JOIN files "\n" listing)
file(WRITE "${work}/files.txt" "${listing}\n")
execute_process(COMMAND "${NEWTON_WIXL_HEAT}" --prefix "${tree}/" --directory-ref INSTALLDIR
        --component-group ProgramFiles --var var.SourceDir --win64
    INPUT_FILE "${work}/files.txt" OUTPUT_FILE "${work}/files.wxs" COMMAND_ERROR_IS_FATAL ANY)

set(NEWTON_MSI_NAME "Лабораторная работа №26 (кольца Ньютона)")
set(NEWTON_PROGRAM_FOLDER "${CPACK_NEWTON_PROGRAM_FOLDER}")
# (wixl takes only paths relative to the folder it runs in, the staged tree)
file(RELATIVE_PATH NEWTON_ICON "${tree}" "${CPACK_NEWTON_ICON}")
configure_file("${CPACK_NEWTON_WXS}" "${work}/newton-rings.wxs" @ONLY)

# The texts are Russian, so the database's strings are kept in the Cyrillic code page, 1251,
# and marked so; Windows then shows them right whatever the PC's own code page. wixl writes
# its strings in the code page of the language named by WINDOWS_LANGUAGE but marks none; msibuild
# then marks it (the _ForceCodepage table).
set(msi "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi")
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=ru
        "${NEWTON_WIXL}" -a x64 -D SourceDir=. -D Win64=yes -o "${msi}"
        "${work}/newton-rings.wxs" "${work}/files.wxs"
    WORKING_DIRECTORY "${tree}" COMMAND_ERROR_IS_FATAL ANY)
file(WRITE "${work}/_ForceCodepage.idt" "\r\n\r\n1251\t_ForceCodepage\r\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=ru
        "${NEWTON_MSIBUILD}" "${msi}" -i "${work}/_ForceCodepage.idt"
    COMMAND_ERROR_IS_FATAL ANY)
# Then what wixl leaves out of the tables or gets wrong, written into them (mend_msi.py): short
# names, the files' versions, the upgrade of the same version, the summary in its code page.
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=ru
        "MSIINFO=${NEWTON_MSIINFO}" "MSIBUILD=${NEWTON_MSIBUILD}" "WRESTOOL=${NEWTON_WRESTOOL}"
        "${CPACK_NEWTON_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/mend_msi.py" "${msi}" "${tree}" 1251
    COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES "${msi}")
