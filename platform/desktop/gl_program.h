#pragma once
// Shader programs of the scene: each source is put together from the dialect's
// version line (one place, so a second dialect such as WebGL2's `#version 300 es`
// changes one constant), the program's feature switches as #defines, the shared
// frame block (scene_shaders.h) and the stage's own body.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace desktop {

inline constexpr std::string_view kGlslVersion = "#version 330 core\n";

using ShaderDefines = std::vector<std::pair<std::string_view, int>>;

// The source of one stage: version, defines, then `parts` in order.
std::string shader_source(const ShaderDefines& defines,
                          std::initializer_list<std::string_view> parts);

// Compiles and links; throws std::runtime_error with the driver's log when either fails.
std::uint32_t link_program(const std::string& vertex, const std::string& fragment);

// Points the program's uniform block `block` (if it has one) at binding `binding`.
void bind_uniform_block(std::uint32_t program, const char* block, std::uint32_t binding);

}  // namespace desktop
