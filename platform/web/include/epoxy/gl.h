#pragma once
// Where the desktop takes its GL entry points from libepoxy, the browser build
// has them from WebGL2, through Emscripten's OpenGL ES 3 headers. Found before
// anything of the host's: the web build's include path puts this folder first.

#include <GLES3/gl3.h>
