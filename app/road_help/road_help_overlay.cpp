/*
 * Follows the level in play and draws the help for it. sync() finds the level's controller, keeps
 * a tracker for the current level number and fills shown_ when the conditions for showing hold;
 * draw() then paints what shown_ contains. Game events come through a listener that just sets
 * flags, which sync() reads on its next pass. Nothing is drawn until open() has supplied the
 * fonts.
 */
#include "app/road_help/road_help_overlay.h"

#include <imgui.h>

#include <cmath>

#include "app/road_help/help_drawing.h"
#include "app/road_help/help_layout.h"
#include "app/road_help/scene_objectives.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/common/game_events.h"
#include "game/common/player_gate.h"

namespace road_help {

namespace {

constexpr const char* kAboard = "level event: passengers aboard";
constexpr const char* kFinished = "level event: finish reached";

// A vector that is almost vertical has no usable ground direction, so a flattened length of 1e-4
// or less falls back to +z instead of being normalized.
engine::Vec3 flat(engine::Vec3 v) {
    const engine::Vec3 f{v.x, 0, v.z};
    return f.length() > 1e-4f ? f.normalized() : engine::Vec3{0, 0, 1};
}

// The way the player looks: the view's camera, else the bus.
Heading view_heading(engine::World& world, const engine::Object& bus) {
    const engine::Camera* camera = engine::Camera::main(world);
    const engine::Transform& t = camera ? camera->object().transform() : bus.transform();
    return {flat(t.forward()), flat(t.right())};
}

}  // namespace

RoadHelpOverlay::RoadHelpOverlay(std::vector<LevelSource> sources) : sources_(std::move(sources)) {
    listener_ = kit::listen_to_game_events([this](const std::string& line) {
        if (line == kAboard) aboard_ = true;
        if (line == kFinished) finished_ = true;
    });
}

RoadHelpOverlay::~RoadHelpOverlay() {
    kit::stop_listening(listener_);
}

const content::ModeLayout* RoadHelpOverlay::layout_for(const std::string& scene) {
    auto it = layouts_.find(scene);
    if (it == layouts_.end()) {
        std::optional<content::ModeLayout> layout;
        for (const LevelSource& s : sources_) {
            if (s.scene != scene) continue;
            std::string error;
            layout = content::load_mode_layout(s.level_file, error);
            if (!layout)
                engine::log_warning(
                    std::string("road help: no help in ").append(scene).append(": ").append(error));
            break;
        }
        // Failures are stored too, as an empty optional, so a file is tried and its warning logged
        // once per scene. A scene with no source is stored the same way, without a warning.
        it = layouts_.emplace(scene, std::move(layout)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void RoadHelpOverlay::start_level(kit::LevelEvents& level, const content::ModeLayout& layout) {
    level_no_ = level.level();
    finished_ = false;
    // The old tracker goes before the range check, so a level number outside the layout leaves
    // none and sync() stops there.
    tracker_.reset();
    if (level_no_ < 0 || static_cast<std::size_t>(level_no_) >= layout.levels.size()) return;
    const content::LevelLayout& l = layout.levels[static_cast<std::size_t>(level_no_)];
    const SceneObjectives own =
        scene_objectives(scene_, layout, static_cast<std::size_t>(level_no_));
    tracker_.emplace(l, layout.road_width, own.stops, own.stop_label);
}

void RoadHelpOverlay::sync(engine::World& world, engine::Vec2 /*window*/) {
    // Cleared first, so each early return below leaves the help hidden.
    shown_.reset();
    const bool aboard = aboard_;
    // The flag is taken whether or not a tracker exists, so a boarding heard while no level is
    // tracked is not kept for a later one.
    aboard_ = false;
    const std::string scene = world.scenes().active_name();
    if (scene != scene_) {
        scene_ = scene;
        level_ = nullptr;
        tracker_.reset();
    }
    const content::ModeLayout* layout = layout_for(scene);
    if (!layout) return;
    if (!level_) {
        engine::Object* o = world.find_object("GameController");
        kit::LevelEvents* found = o ? o->get_component<kit::LevelEvents>() : nullptr;
        if (!found) return;
        level_ = found;
        start_level(*found, *layout);
    }
    kit::LevelEvents& level = *level_;
    if (level.level() != level_no_) start_level(level, *layout);
    if (!tracker_) return;
    // This comes before the driving check, so boarding counts even while the player is not
    // driving.
    if (aboard) tracker_->passengers_aboard();

    // Arrived, the level plays its ending (the arrival, the cover, the ad) with
    // nothing left to find. Nor does the bus's place count while the player does
    // not drive it: an introduction may park it anywhere, even past a stop.
    if (finished_ || !level.driving() || world.time().time_scale() == 0 || world.app_paused())
        return;
    const engine::Object& bus = level.bus();
    const engine::Vec3 position = bus.transform().position();
    // Runs before the player_has_bus check, so passed objectives and the off-road state stay
    // current while that check hides the help.
    const Guidance g = tracker_->update(position, view_heading(world, bus));
    // The help is the player's: it goes with their hands on the bus, not under a
    // panel, a cover or a hold.
    if (!kit::player_has_bus(level)) return;
    RoadView view;
    view.guidance = g;
    view.title = g.has_target ? arrow_title(*tracker_, g) : "";
    if (const auto* body = bus.get_component<engine::RigidBody>()) {
        const engine::Vec3 v = body->velocity();
        // Vertical speed is left out; 3.6 turns metres per second into km/h, so 10 m/s shows as
        // 36.
        view.kmh = std::hypot(v.x, v.z) * 3.6f;
    }
    view.bus = position;
    view.bus_forward = bus.transform().forward();
    shown_ = view;
}

void RoadHelpOverlay::draw(engine::World& /*world*/, engine::Vec2 window,
                           const desktop::PointerFrame& /*pointer*/) {
    if (!shown_ || !tracker_ || !fonts_) return;
    const HelpLayout l = help_layout(window);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    // With no target left the title is empty and just the arrow is dropped; the speedometer and
    // the map are still drawn.
    if (!shown_->title.empty()) draw_arrow(list, *fonts_, l.arrow, shown_->title, shown_->guidance);
    draw_speedometer(list, *fonts_, l.speedometer, shown_->kmh);
    draw_route_map(list, l.map, *tracker_, shown_->guidance, shown_->bus, shown_->bus_forward);
}

}  // namespace road_help
