# The browser build: Emscripten's toolchain, with the dependencies from the
# prefix scripts/web-build fills (BUSGAME_WEB_PREFIX) and nothing of the host's.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(BUSGAME_WEB_PREFIX "" CACHE PATH "the prefix holding the web build's SDL2, Bullet and ImGui")
list(APPEND CMAKE_FIND_ROOT_PATH "${BUSGAME_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${BUSGAME_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${BUSGAME_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(BUSGAME_BUILD_TESTS OFF CACHE BOOL "")
set(BUSGAME_BUILD_BENCH OFF CACHE BOOL "")
# The JSON parser reports a bad file by throwing; clang 14 knows coroutines only
# in their experimental namespace (engine/std_compat.h).
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -mtail-call")
