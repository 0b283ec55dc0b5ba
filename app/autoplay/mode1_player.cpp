/*
 * Takes a bus level from its start to the press that leaves it, one small decision per tick. The
 * constructor loads the routes, enter() resets the state for a fresh scene, and tick() moves
 * through three latched stages: driving, completed, panel button pressed.
 * LevelSelectionBusSimu::LevelNo, a static counted from 0, picks the route, and the autopilot
 * added to the bus does the driving.
 */
#include "app/autoplay/mode1_player.h"

#include <stdexcept>

#include "content/scenes/mode1_scene.h"
#include "engine/object.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/bus_levels/game_playe_busss.h"
#include "vehicle/autopilot.h"

namespace autoplay {

namespace {

GamePlayeBusss* controller(engine::World& world) {
    engine::Object* o = world.find_object("GameController");
    return o ? o->get_component<GamePlayeBusss>() : nullptr;
}

// A player looks at the complete panel for a moment before pressing on.
constexpr double kReadPanelSeconds = 1.0;

}  // namespace

Mode1Player::Mode1Player(const content::ContentPaths& paths, Journey* journey) : journey_(journey) {
    std::string error;
    layout_ = content::load_mode_layout(paths.level_file("mode1.json"), error);
    // A layout that does not load ends construction here, so tick() can use layout_ unchecked.
    if (!layout_) throw std::runtime_error(error);
}

bool Mode1Player::plays(const std::string& scene_name) const {
    return scene_name == content::kMode1Scene;
}

void Mode1Player::enter(Context& ctx) {
    driving_ = false;
    completed_ = false;
    // Dropped so that tick() looks the controller up again in the scene just entered.
    controller_ = nullptr;
    complete_seen_at_ = -1;
    ctx.bot.note("level: Mode 1 level " + std::to_string(LevelSelectionBusSimu::LevelNo + 1) +
                 " starts");
}

void Mode1Player::tick(Context& ctx) {
    if (!controller_) controller_ = controller(ctx.world);
    GamePlayeBusss* g = controller_.get();
    if (!g) return;
    const int level = LevelSelectionBusSimu::LevelNo;
    // The driving_ latch keeps this to one Autopilot and one route per scene entry.
    if (!driving_ && g->AssetsBus.size() > 9 && g->AssetsBus[9] &&
        g->AssetsBus[9]->active_in_hierarchy()) {
        driving_ = true;
        const auto& route = layout_->levels.at(static_cast<std::size_t>(level)).route;
        auto& pilot = g->bus().add_component<vehicle::Autopilot>();
        pilot.set_route(route);
        ctx.bot.note("level: driving the route (" + std::to_string(route.size()) + " points)");
    }
    engine::Object* complete = g->Panels.size() > 1 ? g->Panels[1].get() : nullptr;
    if (!completed_ && complete && complete->active_in_hierarchy()) {
        completed_ = true;
        complete_seen_at_ = ctx.world.time().unscaled_time();
        ctx.bot.level_completed("Mode 1 level " + std::to_string(level + 1));
        if (journey_) journey_->level_done();
    }
    // Unscaled time keeps running while the game is frozen. A panel seen at 62.0 s is pressed from
    // 63.0 s on; a refused press is tried again next tick, and a successful one sets -1 so it is
    // not repeated.
    if (completed_ && complete_seen_at_ >= 0 &&
        ctx.world.time().unscaled_time() - complete_seen_at_ >= kReadPanelSeconds) {
        if (ctx.press(journey_ ? "Home Complete" : "Next")) complete_seen_at_ = -1;
    }
}

}  // namespace autoplay
