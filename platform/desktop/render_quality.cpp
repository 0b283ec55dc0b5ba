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

RenderQuality render_quality(GraphicsQuality level) {
    switch (level) {
        case GraphicsQuality::Low:
            return {level, 220.0f, false, 0, 0, 1, false, false};
        case GraphicsQuality::Medium:
            return {level, 320.0f, true, 1024, 0, 2, true, true};
        case GraphicsQuality::High:
            return {level, 480.0f, true, 2048, 4, 2, true, true};
    }
    return {};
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
