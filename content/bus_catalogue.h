#pragma once
// The garage's five buses as models: each with its own proportions, its paint,
// and the axles and door that the physics, the wheels and the boarding
// passengers share. The garage shows them and the levels drive them
// (bus_model.h); the recipes draw them (content/shapes).
//
// A model's frame: the body box of `size` centred on x and z, its bottom
// `clearance` above the road; axles and the door are placed along z from the
// body's centre, +z forward, the door on the right (+x), where passengers board.

#include <array>
#include <string_view>

#include "content/shapes/shape_names.h"
#include "engine/math.h"
#include "engine/render/color.h"

namespace content {

enum class BusStyle { City, School, Coach, DoubleDecker, Minibus };

// Heights as shares of the body's height, from its bottom.
struct WindowBand {
    float lo = 0, hi = 0;
};

// How the body is laid out: one or two decks of windows, the panes per side, a
// bonnet ahead of the cabin, and how far the windscreen leans back.
struct BusLayout {
    WindowBand lower;
    WindowBand upper;  // hi 0 for a single deck
    int panes = 6;
    float hood = 0;      // metres of bonnet ahead of the cabin
    float hood_top = 0;  // its height as a share of the body's
    float rake = 0;      // metres
    bool decks2() const { return upper.hi > 0; }
};

struct BusModel {
    std::string_view name;
    std::string_view shape;
    BusStyle style;
    engine::Vec3 size;  // width, height, length of the body
    float clearance;    // road to the body's bottom
    float front_axle_z;
    float rear_axle_z;
    float half_track;  // axle centre to the middle of a tyre
    float wheel_radius;
    float door_z;  // the front door's centre
    engine::Color paint;
    engine::Color trim;
    BusLayout layout;
    float mass;
    int route = 0;  // the number on its destination display; 0 shows none
};

inline constexpr int kBusModelCount = 5;

inline constexpr std::array<BusModel, kBusModelCount> kBusModels{{
    {"School bus",
     shape::kSchoolBus,
     BusStyle::School,
     {2.45f, 2.75f, 11.0f},
     0.42f,
     3.45f,
     -3.0f,
     1.02f,
     0.5f,
     3.95f,
     {0.98f, 0.76f, 0.08f, 1},
     {0.08f, 0.08f, 0.08f, 1},
     {{0.42f, 0.8f}, {}, 9, 1.35f, 0.42f, 0.15f},
     11000,
     0},
    {"City bus",
     shape::kCityBus,
     BusStyle::City,
     {2.55f, 2.85f, 12.0f},
     0.32f,
     3.7f,
     -2.6f,
     1.05f,
     0.5f,
     4.75f,
     {0.85f, 0.15f, 0.12f, 1},
     {0.95f, 0.95f, 0.95f, 1},
     {{0.36f, 0.86f}, {}, 6, 0, 0, 0.05f},
     12000,
     12},
    {"Coach",
     shape::kCoach,
     BusStyle::Coach,
     {2.55f, 3.3f, 13.0f},
     0.4f,
     4.2f,
     -3.1f,
     1.05f,
     0.52f,
     5.5f,
     {0.15f, 0.38f, 0.82f, 1},
     {0.95f, 0.8f, 0.2f, 1},
     {{0.46f, 0.88f}, {}, 5, 0, 0, 0.55f},
     13500,
     45},
    {"Double-decker",
     shape::kDoubleDecker,
     BusStyle::DoubleDecker,
     {2.55f, 4.1f, 11.2f},
     0.32f,
     3.55f,
     -2.3f,
     1.05f,
     0.5f,
     4.35f,
     {0.12f, 0.55f, 0.3f, 1},
     {0.95f, 0.92f, 0.8f, 1},
     {{0.18f, 0.44f}, {0.57f, 0.88f}, 5, 0, 0, 0.05f},
     12500,
     73},
    {"Minibus",
     shape::kMinibus,
     BusStyle::Minibus,
     {2.2f, 2.6f, 7.4f},
     0.3f,
     2.5f,
     -2.1f,
     0.92f,
     0.42f,
     1.1f,
     {0.93f, 0.93f, 0.95f, 1},
     {0.1f, 0.45f, 0.75f, 1},
     {{0.46f, 0.84f}, {}, 3, 0.9f, 0.38f, 0.7f},
     5500,
     7},
}};

// Where seated passengers put their feet, from the body's bottom: high enough that
// their heads and shoulders show in the window band (lower deck, then upper deck).
inline float seat_feet(const BusModel& m, bool upper_deck = false) {
    const WindowBand& band = upper_deck ? m.layout.upper : m.layout.lower;
    return band.lo * m.size.y - 0.62f;
}

// The model's wheel centres from the body's centre: front left, front right, rear
// left, rear right (the vehicle controller's order).
inline std::array<engine::Vec3, 4> wheel_centres(const BusModel& m) {
    const float y = -m.size.y / 2 - m.clearance + m.wheel_radius;
    return {{{-m.half_track, y, m.front_axle_z},
             {m.half_track, y, m.front_axle_z},
             {-m.half_track, y, m.rear_axle_z},
             {m.half_track, y, m.rear_axle_z}}};
}

}  // namespace content
