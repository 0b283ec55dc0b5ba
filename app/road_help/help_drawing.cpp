/*
 * Turns a Guidance and the tracker's lines into ImGui draw-list shapes and text. The drawing
 * functions keep no state: a call lays its piece out afresh from the rectangle it is given, so the
 * main sizes follow that rectangle. at() places points by fractions of the rectangle and polar()
 * by compass angle, which the arrowhead, the dial and the bus marker share. The arrow's title
 * comes in ready-made, while draw_arrow() formats the distance itself.
 */
#include "app/road_help/help_drawing.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "desktop/text_draw.h"

namespace road_help {

namespace {

constexpr unsigned kPanel = IM_COL32(12, 16, 28, 190);
constexpr unsigned kRim = IM_COL32(255, 255, 255, 70);
constexpr unsigned kText = IM_COL32(255, 255, 255, 255);
constexpr unsigned kDimText = IM_COL32(200, 210, 225, 255);
constexpr unsigned kRoad = IM_COL32(150, 155, 165, 255);
constexpr unsigned kDone = IM_COL32(120, 130, 140, 200);
constexpr float kPi = 3.14159265f;
// The speedometer's scale: 0 to kTopSpeed km/h over a 270 degree arc.
constexpr float kTopSpeed = 120;

ImVec2 at(const engine::Rect& r, float fx, float fy) {
    return {r.x + r.width * fx, r.y + r.height * fy};
}

// A point `radius` from `centre` at `angle` (0 up, clockwise, as a compass).
ImVec2 polar(ImVec2 centre, float radius, float angle) {
    return {centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)};
}

}  // namespace

std::string arrow_title(const ObjectiveTracker& tracker, const Guidance& g) {
    // Off the road is tested first, since g.next may still hold an objective then, and the title
    // must match the target, which is the road.
    if (g.off_road) return "Back to the road";
    if (!g.next) return "";
    return objective_title(tracker.objectives()[*g.next]);
}

std::string distance_text(float metres) {
    char text[32];
    if (metres >= 1000) {
        std::snprintf(text, sizeof text, "%.1f km", metres / 1000);
    } else {
        // lround goes to the nearest metre where a plain cast would cut the fraction off: 119.6
        // gives "120 m", not "119 m".
        std::snprintf(text, sizeof text, "%d m", static_cast<int>(std::lround(metres)));
    }
    return text;
}

void draw_arrow(ImDrawList* list, const desktop::FontSet& fonts, const engine::Rect& rect,
                const std::string& title, const Guidance& g) {
    // The title across the top; under it the arrow in its ring and the distance.
    const float h = rect.height, pad = h * 0.06f;
    list->AddRectFilled(at(rect, 0, 0), at(rect, 1, 1), kPanel, h * 0.18f);
    list->AddRect(at(rect, 0, 0), at(rect, 1, 1), kRim, h * 0.18f, 0, 1.5f);
    const unsigned colour = g.off_road ? kOffRoadColour : kArrowColour;
    desktop::draw_text(list, fonts, title, h * 0.22f,
                       {rect.x + pad * 1.5f, rect.y + pad * 0.7f, rect.width - pad * 3, h * 0.28f},
                       engine::TextAlignment::Left, g.off_road ? colour : kText);
    const float r = h * 0.3f;
    const ImVec2 c{rect.x + pad + r, rect.y + h * 0.36f + r};
    const float size = r * 0.8f;
    // An arrowhead with a notch, turned by the bearing: up is straight ahead.
    const float a = g.bearing;
    const ImVec2 tip = polar(c, size, a);
    const ImVec2 left = polar(c, size * 0.8f, a - 2.5f);
    const ImVec2 right = polar(c, size * 0.8f, a + 2.5f);
    const ImVec2 notch = polar(c, size * 0.3f, a + kPi);
    // The notch makes the outline concave, so it is filled as two triangles that share the edge
    // from tip to notch.
    list->AddTriangleFilled(tip, left, notch, colour);
    list->AddTriangleFilled(tip, notch, right, colour);
    list->AddCircle(c, r, colour, 40, 2.0f);
    const float text_x = c.x + r + pad * 1.4f;
    desktop::draw_text(list, fonts, distance_text(g.distance), h * 0.34f,
                       {text_x, rect.y + h * 0.38f, rect.x + rect.width - text_x - pad, h * 0.56f},
                       engine::TextAlignment::Left, colour);
}

void draw_speedometer(ImDrawList* list, const desktop::FontSet& fonts, const engine::Rect& rect,
                      float kmh) {
    const float r = std::min(rect.width, rect.height) * 0.5f;
    const ImVec2 c = at(rect, 0.5f, 0.5f);
    list->AddCircleFilled(c, r, kPanel, 48);
    list->AddCircle(c, r, kRim, 48, 1.5f);
    // The dial runs from -135 to +135 degrees with 0 at the top. ImGui measures arc angles from
    // +x, so the PathArcTo calls subtract a quarter turn, while polar() takes these angles as they
    // are.
    const float start = -0.75f * kPi, sweep = 1.5f * kPi;
    // The arcs and the needle use the clamped speed, but the printed number uses kmh itself. At
    // 130 km/h the needle rests on 120 and the text reads 130.
    const float shown = std::clamp(kmh, 0.0f, kTopSpeed);
    // The scale, then the part up to the speed in the arrow's colour.
    list->PathArcTo(c, r * 0.8f, start - kPi / 2, start + sweep - kPi / 2, 40);
    list->PathStroke(kDone, 0, r * 0.07f);
    if (shown > 0.5f) {
        list->PathArcTo(c, r * 0.8f, start - kPi / 2, start + sweep * shown / kTopSpeed - kPi / 2,
                        40);
        list->PathStroke(kArrowColour, 0, r * 0.09f);
    }
    // Each 20 km/h step is 270 * 20 / 120 = 45 degrees, which gives seven ticks with both ends
    // included.
    for (int v = 0; v <= static_cast<int>(kTopSpeed); v += 20) {
        const float a = start + sweep * static_cast<float>(v) / kTopSpeed;
        list->AddLine(polar(c, r * 0.62f, a), polar(c, r * 0.7f, a), kDimText, 1.5f);
    }
    // At 60 km/h this is -135 + 270 * 60 / 120 = 0 degrees, so the needle points straight up.
    const float needle = start + sweep * shown / kTopSpeed;
    list->AddLine(c, polar(c, r * 0.72f, needle), kText, r * 0.04f);
    list->AddCircleFilled(c, r * 0.06f, kText, 16);
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(std::lround(kmh)));
    desktop::draw_text(list, fonts, number, r * 0.42f, {c.x - r, c.y + r * 0.12f, 2 * r, r * 0.45f},
                       engine::TextAlignment::Center, kText);
    desktop::draw_text(list, fonts, "km/h", r * 0.2f, {c.x - r, c.y + r * 0.55f, 2 * r, r * 0.26f},
                       engine::TextAlignment::Center, kDimText);
}

void draw_route_map(ImDrawList* list, const engine::Rect& rect, const ObjectiveTracker& tracker,
                    const Guidance& g, engine::Vec3 bus, engine::Vec3 bus_forward) {
    list->AddRectFilled(at(rect, 0, 0), at(rect, 1, 1), kPanel, rect.width * 0.06f);
    list->AddRect(at(rect, 0, 0), at(rect, 1, 1), kRim, rect.width * 0.06f, 0, 1.5f);
    const auto& road =
        tracker.road().points().empty() ? tracker.route().points() : tracker.road().points();
    // The bounds below start from the first point, so an empty line has to stop here; the panel is
    // already drawn.
    if (road.empty()) return;
    float min_x = road[0].x, max_x = road[0].x, min_z = road[0].z, max_z = road[0].z;
    const auto grow = [&](engine::Vec3 p) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_z = std::min(min_z, p.z);
        max_z = std::max(max_z, p.z);
    };
    for (const engine::Vec3& p : road) grow(p);
    // Objectives may lie beside the line, so they widen the bounds too. The bus does not, and is
    // clamped later instead.
    for (const Objective& o : tracker.objectives()) grow(o.position);
    const float pad = rect.width * 0.1f;
    // One scale serves both axes to keep the shape true, and the floor of 1 keeps the division
    // below from hitting zero when all points coincide. With a map 200 pixels wide and a span of
    // 800 m, pad is 20 and k is 160 / 800 = 0.2 pixels per metre.
    const float span = std::max({max_x - min_x, max_z - min_z, 1.0f});
    const float k = (rect.width - 2 * pad) / span;
    const float mid_x = (min_x + max_x) / 2, mid_z = (min_z + max_z) / 2;
    const ImVec2 c = at(rect, 0.5f, 0.5f);
    // North (+z) up and +x to the right, as the world looks from above.
    const auto map = [&](engine::Vec3 p) {
        return ImVec2{c.x + (p.x - mid_x) * k, c.y - (p.z - mid_z) * k};
    };
    const float inner = std::min(rect.width, rect.height) * 0.5f - pad * 0.3f;
    // Holds a point in a square about the centre, so a bus far outside the mapped area still shows
    // at the map's edge.
    const auto clamp_in = [&](ImVec2 p) {
        return ImVec2{std::clamp(p.x, c.x - inner, c.x + inner),
                      std::clamp(p.y, c.y - inner, c.y + inner)};
    };
    std::vector<ImVec2> line;
    line.reserve(road.size());
    for (const engine::Vec3& p : road) line.push_back(map(p));
    list->AddPolyline(line.data(), static_cast<int>(line.size()), kRoad, 0,
                      std::max(2.0f, rect.width * 0.025f));
    const float dot = rect.width * 0.03f;
    for (std::size_t i = 0; i < tracker.objectives().size(); ++i) {
        const Objective& o = tracker.objectives()[i];
        const ImVec2 p = map(o.position);
        if (g.next && *g.next == i) {
            list->AddCircleFilled(p, dot * 1.3f, kNextColour, 20);
            list->AddCircle(p, dot * 2.3f, kNextColour, 24, 2.0f);
        } else {
            list->AddCircleFilled(p, dot, o.done ? kDone : kText, 16);
        }
    }
    const engine::Vec3 f = engine::Vec3{bus_forward.x, 0, bus_forward.z}.normalized();
    // x comes first in atan2 so that +z gives 0 and +x a quarter turn, the convention polar()
    // expects.
    const float heading = std::atan2(f.x, f.z);  // compass angle: 0 north, clockwise
    const ImVec2 b = clamp_in(map(bus));
    const float s = rect.width * 0.06f;
    list->AddTriangleFilled(polar(b, s, heading), polar(b, s * 0.8f, heading + 2.5f),
                            polar(b, s * 0.8f, heading - 2.5f), kBusColour);
    list->AddTriangle(polar(b, s, heading), polar(b, s * 0.8f, heading + 2.5f),
                      polar(b, s * 0.8f, heading - 2.5f), IM_COL32(0, 0, 0, 220), 1.5f);
}

}  // namespace road_help
