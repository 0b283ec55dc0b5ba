#pragma once
// Small helpers shared by the recipes of content/shapes.

#include <algorithm>

#include "engine/render/color.h"
#include "engine/render/shape_library.h"

namespace content::shape_kit {

using engine::Color;

inline Color scaled(const Color& c, float k) {
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}
inline Color mixed(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
inline Color with_alpha(Color c, float a) {
    c.a = a;
    return c;
}
// A material left white takes the recipe's own colour; any other colour is kept,
// so a scene paints a shape by colouring its material.
inline Color paint(const Color& material, const Color& fallback) {
    const bool white = material.r == 1 && material.g == 1 && material.b == 1;
    return white ? with_alpha(fallback, std::min(fallback.a, material.a)) : material;
}

inline constexpr Color kTyre{0.07f, 0.07f, 0.08f, 1};
inline constexpr Color kHub{0.72f, 0.72f, 0.75f, 1};
inline constexpr Color kGlass{0.12f, 0.2f, 0.28f, 1};
inline constexpr Color kSeeThroughGlass{0.16f, 0.26f, 0.34f, 0.55f};
inline constexpr Color kHeadlight{1.0f, 0.96f, 0.78f, 1};
inline constexpr Color kTaillight{0.85f, 0.08f, 0.08f, 1};
inline constexpr Color kConcrete{0.76f, 0.76f, 0.74f, 1};
inline constexpr Color kMetal{0.32f, 0.33f, 0.35f, 1};
inline constexpr Color kRubber{0.1f, 0.1f, 0.11f, 1};
inline constexpr Color kInterior{0.16f, 0.16f, 0.18f, 1};

// The glass of a window: see-through, with the surface's sheen.
inline engine::ShapePart& glass(engine::ShapePart& p) {
    p.surface = engine::Surface::Glass;
    return p;
}
inline engine::ShapePart& lamp(engine::ShapePart& p) {
    p.unlit = true;
    return p;
}

// Registration of each recipe file (shapes.cpp calls them all).
void register_vehicles(engine::ShapeLibrary& library);
void register_street(engine::ShapeLibrary& library);
void register_people(engine::ShapeLibrary& library);
void register_animals(engine::ShapeLibrary& library);
void register_country(engine::ShapeLibrary& library);

}  // namespace content::shape_kit
