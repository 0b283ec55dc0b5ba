/*
 * Puts shader text together and turns a vertex and a fragment source into a linked GL program.
 * Failures leave as exceptions carrying the driver's log, and the GL objects made on the way are
 * deleted first, so a caller owns only the program returned. Compiling, linking and binding need a
 * current GL context.
 */
#include "desktop/gl_program.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace desktop {
namespace {

std::uint32_t compile(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("scene shader does not compile: ") + log);
    }
    return shader;
}

}  // namespace

std::string shader_source(const ShaderDefines& defines,
                          std::initializer_list<std::string_view> parts) {
    // GLSL wants the version line ahead of everything but blanks and comments, so the defines
    // follow it.
    std::string source(kGlslVersion);
    for (const auto& [name, value] : defines) {
        source += "#define ";
        source += name;
        source += ' ' + std::to_string(value) + '\n';
    }
    for (const std::string_view part : parts) source += part;
    return source;
}

std::uint32_t link_program(const std::string& vertex, const std::string& fragment) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        // The vertex shader already exists when the fragment shader fails, so it is freed before
        // the error goes on.
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("scene shader does not link: ") + log);
    }
    return program;
}

void bind_uniform_block(std::uint32_t program, const char* block, std::uint32_t binding) {
    const GLuint index = glGetUniformBlockIndex(program, block);
    // A block the program lacks, or one the linker dropped as unused, has no index and is passed
    // over.
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, binding);
}

}  // namespace desktop
