# CPack reads this when it packs (CPACK_PROJECT_CONFIG_FILE): every time in the packages, the
# files' and those that strip writes into the Windows DLLs, is the last commit's, so that packing
# the same build again gives the same zip. A SOURCE_DATE_EPOCH already set is kept.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch 0)
    find_program(NEWTON_GIT git)
    if(NEWTON_GIT)
        execute_process(COMMAND ${NEWTON_GIT} -C "${CPACK_NEWTON_SOURCE_DIR}" log -1 --format=%ct
            OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
            set(epoch ${commit_time})
        endif()
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
