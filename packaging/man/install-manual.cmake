# Runs at install time: writes a manual page with the desktop entry's working folder under the
# prefix being installed to (as desktop-entry.cmake does for the entry itself), compressed as
# Debian wants it: gzip at its best, without a name or time stamp.
#
# Expects NEWTON_MAN_IN (the page as built, with @NEWTON_WORKING_DIR@ in it), NEWTON_MAN_OUT
# (the page to write; NEWTON_MAN_OUT.gz is made from it), NEWTON_DATADIR (CMAKE_INSTALL_DATADIR)
# and NEWTON_GZIP.
if(IS_ABSOLUTE "${NEWTON_DATADIR}")
    set(share "${NEWTON_DATADIR}")
else()
    set(share "${CMAKE_INSTALL_PREFIX}/${NEWTON_DATADIR}")
endif()
# In roff a backslash is written \e.
string(REPLACE "\\" "\\e" folder "${share}/newton-rings")
file(READ "${NEWTON_MAN_IN}" page)
string(REPLACE "@NEWTON_WORKING_DIR@" "${folder}" page "${page}")
file(WRITE "${NEWTON_MAN_OUT}" "${page}")
execute_process(COMMAND "${NEWTON_GZIP}" -9nf "${NEWTON_MAN_OUT}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "gzip could not compress ${NEWTON_MAN_OUT}")
endif()
