/*
 * Breaks a renderer's size box into coloured primitives according to its role. compose_shapes
 * settles the colour through role_color, then either hands the box to one of the compose functions
 * or emits a single primitive with a surface pattern. The compose functions work in coordinates
 * centred on the box, so y runs from -h/2 to h/2 and +z is the front, and they derive proportions
 * from the size, with caps for extreme shapes. They write through Builder, which appends to the
 * caller's vector and keeps what is already there.
 */
#include "desktop/role_shapes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace desktop {

namespace {

using engine::Color;
using engine::Primitive;
using engine::Quat;
using engine::RenderRole;
using engine::Vec3;

constexpr Color kTyre{0.08f, 0.08f, 0.09f, 1};
constexpr Color kHub{0.72f, 0.72f, 0.75f, 1};
constexpr Color kGlass{0.13f, 0.22f, 0.32f, 1};
constexpr Color kHeadlight{1.0f, 0.96f, 0.78f, 1};
constexpr Color kTaillight{0.85f, 0.08f, 0.08f, 1};
constexpr Color kConcrete{0.78f, 0.78f, 0.76f, 1};
constexpr Color kMetal{0.32f, 0.33f, 0.35f, 1};
// Tyres stand this far out of the body's side: a face flush with the side would
// flicker against it in the depth buffer.
constexpr float kTyreProud = 0.03f;

struct RoleDefault {
    RenderRole role;
    Color color;
};

// Alpha matters here as well as colour: role_color takes the smaller of this alpha and the
// material's, so markers and triggers stay see-through even under an opaque white material.
constexpr std::array<RoleDefault, 11> kRoleDefaults{{
    {RenderRole::Prop, {0.78f, 0.78f, 0.78f, 1}},
    {RenderRole::Ground, {0.38f, 0.62f, 0.30f, 1}},
    {RenderRole::Road, {0.26f, 0.27f, 0.29f, 1}},
    {RenderRole::Bus, {0.98f, 0.74f, 0.12f, 1}},
    {RenderRole::Car, {0.80f, 0.16f, 0.16f, 1}},
    {RenderRole::Stop, {0.14f, 0.40f, 0.86f, 1}},
    {RenderRole::TollPlaza, {0.95f, 0.56f, 0.14f, 1}},
    {RenderRole::Signal, {0.10f, 0.10f, 0.11f, 1}},
    {RenderRole::Pedestrian, {0.22f, 0.52f, 0.80f, 1}},
    {RenderRole::Marker, {1.0f, 0.84f, 0.18f, 0.9f}},
    {RenderRole::Trigger, {0.90f, 0.20f, 0.90f, 0.3f}},
}};

Color scaled(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// Blends colour only: t = 0 gives a, t = 1 gives b's red, green and blue, and the alpha stays a's.
Color mixed(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
Color with_alpha(Color c, float a) {
    c.a = a;
    return c;
}

// Appends parts to a vector it does not own, which must outlive it. The references returned by add
// and box point into that vector, so set the extra fields (pattern, unlit, rotation) before the
// next add: growth can move the elements and leave the reference dangling.
class Builder {
public:
    explicit Builder(std::vector<ShapePart>& out) : out_(out) {}

    ShapePart& add(Primitive p, Vec3 offset, Vec3 size, Color color) {
        out_.push_back({p, offset, size, Quat{}, color, Pattern::Plain, false});
        return out_.back();
    }
    ShapePart& box(Vec3 offset, Vec3 size, Color color) {
        return add(Primitive::Box, offset, size, color);
    }
    // A wheel: a cylinder turned so that its axis runs along x.
    void wheel(Vec3 at, float radius, float width) {
        // The size is given before the turn, with the cylinder's length in y; 90 degrees about z
        // lays that length along x.
        const Quat turn = Quat::axis_angle({0, 0, 1}, 90);
        add(Primitive::Cylinder, at, {2 * radius, width, 2 * radius}, kTyre).rotation = turn;
        // The hub has half the tyre's diameter but is 0.02 longer, so it shows 0.01 at each end
        // instead of being buried in the tyre.
        add(Primitive::Cylinder, at, {radius, width + 0.02f, radius}, kHub).rotation = turn;
    }
    void lamp(Vec3 at, Vec3 size, Color color) { box(at, size, color).unlit = true; }

private:
    std::vector<ShapePart>& out_;
};

void compose_bus(const Vec3& s, const Color& body, Builder& b) {
    const float w = s.x, h = s.y, l = s.z, bottom = -h / 2;
    // Wheels fit under the body whatever the proportions: at most a third of the
    // height, and a fifth of the length so that they stay between the bumpers.
    const float r = std::min(std::max(0.16f * h, 0.15f), std::min({0.6f, h / 3, 0.2f * l}));
    const float wheel_width = std::min(0.14f * w, 0.45f);
    const float roof_h = 0.04f * h;
    // The floor sits 0.8 of a wheel radius above the ground line, so the wheels show beneath it.
    // With h = 3 and l = 10, r is 0.48, the body runs from -1.116 to 1.38 and the roof fills the
    // last 0.12 up to 1.5.
    const float body_bottom = bottom + 0.8f * r;
    const float body_top = h / 2 - roof_h;
    const float hb = body_top - body_bottom;
    const float mid = (body_bottom + body_top) / 2;

    b.box({0, mid, 0}, {w, hb, l}, body);
    b.box({0, h / 2 - roof_h / 2, 0}, {0.96f * w, roof_h, 0.97f * l},
          mixed(body, Color::white(), 0.6f));
    for (const float side : {-1.0f, 1.0f}) {
        // Adding half of the 0.03 thickness makes the strips' inner face meet the side, so they
        // stand 3 cm out.
        const float x = side * (w / 2 + 0.015f);
        b.box({x, body_top - 0.26f * hb, -0.06f * l}, {0.03f, 0.36f * hb, 0.7f * l}, kGlass)
            .pattern = Pattern::Glass;
        b.box({x, body_bottom + 0.28f * hb, 0}, {0.03f, 0.08f * hb, 0.98f * l},
              scaled(body, 0.55f));
    }
    b.box({0, body_top - 0.27f * hb, l / 2 + 0.015f}, {0.88f * w, 0.42f * hb, 0.03f}, kGlass)
        .pattern = Pattern::Glass;
    b.box({0, body_top - 0.25f * hb, -l / 2 - 0.015f}, {0.8f * w, 0.3f * hb, 0.03f}, kGlass)
        .pattern = Pattern::Glass;
    // The door on the right, where passengers board.
    b.box({w / 2 + 0.03f, body_bottom + 0.45f * hb, l / 2 - 0.12f * l},
          {0.04f, 0.8f * hb, 0.09f * l}, scaled(kGlass, 0.7f))
        .pattern = Pattern::Glass;
    for (const float side : {-1.0f, 1.0f}) {
        b.lamp({side * 0.36f * w, body_bottom + 0.14f * hb, l / 2 + 0.02f},
               {0.16f * w, 0.07f * hb, 0.03f}, kHeadlight);
        b.lamp({side * 0.38f * w, body_bottom + 0.16f * hb, -l / 2 - 0.02f},
               {0.1f * w, 0.1f * hb, 0.03f}, kTaillight);
        // Puts the tyre's outer face kTyreProud beyond the side; the centre lies half a wheel
        // width inside that face.
        const float x = side * (w / 2 - wheel_width / 2 + kTyreProud);
        b.wheel({x, bottom + r, l / 2 - 0.2f * l}, r, wheel_width);
        b.wheel({x, bottom + r, -l / 2 + 0.22f * l}, r, wheel_width);
    }
}

void compose_car(const Vec3& s, const Color& body, Builder& b) {
    const float w = s.x, h = s.y, l = s.z, bottom = -h / 2;
    const float r = std::min(std::max(0.2f * h, 0.12f), std::min({0.45f, h / 3, 0.2f * l}));
    const float wheel_width = std::min(0.16f * w, 0.3f);
    // The car is stacked from the bottom: lower body up to 0.55 h, glass cabin up to 0.91 h, roof
    // for the remaining 0.09 h. For h = 1.5 and l = 4 the wheel radius is 0.3 and the levels are
    // -0.57, 0.075, 0.615 and 0.75.
    const float lower_bottom = bottom + 0.6f * r;
    const float lower_top = bottom + 0.55f * h;
    const float cabin_top = bottom + 0.91f * h;

    b.box({0, (lower_bottom + lower_top) / 2, 0}, {w, lower_top - lower_bottom, l}, body);
    b.box({0, (lower_top + cabin_top) / 2, -0.06f * l},
          {0.84f * w, cabin_top - lower_top, 0.5f * l}, kGlass)
        .pattern = Pattern::Glass;
    b.box({0, (cabin_top + h / 2) / 2, -0.06f * l}, {0.86f * w, h / 2 - cabin_top, 0.52f * l},
          body);
    for (const float side : {-1.0f, 1.0f}) {
        b.lamp({side * 0.34f * w, lower_top - 0.12f * h, l / 2 + 0.015f},
               {0.2f * w, 0.08f * h, 0.03f}, kHeadlight);
        b.lamp({side * 0.36f * w, lower_top - 0.1f * h, -l / 2 - 0.015f},
               {0.16f * w, 0.08f * h, 0.03f}, kTaillight);
        const float x = side * (w / 2 - wheel_width / 2 + kTyreProud);
        b.wheel({x, bottom + r, l / 2 - 0.2f * l}, r, wheel_width);
        b.wheel({x, bottom + r, -l / 2 + 0.2f * l}, r, wheel_width);
    }
}

void compose_stop(const Vec3& s, const Color& color, Builder& b) {
    const float w = s.x, h = s.y, l = s.z, bottom = -h / 2;
    const float pad_h = std::min(0.12f, 0.05f * h);
    // The glass panel and the two posts share this depth, a tenth of the length in from the rear;
    // the low brown slab is placed forward from it.
    const float back_z = -l / 2 + 0.1f * l;
    b.box({0, bottom + pad_h / 2, 0}, {w, pad_h, l}, kConcrete);
    b.box({0, bottom + pad_h + 0.35f * h, back_z}, {0.9f * w, 0.6f * h, 0.05f},
          mixed(kGlass, Color::white(), 0.35f))
        .pattern = Pattern::Glass;
    b.box({0, h / 2 - 0.03f * h, -0.05f * l}, {w, 0.06f * h, 0.9f * l}, color);
    for (const float side : {-1.0f, 1.0f}) {
        b.add(Primitive::Cylinder, {side * 0.45f * w, 0, back_z}, {0.08f, h, 0.08f}, kMetal);
    }
    b.box({0, bottom + pad_h + 0.2f * h, back_z + 0.2f * l}, {0.6f * w, 0.05f, 0.3f * l},
          {0.55f, 0.36f, 0.2f, 1});
    // The stop sign on its own pole at the front corner, a blue plate with a white face.
    const float plate = std::min(0.6f, 0.4f * w);
    // The pole stands half a plate in from the side so that the plate ends at the box's edge. For
    // w = 3 the plate is 0.6 wide and the pole is at x = 1.2, so the plate reaches 1.5.
    const Vec3 pole{w / 2 - std::max(0.06f, plate / 2), 0, l / 2 - std::min(0.1f, l / 4)};
    b.add(Primitive::Cylinder, pole, {0.07f, h, 0.07f}, kMetal);
    b.box({pole.x, h / 2 - plate, pole.z}, {plate, plate, 0.04f}, color);
    // The plate's front is 0.02 from its centre and this face spans 0.02 to 0.03, so it lies in
    // front of the plate instead of inside it.
    b.box({pole.x, h / 2 - plate, pole.z + 0.025f}, {0.6f * plate, 0.6f * plate, 0.01f},
          Color::white())
        .unlit = true;
}

void compose_toll_plaza(const Vec3& s, const Color& color, Builder& b) {
    const float w = s.x, h = s.y, l = s.z, bottom = -h / 2;
    const float pillar = std::clamp(0.07f * w, 0.3f, 0.8f);
    const float canopy_h = 0.12f * h;
    // Pillars of 0.88 h end exactly where the canopy of 0.12 h begins.
    for (const float side : {-1.0f, 1.0f}) {
        b.box({side * (w / 2 - pillar / 2), bottom + 0.44f * h, 0},
              {pillar, 0.88f * h, std::min(0.6f, l)}, kConcrete);
    }
    b.box({0, h / 2 - canopy_h / 2, 0}, {w, canopy_h, l}, color);
    for (const float side : {-1.0f, 1.0f}) {
        b.box({0, h / 2 - canopy_h / 2, side * (l / 2 + 0.015f)},
              {0.7f * w, 0.5f * canopy_h, 0.03f}, {0.1f, 0.45f, 0.25f, 1});
    }
    const float booth_w = std::min(1.6f, 0.12f * w);
    b.box({0, bottom + 0.175f * h, 0}, {booth_w, 0.35f * h, std::min(2.4f, 0.6f * l)},
          {0.92f, 0.92f, 0.9f, 1});
    // Wider than the booth but shallower, so the glass shows on the two sides facing the lanes,
    // 1.5 cm out.
    b.box({0, bottom + 0.25f * h, 0}, {booth_w + 0.03f, 0.1f * h, std::min(2.0f, 0.5f * l)}, kGlass)
        .pattern = Pattern::Glass;
    // Nine tenths of the gap between booth and pillar; the minimum of 0.1 keeps the size positive
    // when a narrow plaza leaves no gap. For w = 10: pillar 0.7, booth 1.2, gap 3.7, arm 3.33.
    const float arm = std::max(0.1f, (w / 2 - booth_w / 2 - pillar) * 0.9f);
    for (const float side : {-1.0f, 1.0f}) {
        ShapePart& bar =
            b.box({side * (booth_w / 2 + arm / 2), bottom + std::min(1.0f, 0.3f * h), 0.3f * l},
                  {arm, 0.12f, 0.12f}, {0.85f, 0.1f, 0.1f, 1});
        bar.pattern = Pattern::Stripes;
    }
}

enum class Lamp { None, Red, Amber, Green };

// Which lamp the game lit, read from the colour it gave the signal.
Lamp lit_lamp(const Color& c) {
    // The tests below overlap, so their order decides. (1, 0.7, 0.1) has less green than red, but
    // not 1.6 times less, so it reaches the amber test; (1, 0.5, 0) would pass that test too but
    // already counts as red.
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // Greys, white and black have almost no spread between channels and light no lamp.
    if (hi - lo < 0.15f) return Lamp::None;
    if (c.g > c.r && c.g >= c.b * 0.8f) return Lamp::Green;
    if (c.r >= c.g * 1.6f && c.r > c.b) return Lamp::Red;
    if (c.r > 0.5f && c.g > 0.3f && c.b < 0.4f) return Lamp::Amber;
    return Lamp::None;
}

void compose_signal(const Vec3& s, const Color& color, Builder& b) {
    const float w = s.x, h = s.y, l = s.z, bottom = -h / 2;
    const float pole = std::min(0.15f, 0.3f * std::min(w, l));
    b.add(Primitive::Cylinder, {0, bottom + 0.375f * h, 0}, {pole, 0.75f * h, pole}, kMetal);
    const Vec3 housing{std::min(w, 0.45f), 0.25f * h, std::min(l, 0.35f)};
    const float centre = h / 2 - housing.y / 2;
    b.box({0, centre, 0}, housing, {0.1f, 0.1f, 0.11f, 1});
    // Lamps sit 1.1 d apart, so the column of three is 3.2 d tall; limiting d to housing.y / 3.6
    // leaves a margin above and below. With w = 0.5 and h = 3, d is 0.208 and the column 0.667 in
    // a housing of 0.75.
    const float d = std::min(housing.x * 0.6f, housing.y / 3.6f);
    const Lamp lit = lit_lamp(color);
    const struct {
        Lamp lamp;
        Color color;
        float dy;
    } lamps[] = {{Lamp::Red, {1.0f, 0.12f, 0.1f, 1}, 1.1f * d},
                 {Lamp::Amber, {1.0f, 0.7f, 0.1f, 1}, 0},
                 {Lamp::Green, {0.15f, 0.95f, 0.3f, 1}, -1.1f * d}};
    for (const auto& lamp : lamps) {
        for (const float side : {-1.0f, 1.0f}) {
            // Lamps stand at most 4 cm proud of the housing's faces.
            const float z = side * (housing.z / 2 - d / 2 + std::min(0.04f, d / 2));
            ShapePart& p = b.add(Primitive::Sphere, {0, centre + lamp.dy, z}, {d, d, d},
                                 lamp.lamp == lit ? lamp.color : scaled(lamp.color, 0.22f));
            // The flag means drawn without shading: the burning lamp glows at full colour, while
            // the others are darkened to 22 percent and shaded.
            p.unlit = lamp.lamp == lit;
        }
    }
}

void compose_pedestrian(const Vec3& s, const Color& shirt, Builder& b) {
    const float w = s.x, h = s.y, l = s.z, bottom = -h / 2;
    const Color trousers{0.15f, 0.18f, 0.3f, 1};
    for (const float side : {-1.0f, 1.0f}) {
        b.add(Primitive::Cylinder, {side * 0.14f * w, bottom + 0.23f * h, 0},
              {0.26f * w, 0.46f * h, 0.5f * l}, trousers);
        // The arms end on the box's side: 0.42 w plus half of 0.16 w is 0.5 w.
        b.add(Primitive::Cylinder, {side * 0.42f * w, bottom + 0.64f * h, 0},
              {0.16f * w, 0.34f * h, 0.16f * w}, scaled(shirt, 0.85f));
    }
    b.add(Primitive::Capsule, {0, bottom + 0.64f * h, 0}, {0.7f * w, 0.38f * h, 0.7f * l}, shirt);
    // Limited by width, height and depth, so a flat box gets a small head rather than one that
    // sticks out.
    const float head = std::min({0.5f * w, 0.13f * h, l});
    b.add(Primitive::Sphere, {0, h / 2 - head / 2, 0}, {head, head, head}, {0.93f, 0.76f, 0.6f, 1});
}

void compose_marker(const Vec3& s, const Color& color, Builder& b) {
    const float ring_h = std::clamp(0.04f * s.y, 0.02f, 0.1f);
    b.add(Primitive::Cylinder, {0, -s.y / 2 + ring_h / 2, 0}, {s.x, ring_h, s.z},
          with_alpha(color, 1))
        .unlit = true;
    // The column's alpha is capped at 0.3, so the default marker's 0.9 becomes 0.3 here while the
    // ring stays opaque.
    b.add(Primitive::Cylinder, {}, {0.8f * s.x, s.y, 0.8f * s.z},
          with_alpha(color, std::min(color.a, 0.3f)))
        .unlit = true;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Plain props whose texture names say what they are.
Pattern pattern_from_texture(std::string_view texture) {
    // Words match anywhere in the name and in any letter case, and the road words are tried first:
    // "Roadside_Grass" gives Road. An empty name stays plain.
    const std::string t = lower(texture);
    for (const char* word : {"road", "asphalt", "street", "lane"}) {
        if (t.find(word) != std::string::npos) return Pattern::Road;
    }
    for (const char* word : {"grass", "ground", "terrain", "field"}) {
        if (t.find(word) != std::string::npos) return Pattern::Grass;
    }
    return Pattern::Plain;
}

}  // namespace

Color role_color(RenderRole role, const Color& material) {
    // The comparison is exact and leaves alpha out: a 0.99 white counts as painted, while pure
    // white at half alpha still takes the role's colour.
    if (!(material.r == 1 && material.g == 1 && material.b == 1)) return material;
    for (const RoleDefault& d : kRoleDefaults) {
        // A bus left white at alpha 0.5 becomes yellow at 0.5; a white trigger at alpha 1 gets
        // 0.3.
        if (d.role == role) return with_alpha(d.color, std::min(d.color.a, material.a));
    }
    return material;
}

void compose_shapes(const ShapeRequest& request, std::vector<ShapePart>& out) {
    Builder b(out);
    const Color color = role_color(request.role, request.color);
    const Vec3& s = request.size;
    switch (request.role) {
        case RenderRole::Bus:
            compose_bus(s, color, b);
            return;
        case RenderRole::Car:
            compose_car(s, color, b);
            return;
        case RenderRole::Stop:
            compose_stop(s, color, b);
            return;
        case RenderRole::TollPlaza:
            compose_toll_plaza(s, color, b);
            return;
        case RenderRole::Signal:
            // The signal takes the raw request colour, because it is read only to find which lamp
            // burns; the housing has a fixed colour.
            compose_signal(s, request.color, b);
            return;
        case RenderRole::Pedestrian:
            compose_pedestrian(s, color, b);
            return;
        case RenderRole::Marker:
            compose_marker(s, color, b);
            return;
        case RenderRole::Prop:
        case RenderRole::Ground:
        case RenderRole::Road:
        case RenderRole::Trigger:
            break;
    }
    // A plane is flat whatever its y extent, and a zero scale would break its normal.
    const Vec3 size = request.primitive == Primitive::Plane ? Vec3{s.x, 1, s.z} : s;
    ShapePart& part = b.add(request.primitive, {}, size, color);
    switch (request.role) {
        case RenderRole::Ground:
            part.pattern = Pattern::Grass;
            break;
        case RenderRole::Road:
            part.pattern = Pattern::Road;
            break;
        case RenderRole::Trigger:
            part.unlit = true;
            // A painted trigger may arrive opaque; the cap keeps its volume see-through.
            part.color.a = std::min(part.color.a, 0.35f);
            break;
        default:
            // Props end up here, since the composed roles have already returned.
            part.pattern = pattern_from_texture(request.texture);
            break;
    }
}

}  // namespace desktop
