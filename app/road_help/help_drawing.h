#pragma once
// The road help's three pieces drawn with Dear ImGui into a draw list: the arrow
// with the objective's name and distance, the speedometer, the route map. Each
// draws inside the rectangle it is given (help_layout.h) and nowhere else.

#include <string>

#include "app/road_help/objective_tracker.h"
#include "engine/ui/rect.h"

struct ImDrawList;

namespace desktop {
class FontSet;
}

namespace road_help {

// Colours a screenshot test looks for (0xAABBGGRR, as ImGui packs them).
inline constexpr unsigned kArrowColour = 0xFFFFD228;    // rgb(40, 210, 255)
inline constexpr unsigned kOffRoadColour = 0xFF286EFF;  // rgb(255, 110, 40)
inline constexpr unsigned kBusColour = 0xFFFFD228;      // the bus on the map, as the arrow
inline constexpr unsigned kNextColour = 0xFF3CC8FF;     // rgb(255, 200, 60): the next objective

// "Toll plaza", "Back to the road": the arrow's first line.
std::string arrow_title(const ObjectiveTracker& tracker, const Guidance& g);
// "120 m", "1.4 km".
std::string distance_text(float metres);

void draw_arrow(ImDrawList* list, const desktop::FontSet& fonts, const engine::Rect& rect,
                const std::string& title, const Guidance& g);
void draw_speedometer(ImDrawList* list, const desktop::FontSet& fonts, const engine::Rect& rect,
                      float kmh);
// North up: the level's road, its objectives (the next one ringed), and the bus
// as a triangle pointing its way (`bus_forward`, on the ground).
void draw_route_map(ImDrawList* list, const engine::Rect& rect, const ObjectiveTracker& tracker,
                    const Guidance& g, engine::Vec3 bus, engine::Vec3 bus_forward);

}  // namespace road_help
