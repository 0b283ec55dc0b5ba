#pragma once
// What a renderer looks like on screen: its role hint turned into a few coloured
// primitives, so that a bus, a car, a stop, a toll plaza or a signal can be told
// apart at a glance without any model files.
//
// Invariants:
// - Parts are placed in the renderer's own space (centred on its local offset,
//   before the object's transform) and stay within its size box, except for
//   thin details (windows, lights) that stand proud of a face by a few centimetres.
// - Roles that are composed (bus, car, stop, toll plaza, signal, pedestrian,
//   marker) ignore the renderer's primitive; the others draw that primitive.
// - A material left white (never coloured) gets the role's own colour, so an
//   unpainted bus is still a yellow bus. Any other colour is kept.
// - Vehicles face +z, the engine's forward.

#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/render/color.h"
#include "engine/render/renderer.h"

namespace desktop {

// The procedural surface a fragment shader paints on a part.
enum class Pattern : int {
    Plain = 0,
    Road = 1,     // asphalt, edge lines, a dashed centre line along z
    Grass = 2,    // two-tone tiles, so that motion over it shows
    Glass = 3,    // dark, with a sheen
    Stripes = 4,  // red and white bands along x (barrier arms)
};

struct ShapePart {
    engine::Primitive primitive = engine::Primitive::Box;
    engine::Vec3 offset{};
    engine::Vec3 size = engine::Vec3::one();
    engine::Quat rotation{};
    engine::Color color = engine::Color::white();
    Pattern pattern = Pattern::Plain;
    bool unlit = false;  // lamps, markers and trigger volumes glow at their own colour
};

struct ShapeRequest {
    engine::RenderRole role = engine::RenderRole::Prop;
    engine::Primitive primitive = engine::Primitive::Box;
    engine::Vec3 size = engine::Vec3::one();
    engine::Color color = engine::Color::white();
    std::string_view texture;  // the material's main texture name
};

// The colour a part of this role is painted when the material is left white.
engine::Color role_color(engine::RenderRole role, const engine::Color& material);

// Appends the parts of one renderer to `out`.
void compose_shapes(const ShapeRequest& request, std::vector<ShapePart>& out);

}  // namespace desktop
