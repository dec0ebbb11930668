# WebAssembly with Debian's emscripten: its own toolchain file, found where Debian puts it or
# where EMSCRIPTEN names it.
if(DEFINED ENV{EMSCRIPTEN})
    set(emscripten_root $ENV{EMSCRIPTEN})
else()
    set(emscripten_root /usr/share/emscripten)
endif()
# The layers report failures by C++ exceptions, which their callers catch: emscripten's
# JavaScript-based exception handling, on in every object and at every link (its frozen cache
# holds the libraries built for it, not for WebAssembly's own exceptions).
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
# Test programs run under the machine's node. Node 20 has fetch(), which emscripten 3.1.6's
# loader takes for a browser's: without it the loader reads the .wasm from the file system.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(NEWTON_NODE NAMES node nodejs REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${NEWTON_NODE};--no-experimental-fetch" CACHE STRING
        "Runs a test program for the target")
endif()
include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
