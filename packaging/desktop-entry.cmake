# Runs at install time: writes the desktop entry with the absolute paths of the installed
# program (Exec) and of its working folder (Path) under the prefix being installed to, so that
# the menu starts the program whether or not <prefix>/bin is on PATH, in the folder where
# ./data holds the documents. Done at install time rather than at configure time because
# `cmake --install --prefix` and CPack install under a prefix the configure step never saw.
#
# Expects NEWTON_DESKTOP_IN, NEWTON_DESKTOP_OUT, NEWTON_BINDIR (CMAKE_INSTALL_BINDIR) and
# NEWTON_DATADIR (CMAKE_INSTALL_DATADIR).
function(under_prefix dir out)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
    endif()
endfunction()

# A string value of a desktop entry: a backslash is written as two.
function(entry_string text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The program as the one word of an Exec line: in double quotes when it holds anything but
# plain path characters, with ", `, $ and \ escaped inside them, and % doubled in any case;
# then written as a string value.
function(exec_word path out)
    string(REPLACE "%" "%%" word "${path}")
    if(NOT word MATCHES "^[A-Za-z0-9_./+,:@%-]+$")
        string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" word "${word}")
        set(word "\"${word}\"")
    endif()
    entry_string("${word}" word)
    set(${out} "${word}" PARENT_SCOPE)
endfunction()

under_prefix("${NEWTON_BINDIR}" bin)
under_prefix("${NEWTON_DATADIR}" share)
exec_word("${bin}/newton-rings" NEWTON_EXEC)
entry_string("${share}/newton-rings" NEWTON_WORKING_DIR)
configure_file("${NEWTON_DESKTOP_IN}" "${NEWTON_DESKTOP_OUT}" @ONLY)
