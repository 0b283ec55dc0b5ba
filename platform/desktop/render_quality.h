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
    float draw_distance = 320.0f;  // metres; the haze reaches the horizon's colour there
    bool shadows = false;          // the sun's shadow map
    int shadow_map_size = 0;       // texels a side, when shadows are on
    float shadow_reach = 0;        // metres around the view that the map covers
    int shadow_taps = 1;           // filtered lookups a pixel, each of 2 x 2 texels
    int msaa_samples = 0;          // 0 is no multisampling
    float render_scale = 1.0f;     // of the window's pixels the 3D scene is drawn at; the UI at all
    int max_lamps = 2;             // spot lights lit at once
    bool lamps_by_day = true;      // headlight pools drawn while the sun is up too
    bool sky_detail = false;       // the dome's gradient, sun disc and clouds
    int cloud_layers = 0;          // layers of the clouds' noise, with sky_detail
    bool surface_detail = false;   // grain, wear and patterns on the surfaces, glints on glass

    friend bool operator==(const RenderQuality&, const RenderQuality&) = default;
};

// The row of a level.
RenderQuality render_quality(GraphicsQuality level);

// "low", "medium", "high"; nothing for any other text.
std::optional<GraphicsQuality> parse_graphics_quality(std::string_view text);
std::string_view graphics_quality_name(GraphicsQuality level);

}  // namespace desktop
