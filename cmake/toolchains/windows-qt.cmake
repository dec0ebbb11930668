# The Windows program: Debian's MinGW-w64 compilers (x86_64-w64-mingw32.cmake) under the Qt for
# Windows that `bash scripts/build-windows.sh --qt-only` builds once into its cache, as Qt's own
# qt-cmake would configure it. That script names the build in <cache>/qt-windows-prefix.txt
# (<cache>: NEWTON_CACHE, else $XDG_CACHE_HOME/newton-rings, else ~/.cache/newton-rings);
# NEWTON_QT_WINDOWS names another.
if(DEFINED ENV{NEWTON_QT_WINDOWS})
    set(newton_qt_windows $ENV{NEWTON_QT_WINDOWS})
else()
    if(DEFINED ENV{NEWTON_CACHE})
        set(newton_cache $ENV{NEWTON_CACHE})
    elseif(DEFINED ENV{XDG_CACHE_HOME})
        set(newton_cache $ENV{XDG_CACHE_HOME}/newton-rings)
    else()
        set(newton_cache $ENV{HOME}/.cache/newton-rings)
    endif()
    set(newton_qt_windows "")
    if(EXISTS ${newton_cache}/qt-windows-prefix.txt)
        file(STRINGS ${newton_cache}/qt-windows-prefix.txt newton_qt_windows LIMIT_COUNT 1)
    endif()
endif()
if(NOT EXISTS "${newton_qt_windows}/.complete")
    message(FATAL_ERROR "No Qt for Windows in the cache ('${newton_qt_windows}'): "
        "bash scripts/build-windows.sh --qt-only builds it")
endif()
set(QT_CHAINLOAD_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/x86_64-w64-mingw32.cmake)
include(${newton_qt_windows}/lib/cmake/Qt6/qt.toolchain.cmake)
