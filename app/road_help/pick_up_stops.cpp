/*
 * Turns the stops of one terrain-scene level into marks for the road help. For another scene, a
 * section that fails to read or a level out of range, the list is empty.
 */
#include "app/road_help/pick_up_stops.h"

#include <exception>

#include "content/scenes/terrain_scene.h"
#include "content/scenes/terrain_scene_parts.h"
#include "engine/log.h"

namespace road_help {

std::vector<MarkedStop> own_stops(const std::string& scene, const content::ModeLayout& layout,
                                  std::size_t level) {
    if (scene != content::kTerrainScene) return {};
    std::vector<content::terrain_scene::Level> levels;
    try {
        levels = content::terrain_scene::read_levels(layout);
    } catch (const std::exception& e) {
        // The exception ends here as a warning, so a bad section costs the help its marks and does
        // not stop the caller.
        engine::log_warning(std::string("road help: no stops to show: ") + e.what());
        return {};
    }
    if (level >= levels.size()) return {};
    std::vector<MarkedStop> out;
    for (const content::terrain_scene::Stop& s : levels[level].stops) {
        out.push_back({s.boards() ? ObjectiveKind::Stop : ObjectiveKind::DropOff, s.volume});
    }
    return out;
}

}  // namespace road_help
