# WebAssembly with Debian's emscripten: its own toolchain file, found where Debian puts it or
# where EMSCRIPTEN names it.
if(DEFINED ENV{EMSCRIPTEN})
    set(emscripten_root $ENV{EMSCRIPTEN})
else()
    set(emscripten_root /usr/share/emscripten)
endif()
include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
