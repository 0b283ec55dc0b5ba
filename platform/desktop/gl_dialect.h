#pragma once
// The GL the window asks for and the GLSL its shaders are written in: OpenGL 3.3
// core on the desktop, OpenGL ES 3.0 (WebGL2) in the browser. Every shader
// source is one text for both, opened by glsl_preamble(); this is the only place
// that knows which GL the build draws with.

#include <string>
#include <string_view>

#include "desktop/render_quality.h"

namespace desktop {

// The "#version" line alone, for ImGui's OpenGL backend.
std::string_view glsl_version();
// The version line and, in GLSL ES, the default precisions: the start of every shader.
std::string glsl_preamble();

// Asks SDL for the build's GL context; before SDL_GL_CreateContext.
void request_gl_context();
// Empty when the current context can run the renderer, else why not.
std::string gl_context_problem();
// The context's name in messages: "OpenGL 3.3 core" or "OpenGL ES 3.0".
std::string_view gl_context_name();
// The graphics quality a player starts with: medium on the desktop; low in the
// browser, whose WebGL is as often drawn in software and where a heavy frame
// holds the page's only thread.
GraphicsQuality default_graphics_quality();

}  // namespace desktop
