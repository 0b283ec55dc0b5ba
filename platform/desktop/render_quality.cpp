#include "desktop/render_quality.h"

#include <array>

namespace desktop {
namespace {

struct NamedQuality {
    GraphicsQuality level;
    std::string_view name;
};

constexpr std::array<NamedQuality, 3> kNames{{
    {GraphicsQuality::Low, "low"},
    {GraphicsQuality::Medium, "medium"},
    {GraphicsQuality::High, "high"},
}};

}  // namespace

// Low is what software rendering affords at 60 Hz: the 3D scene at three quarters
// of the window's size (a little over half its pixels; the UI stays sharp), each
// pixel paying once for its surface and the haze, nothing more. Medium adds the sun's shadows near
// the view, the sky dome and the surfaces' detail; high what a graphics card shows.
RenderQuality render_quality(GraphicsQuality level) {
    RenderQuality q;
    q.level = level;
    switch (level) {
        case GraphicsQuality::Low:
            q.draw_distance = 220.0f;
            q.render_scale = 0.75f;
            q.max_lamps = 1;
            q.lamps_by_day = false;
            return q;
        case GraphicsQuality::Medium:
            q.shadows = true;
            q.shadow_map_size = 1024;
            q.shadow_reach = 55.0f;
            q.sky_detail = true;
            q.cloud_layers = 3;
            q.surface_detail = true;
            return q;
        case GraphicsQuality::High:
            q.draw_distance = 480.0f;
            q.shadows = true;
            q.shadow_map_size = 2048;
            q.shadow_reach = 80.0f;
            q.shadow_taps = 4;
            q.msaa_samples = 4;
            q.max_lamps = 4;
            q.sky_detail = true;
            q.cloud_layers = 5;
            q.surface_detail = true;
            return q;
    }
    return q;
}

std::optional<GraphicsQuality> parse_graphics_quality(std::string_view text) {
    for (const NamedQuality& q : kNames) {
        if (q.name == text) return q.level;
    }
    return std::nullopt;
}

std::string_view graphics_quality_name(GraphicsQuality level) {
    for (const NamedQuality& q : kNames) {
        if (q.level == level) return q.name;
    }
    return "medium";
}

}  // namespace desktop
