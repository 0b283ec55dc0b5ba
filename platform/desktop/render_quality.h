#pragma once
// How much of the drawing a player's machine can afford: one named level
// chosen in the settings, and what each level turns on. The renderer reads
// the whole row, so a new part of the drawing adds a field here and a value
// per level, and every screen that offers the choice offers it at once.

#include <optional>
#include <string_view>

namespace desktop {

enum class GraphicsQuality { Low, Medium, High };

struct RenderQuality {
    GraphicsQuality level = GraphicsQuality::Medium;
    float draw_distance = 320.0f;  // metres; the fog reaches the sky colour there
    bool shadows = false;          // the sun's shadow map
    int shadow_map_size = 0;       // texels a side, when shadows are on
    int msaa_samples = 0;          // 0 is no multisampling
    int max_lamps = 2;             // spot lights lit at once
    bool sky_detail = false;       // the dome's gradient, sun disc and clouds
    bool surface_detail = false;   // grain, wear and patterns on the surfaces
};

// The row of a level.
RenderQuality render_quality(GraphicsQuality level);

// "low", "medium", "high"; nothing for any other text.
std::optional<GraphicsQuality> parse_graphics_quality(std::string_view text);
std::string_view graphics_quality_name(GraphicsQuality level);

}  // namespace desktop
