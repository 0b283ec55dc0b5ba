// Recipes of people: a standing figure that walks while its animator's "walk" is
// set or its timeline plays (legs and arms swing, the body bobs), and a seated
// passenger. Facing +z; the shirt takes the material's colour, the rest is
// picked from it, so a crowd painted in a few colours does not look cloned.

#include <array>
#include <cmath>
#include <cstdint>

#include "content/shapes/shape_kit.h"
#include "content/shapes/shape_names.h"
#include "engine/animation/animator.h"
#include "engine/animation/timeline_player.h"

namespace content::shape_kit {

namespace {

using engine::Primitive;
using engine::Quat;
using engine::ShapeBuilder;
using engine::ShapeRequest;
using engine::Vec3;

struct Outfit {
    Color shirt, trousers, skin, hair;
};

Outfit outfit_for(const Color& material) {
    const Color shirt = paint(material, {0.22f, 0.52f, 0.8f, 1});
    static constexpr std::array<Color, 4> kTrousers{{{0.15f, 0.18f, 0.3f, 1},
                                                     {0.12f, 0.12f, 0.13f, 1},
                                                     {0.42f, 0.33f, 0.22f, 1},
                                                     {0.3f, 0.32f, 0.36f, 1}}};
    static constexpr std::array<Color, 4> kSkin{{{0.95f, 0.78f, 0.62f, 1},
                                                 {0.78f, 0.56f, 0.4f, 1},
                                                 {0.55f, 0.37f, 0.25f, 1},
                                                 {0.88f, 0.68f, 0.52f, 1}}};
    static constexpr std::array<Color, 4> kHair{{{0.12f, 0.09f, 0.07f, 1},
                                                 {0.45f, 0.3f, 0.15f, 1},
                                                 {0.85f, 0.72f, 0.4f, 1},
                                                 {0.3f, 0.3f, 0.3f, 1}}};
    const auto seed = static_cast<std::uint32_t>(shirt.r * 997 + shirt.g * 613 + shirt.b * 331);
    return {shirt, kTrousers[seed % 4], kSkin[(seed / 4) % 4], kHair[(seed / 16) % 4]};
}

bool walking(const ShapeRequest& r) {
    return (r.animator && r.animator->get_bool("walk")) || (r.timeline && r.timeline->is_playing());
}

void compose_person(const ShapeRequest& r, ShapeBuilder& b) {
    // memory: [0] the stride's phase, [1] how far into a stride the limbs swing (eases
    // in and out, so a figure that stops puts its feet together).
    float& phase = b.memory()[0];
    float& swing = b.memory()[1];
    constexpr float kStridesPerSecond = 1.8f;
    constexpr float kEase = 4.0f;
    const float target = walking(r) ? 1.0f : 0.0f;
    swing += std::clamp(target - swing, -kEase * r.dt, kEase * r.dt);
    if (swing > 0) phase = std::fmod(phase + r.dt * kStridesPerSecond * 6.2832f, 6.2832f);

    const Outfit o = outfit_for(r.color);
    const float w = r.size.x, h = r.size.y, d = r.size.z, bottom = -h / 2;
    const float s = std::sin(phase);
    const float leg_angle = 30.0f * swing * s;
    const float bob = 0.012f * h * swing * std::fabs(std::cos(phase));
    const float hip_y = bottom + 0.49f * h + bob;
    const float leg = 0.47f * h;
    for (const float side : {-1.0f, 1.0f}) {
        const Quat turn = Quat::axis_angle({1, 0, 0}, side * leg_angle);
        b.hinged(Primitive::Cylinder, {side * 0.13f * w, hip_y, 0}, turn, {0, -leg / 2, 0},
                 {0.24f * w, leg, 0.45f * d}, o.trousers);
        b.hinged(Primitive::Box, {side * 0.13f * w, hip_y, 0}, turn, {0, -leg + 0.03f, 0.05f * d},
                 {0.26f * w, 0.06f, 0.75f * d}, kRubber);
    }
    const float torso_h = 0.33f * h;
    b.add(Primitive::Capsule, {0, hip_y + torso_h / 2 - 0.02f * h, 0},
          {0.68f * w, torso_h, 0.7f * d}, o.shirt);
    const float shoulder_y = hip_y + torso_h - 0.04f * h;
    const float arm = 0.34f * h;
    for (const float side : {-1.0f, 1.0f}) {
        const Quat turn = Quat::axis_angle({1, 0, 0}, -side * 0.9f * leg_angle) *
                          Quat::axis_angle({0, 0, 1}, side * 6.0f);
        b.hinged(Primitive::Cylinder, {side * 0.42f * w, shoulder_y, 0}, turn, {0, -arm / 2, 0},
                 {0.16f * w, arm, 0.16f * w}, scaled(o.shirt, 0.88f));
        b.hinged(Primitive::Sphere, {side * 0.42f * w, shoulder_y, 0}, turn, {0, -arm, 0},
                 {0.15f * w, 0.15f * w, 0.15f * w}, o.skin);
    }
    const float head = std::min({0.48f * w, 0.13f * h, d});
    const float head_y = shoulder_y + 0.04f * h + head / 2 + 0.02f * h;
    b.cylinder({0, shoulder_y + 0.03f * h, 0}, {0.12f * w, 0.05f * h, 0.12f * w}, o.skin);
    b.sphere({0, head_y, 0}, {head, 1.1f * head, head}, o.skin);
    b.sphere({0, head_y + 0.2f * head, -0.06f * head}, {1.05f * head, 0.75f * head, 1.02f * head},
             o.hair);
}

// Sitting on a seat, facing +z: feet on the floor at the box's bottom, the back
// against the seat at the box's back.
void compose_seated(const ShapeRequest& r, ShapeBuilder& b) {
    const Outfit o = outfit_for(r.color);
    const float w = r.size.x, h = r.size.y, d = r.size.z, bottom = -h / 2;
    const float seat_y = bottom + 0.34f * h;
    const float back_z = -d / 2 + 0.2f * d;  // where the torso sits
    for (const float side : {-1.0f, 1.0f}) {
        b.box({side * 0.13f * w, seat_y, back_z + 0.3f * d}, {0.24f * w, 0.13f * h, 0.6f * d},
              o.trousers);
        b.box({side * 0.13f * w, bottom + 0.17f * h, back_z + 0.6f * d - 0.08f * d},
              {0.22f * w, 0.34f * h, 0.16f * d}, o.trousers);
    }
    const float torso_h = 0.36f * h;
    b.add(Primitive::Capsule, {0, seat_y + torso_h / 2, back_z}, {0.68f * w, torso_h, 0.36f * d},
          o.shirt);
    // Forearms forward onto the lap.
    const float arm = std::min(0.26f * h, 0.45f * d);
    for (const float side : {-1.0f, 1.0f}) {
        b.hinged(Primitive::Cylinder, {side * 0.42f * w, seat_y + torso_h - 0.04f * h, back_z},
                 Quat::axis_angle({1, 0, 0}, -50), {0, -arm / 2, 0}, {0.15f * w, arm, 0.15f * w},
                 scaled(o.shirt, 0.88f));
    }
    const float head = std::min({0.48f * w, 0.17f * h, 0.36f * d});
    const float head_y = seat_y + torso_h + head / 2 + 0.02f * h;
    b.sphere({0, head_y, back_z}, {head, 1.1f * head, head}, o.skin);
    b.sphere({0, head_y + 0.2f * head, back_z - 0.06f * head},
             {1.05f * head, 0.75f * head, 1.02f * head}, o.hair);
}

}  // namespace

void register_people(engine::ShapeLibrary& library) {
    library.add(std::string(shape::kPerson), compose_person, /*animated=*/true);
    library.add(std::string(shape::kSeatedPerson), compose_seated);
}

}  // namespace content::shape_kit
