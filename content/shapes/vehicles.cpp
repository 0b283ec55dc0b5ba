// Recipes of the vehicles: the five buses, their doors, traffic cars, wheels.
// Map: 1. the bus body common to all models (lower body, window bands with
// pillars and see-through glass, roof, ends, doors, arches, lamps); 2. what
// makes each model itself; 3. door, car and wheel.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/bus_catalogue.h"
#include "content/shapes/shape_kit.h"
#include "engine/animation/animator.h"

namespace content::shape_kit {

namespace {

using engine::Primitive;
using engine::Quat;
using engine::ShapeBuilder;
using engine::ShapePart;
using engine::ShapeRequest;
using engine::Vec3;

// Details stand this far out of a face; flush faces would flicker in the depth buffer.
constexpr float kProud = 0.025f;
constexpr float kPi = 3.14159265f;
constexpr Color kHeadlampLens{0.78f, 0.8f, 0.82f, 1};
constexpr Color kIndicatorLens{0.72f, 0.45f, 0.12f, 1};
constexpr Color kDisplayLit{1.0f, 0.66f, 0.1f, 1};
constexpr Color kDisplayDark{0.06f, 0.06f, 0.07f, 1};

// --- 1. the body ------------------------------------------------------------------

using Band = WindowBand;

std::vector<Band> bands_of(const BusLayout& lay) {
    std::vector<Band> out{lay.lower};
    if (lay.decks2()) out.push_back(lay.upper);
    return out;
}

struct Body {
    float w, h, l;
    float bottom, top, front, back;
    float cabin_front;  // where the cabin (and its windscreen) starts
    Color paint, trim;
};

void band_of_windows(const Body& d, const BusLayout& lay, const Band& band, bool first,
                     ShapeBuilder& b) {
    const float lo = d.bottom + band.lo * d.h, hi = d.bottom + band.hi * d.h;
    const float mid = (lo + hi) / 2, tall = hi - lo;
    const float end = 0.12f;  // the body's end walls
    const float from = d.back + end, to = d.cabin_front - end;
    const float span = to - from;
    for (const float side : {-1.0f, 1.0f}) {
        // Glass inside the pillars' faces; what is behind it shows through.
        glass(b.box({side * (d.w / 2 - 0.05f), mid, (from + to) / 2}, {0.03f, tall, span},
                    kSeeThroughGlass));
        const int pillars = lay.panes + 1;
        for (int k = 0; k < pillars; ++k) {
            const float z = from + span * static_cast<float>(k) / static_cast<float>(lay.panes);
            b.box({side * (d.w / 2 - 0.03f), mid, std::clamp(z, from + 0.06f, to - 0.06f)},
                  {0.06f, tall, 0.12f}, d.paint);
        }
        // A rubber seal along the bottom of the glass.
        b.box({side * (d.w / 2 - 0.02f), lo + 0.02f, (from + to) / 2}, {0.04f, 0.04f, span},
              kRubber);
    }
    // Windscreen and rear window: the ends of the band.
    const float rake = first ? lay.rake : 0;
    ShapePart& screen = glass(b.box({0, mid, d.cabin_front - end / 2 - rake / 2},
                                    {d.w - 0.1f, tall, 0.05f}, kSeeThroughGlass));
    if (rake > 0) screen.rotation = Quat::axis_angle({1, 0, 0}, -std::atan2(rake, tall) * 57.3f);
    b.box({0, mid, d.back + end / 2}, {d.w, tall, end}, d.paint);
    glass(b.box({0, mid + 0.05f * tall, d.back - kProud / 2}, {0.75f * d.w, 0.6f * tall, kProud},
                kGlass));
    // Corner posts either side of the windscreen.
    for (const float side : {-1.0f, 1.0f}) {
        b.box({side * (d.w / 2 - 0.06f), mid, d.cabin_front - end / 2 - rake / 2},
              {0.12f, tall, 0.14f}, d.paint);
    }
}

// The top of the doorways: just under the lower deck's windows.
float door_top(const Body& d, const std::vector<Band>& windows) {
    return d.bottom + windows[0].hi * d.h - 0.05f;
}

// The solid body between and around the window bands, the roof, the windows and
// the seat backs seen through the glass on each deck.
void body_and_windows(const Body& d, const BusLayout& lay, const std::vector<Band>& windows,
                      ShapeBuilder& b) {
    // Solid body between and around the window bands.
    float below = d.bottom;
    for (const Band& band : windows) {
        const float lo = d.bottom + band.lo * d.h;
        b.box({0, (below + lo) / 2, (d.back + d.cabin_front) / 2},
              {d.w, lo - below, d.cabin_front - d.back}, d.paint);
        below = d.bottom + band.hi * d.h;
    }
    b.box({0, (below + d.top) / 2, (d.back + d.cabin_front) / 2},
          {d.w, d.top - below, d.cabin_front - d.back}, d.paint);
    b.box({0, d.top + 0.02f, (d.back + d.cabin_front) / 2},
          {0.92f * d.w, 0.04f, 0.96f * (d.cabin_front - d.back)},
          mixed(d.paint, {1, 1, 1, 1}, 0.5f));
    for (std::size_t i = 0; i < windows.size(); ++i) band_of_windows(d, lay, windows[i], i == 0, b);
    // Seat backs seen through the glass, on each deck.
    for (const Band& band : windows) {
        // Seat backs just reach above the window's bottom edge, behind the heads.
        const float seat_y = d.bottom + band.lo * d.h - 0.1f;
        for (float z = d.back + 1.0f; z < d.cabin_front - 1.6f; z += 1.1f) {
            for (const float side : {-1.0f, 1.0f}) {
                b.box({side * 0.55f * d.w / 2, seat_y, z - 0.3f}, {0.42f * d.w, 0.5f, 0.1f},
                      {0.2f, 0.28f, 0.5f, 1});
            }
        }
    }
}

// A bonnet ahead of the cabin (school bus, minibus) with its grille.
void bonnet(const Body& d, const BusLayout& lay, ShapeBuilder& b) {
    if (lay.hood > 0) {
        const float hood_top = d.bottom + lay.hood_top * d.h;
        b.box({0, (d.bottom + hood_top) / 2, d.cabin_front + lay.hood / 2},
              {0.9f * d.w, hood_top - d.bottom, lay.hood}, d.paint);
        b.box({0, d.bottom + 0.55f * (hood_top - d.bottom), d.front + kProud / 2},
              {0.5f * d.w, 0.45f * (hood_top - d.bottom), kProud}, kMetal);
    }
}

// The doorway on the right; the door object's leaves close it.
void doorways(const BusModel& m, const Body& d, const std::vector<Band>& windows, float k,
              ShapeBuilder& b) {
    const float door_hi = door_top(d, windows);
    auto doorway = [&](float z) {
        b.box({d.w / 2 + kProud / 2, (d.bottom + 0.08f + door_hi) / 2, z},
              {kProud, door_hi - d.bottom - 0.08f, 1.15f}, kInterior);
    };
    doorway(m.door_z * k);
    if (m.style == BusStyle::City || m.style == BusStyle::DoubleDecker) {
        // The exit door in the middle stays shut: its two leaves drawn with the body.
        const float z = -0.2f * k, h = door_hi - d.bottom - 0.08f,
                    y = (d.bottom + 0.08f + door_hi) / 2;
        doorway(z);
        for (const float side : {-1.0f, 1.0f}) {
            b.box({d.w / 2 + 1.5f * kProud, y, z + side * 0.28f}, {kProud, h, 0.54f}, kMetal);
            glass(b.box({d.w / 2 + 2.2f * kProud, y + 0.05f * h, z + side * 0.28f},
                        {0.01f, 0.8f * h, 0.4f}, mixed(kGlass, {0.6f, 0.7f, 0.75f, 1}, 0.35f)));
        }
    }
}

// Wheel arches over where the wheels turn.
void wheel_arches(const BusModel& m, const Body& d, float floor_y, float k, ShapeBuilder& b) {
    const float wheel_y = d.bottom - m.clearance + m.wheel_radius;
    for (const float z : {m.front_axle_z * k, m.rear_axle_z * k}) {
        for (const float side : {-1.0f, 1.0f}) {
            const float arch_top = std::min(wheel_y + 1.05f * m.wheel_radius, floor_y - 0.05f);
            b.box({side * (d.w / 2 + kProud / 2), (d.bottom + arch_top) / 2, z},
                  {kProud, arch_top - d.bottom, 2.3f * m.wheel_radius}, kRubber);
        }
    }
}

// Bumpers, lamps and the number plate.
void bumpers_and_lamps(const BusModel& m, const Body& d, ShapeBuilder& b) {
    const float lamp_y = d.bottom + 0.16f * d.h * (m.style == BusStyle::DoubleDecker ? 0.7f : 1.0f);
    for (const float z : {d.front, d.back}) {
        const float dir = z > 0 ? 1.0f : -1.0f;
        b.box({0, d.bottom + 0.1f, z + dir * kProud}, {d.w + 0.04f, 0.2f, 2 * kProud}, kRubber);
        // The tail lamps glow; the other lenses are dark, and the bus's lamp objects
        // glow over them while their state is on (headlights, brake, reverse,
        // indicators: bus_model.h).
        for (const float side : {-1.0f, 1.0f}) {
            if (dir > 0) {
                b.box({side * 0.36f * d.w, lamp_y, z + kProud / 2}, {0.22f * d.w, 0.12f, kProud},
                      kHeadlampLens);
                b.box({side * 0.46f * d.w, lamp_y + 0.14f, z + kProud / 2},
                      {0.06f * d.w, 0.08f, kProud}, kIndicatorLens);
            } else {
                lamp(b.box({side * 0.4f * d.w, lamp_y + 0.1f, z - kProud / 2},
                           {0.1f * d.w, 0.25f, kProud}, kTaillight));
                b.box({side * 0.4f * d.w, lamp_y + 0.28f, z - kProud / 2},
                      {0.1f * d.w, 0.08f, kProud}, kIndicatorLens);
            }
        }
        b.box({0, d.bottom + 0.3f, z + dir * kProud / 2}, {0.3f * d.w, 0.12f, kProud},
              {0.95f, 0.95f, 0.9f, 1});
    }
}

// Seven segments a digit (a top, b top right, c bottom right, d bottom, e bottom
// left, f top left, g middle), as bits 0..6.
constexpr std::array<std::uint8_t, 10> kDigitSegments{0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                                      0x6d, 0x7d, 0x07, 0x7f, 0x6f};

// A digit `h` tall centred at (x, y) on a face at z, lit segment by segment;
// `facing` -1 for a face seen from behind the bus, whose right is -x.
void digit(ShapeBuilder& b, int value, float x, float y, float z, float h, float facing = 1) {
    const float w = 0.55f * h, t = 0.14f * h, half = h / 2;
    const struct {
        float x, y;
        bool across;
    } segs[7] = {{0, half, true},  {w / 2, half / 2, false},   {w / 2, -half / 2, false},
                 {0, -half, true}, {-w / 2, -half / 2, false}, {-w / 2, half / 2, false},
                 {0, 0, true}};
    const std::uint8_t bits = kDigitSegments[static_cast<std::size_t>(value % 10)];
    for (int k = 0; k < 7; ++k) {
        if (!(bits & (1u << k))) continue;
        const auto& s = segs[k];
        lamp(b.box({x + facing * s.x, y + s.y, z},
                   s.across ? Vec3{w, t, 0.01f} : Vec3{t, half, 0.01f}, kDisplayLit));
    }
}

// The destination display over the windscreen: the route's number at the
// kerb side and a lit band where the destination's name scrolls.
void destination_display(const Body& d, int route, float y, ShapeBuilder& b) {
    const float z = d.cabin_front + kProud / 2, h = 0.24f;
    b.box({0, y, z}, {0.74f * d.w, h + 0.06f, kProud}, kDisplayDark);
    const float digit_h = 0.18f, x0 = 0.22f * d.w;
    if (route >= 10) digit(b, route / 10, x0, y, z + 0.012f, digit_h);
    if (route > 0) digit(b, route % 10, x0 + 0.13f, y, z + 0.012f, digit_h);
    for (int k = 0; k < 5; ++k) {
        lamp(b.box({-0.26f * d.w + 0.09f * static_cast<float>(k) * d.w, y, z + 0.012f},
                   {0.06f * d.w, 0.08f, 0.01f}, kDisplayLit));
    }
}

// Wipers parked at the foot of the windscreen and the mirrors on their arms.
void wipers_and_mirrors(const Body& d, const BusLayout& lay, ShapeBuilder& b) {
    const float lo = d.bottom + lay.lower.lo * d.h, hi = d.bottom + lay.lower.hi * d.h;
    const float screen_z = d.cabin_front - 0.06f - lay.rake / 2 + 0.05f;
    for (const float side : {-1.0f, 1.0f}) {
        ShapePart& blade = b.box({side * 0.2f * d.w, lo + 0.25f * (hi - lo), screen_z},
                                 {0.03f, 0.55f * (hi - lo), 0.03f}, kRubber);
        blade.rotation = Quat::axis_angle({0, 0, 1}, side * 62.0f);
        // The mirrors hang on their arms ahead of the windscreen's corners, at the
        // driver's eye, within the body's width like a city bus's.
        const float x = side * (d.w / 2 - 0.07f), y = hi - 0.2f * (hi - lo);
        const float z = d.cabin_front + 0.03f;
        b.box({side * (d.w / 2 - 0.2f), hi - 0.02f, z}, {0.3f, 0.04f, 0.04f}, kRubber);
        b.box({x, y + 0.22f, z}, {0.03f, 0.2f, 0.03f}, kRubber);
        b.box({x, y, z}, {0.12f, 0.4f, 0.05f}, kRubber);
        glass(b.box({x, y, z - 0.03f}, {0.1f, 0.34f, 0.01f}, kGlass));
    }
}

// The driver's place, seen from the seat: the dashboard under the windscreen
// with its lit instruments, and the wheel, a rim of segments on its column.
void cabin(const BusModel& m, const Body& d, ShapeBuilder& b) {
    const float k = d.h / m.size.y;
    const float screen_lo = d.bottom + m.layout.lower.lo * d.h;
    const float dash_z = d.cabin_front - 0.38f;
    b.box({0, screen_lo - 0.16f, dash_z}, {d.w - 0.2f, 0.3f, 0.56f}, kInterior);
    const float x = -d.w / 2 + 0.6f;
    for (int k2 = 0; k2 < 3; ++k2) {
        lamp(b.box({x - 0.16f + 0.16f * static_cast<float>(k2), screen_lo + 0.005f, dash_z - 0.12f},
                   {0.1f, 0.01f, 0.08f}, {0.55f, 0.9f, 0.75f, 1}));
    }
    // The wheel leans back toward the driver over the dashboard's edge.
    const Vec3 hub{x, screen_lo + 0.02f * k, dash_z - 0.45f};
    const Quat lean = Quat::axis_angle({1, 0, 0}, -35);
    constexpr int kRim = 10;
    constexpr float kRadius = 0.24f;
    for (int i = 0; i < kRim; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kRim;
        const Vec3 at = lean.rotate({kRadius * std::cos(a), kRadius * std::sin(a), 0});
        ShapePart& seg = b.box(hub + at, {0.16f, 0.035f, 0.035f}, kRubber);
        seg.rotation = lean * Quat::axis_angle({0, 0, 1}, a * 180 / kPi + 90);
    }
    b.box(hub, {0.1f, 0.1f, 0.05f}, kMetal).rotation = lean;
    ShapePart& column = b.box(hub + lean.rotate({0, 0, 0.25f}), {0.06f, 0.06f, 0.5f}, kMetal);
    column.rotation = lean;
}

// The back: the engine's louvres low between the lamps on a rear-engined bus, and
// the route number over the rear window where the front shows one.
void rear_end(const BusModel& m, const Body& d, const std::vector<Band>& windows, ShapeBuilder& b) {
    const bool rear_engine = m.style == BusStyle::City || m.style == BusStyle::Coach ||
                             m.style == BusStyle::DoubleDecker;
    const float z = d.back - kProud / 2;
    if (rear_engine) {
        const float lo = d.bottom + 0.3f, hi = d.bottom + windows[0].lo * d.h - 0.15f;
        for (float y = lo; y < hi; y += 0.09f)
            b.box({0, y, z}, {0.5f * d.w, 0.035f, kProud}, scaled(d.paint, 0.35f));
    }
    if (m.route > 0 && m.style != BusStyle::Minibus) {
        const float y = d.bottom + windows.back().hi * d.h + 0.16f;
        b.box({0, y, z}, {0.3f * d.w, 0.24f, kProud}, kDisplayDark);
        if (m.route >= 10) digit(b, m.route / 10, 0.07f, y, z - 0.012f, 0.17f, -1);
        digit(b, m.route % 10, -0.07f, y, z - 0.012f, 0.17f, -1);
    }
}

void compose_body(const BusModel& m, const ShapeRequest& r, ShapeBuilder& b) {
    const BusLayout& lay = m.layout;
    const std::vector<Band> windows = bands_of(lay);
    Body d;
    d.w = r.size.x;
    d.h = r.size.y;
    d.l = r.size.z;
    d.bottom = -d.h / 2;
    d.top = d.h / 2;
    d.front = d.l / 2;
    d.back = -d.l / 2;
    d.cabin_front = d.front - lay.hood;
    d.paint = paint(r.color, m.paint);
    d.trim = m.trim;
    const float k = d.l / m.size.z;  // axles and doors scale with the length asked for

    body_and_windows(d, lay, windows, b);
    bonnet(d, lay, b);
    doorways(m, d, windows, k, b);
    wheel_arches(m, d, d.bottom + windows[0].lo * d.h, k, b);
    bumpers_and_lamps(m, d, b);
    wipers_and_mirrors(d, lay, b);
    cabin(m, d, b);
    rear_end(m, d, windows, b);

    // --- 2. the model's own marks ----------------------------------------------
    const float win_lo = d.bottom + windows[0].lo * d.h;
    const float win_hi = d.bottom + windows.back().hi * d.h;
    auto side_strip = [&](float y, float height, Color c, float from, float to) {
        for (const float side : {-1.0f, 1.0f})
            b.box({side * (d.w / 2 + kProud / 2), y, (from + to) / 2}, {kProud, height, to - from},
                  c);
    };
    auto destination = [&](float y) { destination_display(d, m.route, y, b); };
    switch (m.style) {
        case BusStyle::School:
            // Black rub rails, the stop arm on the driver's side, warning lamps and
            // the name board over the windscreen.
            for (const float y : {0.12f, 0.22f, 0.33f})
                side_strip(d.bottom + y * d.h, 0.06f, d.trim, d.back + 0.3f, d.cabin_front - 0.2f);
            side_strip(win_lo - 0.04f, 0.05f, d.trim, d.back + 0.1f, d.cabin_front - 0.1f);
            b.add(Primitive::Cylinder, {-d.w / 2 - 0.06f, win_lo - 0.1f, d.cabin_front - 1.2f},
                  {0.42f, 0.03f, 0.42f}, {0.85f, 0.08f, 0.08f, 1})
                .rotation = Quat::axis_angle({0, 0, 1}, 90);
            for (const float side : {-1.0f, 1.0f}) {
                lamp(b.box({side * 0.38f * d.w, d.top - 0.14f, d.cabin_front + kProud / 2},
                           {0.14f, 0.14f, kProud}, {1, 0.25f, 0.1f, 1}));
                lamp(b.box({side * 0.2f * d.w, d.top - 0.14f, d.cabin_front + kProud / 2},
                           {0.12f, 0.12f, kProud}, {1, 0.7f, 0.1f, 1}));
            }
            b.box({0, d.top - 0.16f, d.cabin_front + kProud}, {0.3f * d.w, 0.2f, kProud}, d.trim);
            break;
        case BusStyle::City:
            side_strip(win_lo - 0.1f, 0.14f, d.trim, d.back + 0.15f, d.cabin_front - 0.15f);
            destination(win_hi + 0.5f * (d.top - win_hi));
            b.box({0, d.top + 0.0f - 0.12f, d.back + 0.3f * d.l}, {0.7f * d.w, 0.22f, 2.2f},
                  mixed(d.paint, {0.9f, 0.9f, 0.9f, 1}, 0.7f));
            break;
        case BusStyle::Coach:
            // The swoosh, luggage bays below the windows and a darker roof crown.
            side_strip(win_lo - 0.22f, 0.16f, d.trim, d.back + 0.2f, d.cabin_front - 0.3f);
            side_strip(win_lo - 0.45f, 0.07f, scaled(d.trim, 0.8f), d.back + 1.5f,
                       d.cabin_front - 3.0f);
            for (float z = d.back + 2.0f; z < d.front - 3.0f; z += 2.2f)
                side_strip(d.bottom + 0.2f * d.h, 0.5f * (win_lo - d.bottom), scaled(d.paint, 0.8f),
                           z, z + 0.05f);
            b.box({0, d.top - 0.05f, 0}, {0.8f * d.w, 0.1f, 0.9f * d.l}, scaled(d.paint, 0.7f));
            destination(win_hi + 0.35f * (d.top - win_hi));
            break;
        case BusStyle::DoubleDecker: {
            const float between = d.bottom + 0.5f * (windows[0].hi + windows[1].lo) * d.h;
            side_strip(between, 0.18f, d.trim, d.back + 0.1f, d.cabin_front - 0.1f);
            destination(between);
            destination(d.top - 0.18f);
            break;
        }
        case BusStyle::Minibus:
            side_strip(win_lo - 0.18f, 0.12f, d.trim, d.back + 0.1f, d.front - 0.2f);
            b.box({d.w / 2 + kProud, (d.bottom + door_top(d, windows)) / 2 + 0.1f, -0.2f * k},
                  {kProud, 0.04f, 1.6f},
                  kRubber);  // the sliding door's track
            destination(win_hi + 0.5f * (d.top - win_hi));
            break;
    }
}

// --- 3. door, car, wheel -----------------------------------------------------------

// Two glass leaves that swing out and slide apart while the animator's "open" is
// set, and close again (also when "doorclose" is set).
void compose_door(const ShapeRequest& r, ShapeBuilder& b) {
    float& open = b.memory()[0];
    const bool wants_open =
        r.animator && r.animator->get_bool("open") && !r.animator->get_bool("doorclose");
    const float target = wants_open ? 1.0f : 0.0f;
    constexpr float kSpeed = 1.6f;  // a door takes about 0.6 s
    open = target > open ? std::min(target, open + kSpeed * r.dt)
                         : std::max(target, open - kSpeed * r.dt);
    const float t = open * open * (3 - 2 * open);
    const Vec3 s = r.size;
    const float leaf = s.z / 2;
    for (const float side : {-1.0f, 1.0f}) {
        const float z = side * (leaf / 2 + t * 0.42f * leaf);
        const float x = t * 0.16f;
        b.box({x, 0, z}, {s.x, s.y, leaf - 0.02f}, kMetal);
        glass(b.box({x + s.x / 2 + 0.005f, 0.05f * s.y, z}, {0.01f, 0.82f * s.y, leaf - 0.14f},
                    mixed(kGlass, {0.6f, 0.7f, 0.75f, 1}, 0.35f)));
    }
}

void compose_car(const ShapeRequest& r, ShapeBuilder& b) {
    const Color body = paint(r.color, {0.8f, 0.16f, 0.16f, 1});
    const float w = r.size.x, h = r.size.y, l = r.size.z, bottom = -h / 2;
    const float lower_bottom = bottom + 0.18f * h, lower_top = bottom + 0.55f * h;
    const float cabin_top = bottom + 0.93f * h;
    b.box({0, (lower_bottom + lower_top) / 2, 0}, {w, lower_top - lower_bottom, l}, body);
    b.box({0, (lower_top + cabin_top) / 2, -0.06f * l},
          {0.86f * w, cabin_top - lower_top, 0.5f * l}, body);
    for (const float side : {-1.0f, 1.0f}) {
        glass(b.box({side * 0.43f * w, (lower_top + cabin_top) / 2 + 0.01f, -0.06f * l},
                    {0.02f, 0.7f * (cabin_top - lower_top), 0.44f * l}, kGlass));
    }
    glass(b.box({0, (lower_top + cabin_top) / 2, 0.19f * l + 0.01f},
                {0.8f * w, 0.75f * (cabin_top - lower_top), 0.02f}, kGlass));
    glass(b.box({0, (lower_top + cabin_top) / 2, -0.31f * l - 0.01f},
                {0.78f * w, 0.7f * (cabin_top - lower_top), 0.02f}, kGlass));
    b.box({0, (cabin_top + h / 2) / 2, -0.06f * l}, {0.84f * w, h / 2 - cabin_top, 0.5f * l},
          scaled(body, 0.9f));
    for (const float side : {-1.0f, 1.0f}) {
        lamp(b.box({side * 0.34f * w, lower_top - 0.1f * h, l / 2 + 0.012f},
                   {0.2f * w, 0.08f * h, 0.025f}, kHeadlight));
        lamp(b.box({side * 0.36f * w, lower_top - 0.1f * h, -l / 2 - 0.012f},
                   {0.16f * w, 0.08f * h, 0.025f}, kTaillight));
        for (const float z : {0.3f * l, -0.3f * l}) {
            b.box({side * (w / 2 + 0.012f), lower_bottom + 0.12f * h, z},
                  {0.025f, 0.3f * h, 0.2f * l}, kRubber);
        }
    }
    for (const float z : {l / 2, -l / 2}) {
        b.box({0, lower_bottom + 0.05f * h, z + (z > 0 ? 0.02f : -0.02f)}, {w, 0.12f * h, 0.04f},
              kRubber);
    }
}

// A tyre, its hub and wheel nuts (so that a turn shows), the axis along x.
void compose_wheel(const ShapeRequest& r, ShapeBuilder& b) {
    float& angle = b.memory()[0];
    const float radius = std::min(r.size.y, r.size.z) / 2;
    if (r.animator) {
        // A traffic car's wheels roll while its animator runs (it runs while the car drives).
        constexpr float kRollSpeed = 8.0f;  // m/s: about a town car's pace
        angle = std::fmod(angle + r.dt * kRollSpeed / std::max(radius, 0.05f) * 57.3f, 360.0f);
    }
    const Quat axis = Quat::axis_angle({1, 0, 0}, angle) * Quat::axis_angle({0, 0, 1}, 90);
    b.cylinder({}, {2 * radius, r.size.x, 2 * radius}, kTyre).rotation = axis;
    b.cylinder({}, {1.2f * radius, r.size.x + 0.02f, 1.2f * radius}, kHub).rotation = axis;
    const Quat spin = Quat::axis_angle({1, 0, 0}, angle);
    for (int k = 0; k < 5; ++k) {
        const Quat at = spin * Quat::axis_angle({1, 0, 0}, 72.0f * static_cast<float>(k));
        for (const float side : {-1.0f, 1.0f}) {
            b.box(at.rotate({side * (r.size.x / 2 + 0.012f), 0.36f * radius, 0}),
                  {0.02f, 0.12f * radius, 0.12f * radius}, kMetal)
                .rotation = at;
        }
    }
}

}  // namespace

void register_vehicles(engine::ShapeLibrary& library) {
    for (const BusModel& m : kBusModels) {
        library.add(std::string(m.shape),
                    [&m](const ShapeRequest& r, ShapeBuilder& b) { compose_body(m, r, b); });
    }
    library.add(std::string(shape::kBusDoor), compose_door, /*animated=*/true);
    library.add(std::string(shape::kCar), compose_car);
    library.add(std::string(shape::kWheel), compose_wheel, /*animated=*/true);
}

}  // namespace content::shape_kit
