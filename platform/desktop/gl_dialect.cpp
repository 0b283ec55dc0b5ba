/*
 * Picks at compile time between two sets of the same functions, WebGL2 for Emscripten builds and
 * desktop OpenGL otherwise, so callers need no platform checks. The context request has to come
 * before the window is created, and the version check needs the resulting context to be current.
 */
#include "desktop/gl_dialect.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace desktop {

#if defined(__EMSCRIPTEN__)

// WebGL2: GLSL ES 3.00 has no default precision for floats or shadow samplers in
// fragment shaders, and the browser gives the context it was asked for or none.
std::string_view glsl_version() {
    return "#version 300 es";
}

std::string glsl_preamble() {
    // GLSL wants the version directive ahead of any other statement, so this text has to lead the
    // shader source.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
           "precision highp sampler2DShadow;\n";
}

void request_gl_context() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// Empty means no problem; here it is unconditional.
std::string gl_context_problem() {
    return {};
}

std::string_view gl_context_name() {
    return "OpenGL ES 3.0 (WebGL2)";
}

GraphicsQuality default_graphics_quality() {
    return GraphicsQuality::Low;
}

#else

std::string_view glsl_version() {
    return "#version 330 core";
}

std::string glsl_preamble() {
    return "#version 330 core\n";
}

void request_gl_context() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

std::string gl_context_problem() {
    // epoxy encodes the version as major * 10 + minor: 33 passes, while 21 fails and is reported
    // as "2.1".
    if (epoxy_gl_version() >= 33) return {};
    return "OpenGL 3.3 is needed, the driver gives " + std::to_string(epoxy_gl_version() / 10) +
           "." + std::to_string(epoxy_gl_version() % 10);
}

std::string_view gl_context_name() {
    return "OpenGL 3.3 core";
}

// One step above the browser build's Low.
GraphicsQuality default_graphics_quality() {
    return GraphicsQuality::Medium;
}

#endif

}  // namespace desktop
