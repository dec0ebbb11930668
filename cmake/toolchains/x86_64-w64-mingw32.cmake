# Windows x86-64 with Debian's MinGW-w64 cross compilers (posix threads); the program's
# tests run under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/x86_64-w64-mingw32-compilers.cmake)
# Test programs run under Wine, through a wrapper that keeps a private prefix and needs no
# display (cmake/wine-run.sh). Another runner can be given with -DCMAKE_CROSSCOMPILING_EMULATOR.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../wine-run.sh)
endif()
