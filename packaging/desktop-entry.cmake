# Runs at install time: writes the desktop entry with Path set to the program's working folder
# under the prefix being installed to, so that the menu starts the program where ./data holds
# the documents. Done at install time rather than at configure time because
# `cmake --install --prefix` and CPack install under a prefix the configure step never saw.
#
# Expects NEWTON_DESKTOP_IN, NEWTON_DESKTOP_OUT and NEWTON_DATADIR (CMAKE_INSTALL_DATADIR).
if(IS_ABSOLUTE "${NEWTON_DATADIR}")
    set(share "${NEWTON_DATADIR}")
else()
    set(share "${CMAKE_INSTALL_PREFIX}/${NEWTON_DATADIR}")
endif()
set(NEWTON_WORKING_DIR "${share}/newton-rings")
configure_file("${NEWTON_DESKTOP_IN}" "${NEWTON_DESKTOP_OUT}" @ONLY)
