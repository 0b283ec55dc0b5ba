/*
 * Chooses by scene name which reader turns a level's layout into objectives: one path fills the
 * list of stops, the other sets only a label. A level index past the levels read gives an empty
 * result. A std::exception from reading is logged and also ends in an empty result, so it does not
 * reach the caller.
 */
#include "app/road_help/scene_objectives.h"

#include <exception>

#include "content/gameplay_sections.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/terrain_scene.h"
#include "content/terrain_sections.h"
#include "engine/log.h"

namespace road_help {

namespace {

SceneObjectives pick_up_stops(const content::ModeLayout& layout, std::size_t level) {
    const auto levels = content::terrain_scene::read_levels(layout);
    SceneObjectives out;
    if (level >= levels.size()) return out;
    for (const content::terrain_scene::Stop& s : levels[level].stops)
        out.stops.push_back({s.boards() ? ObjectiveKind::Stop : ObjectiveKind::DropOff, s.volume});
    return out;
}

SceneObjectives school_bus_stop(const content::ModeLayout& layout, std::size_t level) {
    const auto levels = content::gameplay_scene::read_levels(layout);
    SceneObjectives out;
    if (level >= levels.size()) return out;
    // Any other tag leaves the label empty, which the header defines as "Bus stop".
    const std::string& tag = levels[level].stop_tag;
    if (tag == "lion") out.stop_label = "Lions crossing";
    if (tag == "mid5") out.stop_label = "Children crossing";
    return out;
}

}  // namespace

SceneObjectives scene_objectives(const std::string& scene, const content::ModeLayout& layout,
                                 std::size_t level) {
    try {
        if (scene == content::kTerrainScene) return pick_up_stops(layout, level);
        if (scene == content::kGameplayScene) return school_bus_stop(layout, level);
    } catch (const std::exception& e) {
        engine::log_warning("road help: the level's own objectives cannot be read: " +
                            std::string(e.what()));
    }
    // Reached both by a scene with neither name and after a failed read; the result alone does not
    // tell them apart.
    return {};
}

}  // namespace road_help
