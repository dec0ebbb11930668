# CPack's External generator runs this once it has staged the site: the same files as a SCORM
# 1.2 package for a course site's LMS (Moodle's SCORM activity), by web/tools/scorm_package.py,
# as newton-rings-<version>-scorm12.zip beside the site's zip, the page in English as
# newton-rings-<version>-scorm12-en.zip, and practice mode, which reports a score, as
# newton-rings-<version>-scorm12-practice.zip (in English: -scorm12-practice-en.zip).
set(tree "${CPACK_TEMPORARY_DIRECTORY}")
if(EXISTS "${tree}/${CPACK_PACKAGE_FILE_NAME}/index.html")
    set(tree "${tree}/${CPACK_PACKAGE_FILE_NAME}")
endif()
if(NOT EXISTS "${tree}/index.html")
    message(FATAL_ERROR "no index.html in the staged site ${tree}")
endif()
set(scorm "${CPACK_TOPLEVEL_DIRECTORY}/newton-rings-${CPACK_PACKAGE_VERSION}-scorm12")
execute_process(COMMAND "${CPACK_NEWTON_PYTHON}"
        "${CPACK_NEWTON_SOURCE_DIR}/web/tools/scorm_package.py" "${tree}"
        "${CPACK_PACKAGE_VERSION}" "${scorm}.zip"
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CPACK_NEWTON_PYTHON}"
        "${CPACK_NEWTON_SOURCE_DIR}/web/tools/scorm_package.py" "${tree}"
        "${CPACK_PACKAGE_VERSION}" "${scorm}-en.zip" --query lang=en
        --title "Laboratory exercise No. 26"
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CPACK_NEWTON_PYTHON}"
        "${CPACK_NEWTON_SOURCE_DIR}/web/tools/scorm_package.py" "${tree}"
        "${CPACK_PACKAGE_VERSION}" "${scorm}-practice.zip" --query practice
        --title "Лабораторная работа №26 — тренировка"
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CPACK_NEWTON_PYTHON}"
        "${CPACK_NEWTON_SOURCE_DIR}/web/tools/scorm_package.py" "${tree}"
        "${CPACK_PACKAGE_VERSION}" "${scorm}-practice-en.zip" --query "practice&lang=en"
        --title "Laboratory exercise No. 26 — practice"
    COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES
    "${scorm}.zip" "${scorm}-en.zip" "${scorm}-practice.zip" "${scorm}-practice-en.zip")
