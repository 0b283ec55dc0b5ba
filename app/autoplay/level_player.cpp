#include "app/autoplay/level_player.h"

#include <stdexcept>

#include "content/scenes/mode1_scene.h"
#include "content/scenes/mode2_scene.h"
#include "engine/object.h"
#include "game/services/cross_scene.h"
#include "vehicle/autopilot.h"

namespace autoplay {

const LevelMode kMode1Levels{
    .scene = content::kMode1Scene,
    .level_file = "mode1.json",
    .name = "Mode 1",
    .level_no = &cross_scene::mode1_level,
};

const LevelMode kMode2Levels{
    .scene = content::kMode2Scene,
    .level_file = "mode2.json",
    .name = "Mode 2",
    .level_no = &cross_scene::mode2_level,
    .press_once = content::kMode2SkipButton,
};

namespace {

kit::BusLevelController* controller(engine::World& world) {
    engine::Object* o = world.find_object("GameController");
    return o ? o->get_component<kit::BusLevelController>() : nullptr;
}

// A player looks at the result panel for a moment before pressing on.
constexpr double kReadPanelSeconds = 1.0;
// And watches a bit of an introduction before speeding it up.
constexpr double kWatchSeconds = 3.0;

}  // namespace

LevelPlayer::LevelPlayer(const LevelMode& mode, const content::ContentPaths& paths,
                         Journey* journey)
    : mode_(mode), journey_(journey) {
    std::string error;
    layout_ = content::load_mode_layout(paths.level_file(mode_.level_file), error);
    if (!layout_) throw std::runtime_error(error);
}

bool LevelPlayer::plays(const std::string& scene_name) const {
    return scene_name == mode_.scene;
}

void LevelPlayer::enter(Context& ctx) {
    driving_ = false;
    completed_ = false;
    controller_ = nullptr;
    complete_seen_at_ = -1;
    offer_seen_at_ = -1;
    pressed_once_ = false;
    ctx.bot.note(std::string("level: ") + mode_.name + " level " +
                 std::to_string(*mode_.level_no + 1) + " starts");
}

void LevelPlayer::start_driving(Context& ctx, kit::BusLevelController& level) {
    driving_ = true;
    const auto& route = layout_->levels.at(static_cast<std::size_t>(level.level())).route;
    level.bus().add_component<vehicle::Autopilot>().set_route(route);
    ctx.bot.note("level: driving the route (" + std::to_string(route.size()) + " points)");
}

void LevelPlayer::on_result(Context& ctx) {
    completed_ = true;
    complete_seen_at_ = ctx.world.time().unscaled_time();
    ctx.bot.level_completed(std::string(mode_.name) + " level " +
                            std::to_string(*mode_.level_no + 1));
    if (journey_) journey_->level_done();
}

void LevelPlayer::press_once(Context& ctx) {
    if (!ctx.visible(mode_.press_once)) return;
    const double now = ctx.world.time().unscaled_time();
    if (offer_seen_at_ < 0) offer_seen_at_ = now;
    if (now - offer_seen_at_ >= kWatchSeconds && ctx.press(mode_.press_once)) pressed_once_ = true;
}

void LevelPlayer::tick(Context& ctx) {
    if (!controller_) controller_ = controller(ctx.world);
    kit::BusLevelController* level = controller_.get();
    if (!level) return;
    if (!driving_ && mode_.press_once && !pressed_once_) press_once(ctx);
    if (!driving_ && level->driving()) start_driving(ctx, *level);
    engine::Object* result = level->result_panel();
    if (!completed_ && result && result->active_in_hierarchy()) on_result(ctx);
    if (completed_ && complete_seen_at_ >= 0 &&
        ctx.world.time().unscaled_time() - complete_seen_at_ >= kReadPanelSeconds) {
        if (ctx.press(journey_ ? mode_.home_button : mode_.next_button)) complete_seen_at_ = -1;
    }
}

}  // namespace autoplay
