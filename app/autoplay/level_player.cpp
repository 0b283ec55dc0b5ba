#include "app/autoplay/level_player.h"

#include <stdexcept>

#include "content/scenes/gameplay_scene.h"
#include "content/scenes/mode1_scene.h"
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

// Level 0's route begins where its bus appears after the introduction, not at
// the depot it waits in meanwhile (its start pose).
const LevelMode kGameplayLevels{
    .scene = content::kGameplayScene,
    .level_file = "gameplay.json",
    .name = "School bus",
    .level_no = &cross_scene::extra_mode_level,
};

namespace {

kit::LevelEvents* controller(engine::World& world) {
    engine::Object* o = world.find_object("GameController");
    return o ? o->get_component<kit::LevelEvents>() : nullptr;
}

// A player looks at the result panel for a moment before pressing on.
constexpr double kReadPanelSeconds = 1.0;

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
    failed_ = false;
    controller_ = nullptr;
    result_seen_at_ = -1;
    ctx.bot.note(std::string("level: ") + mode_.name + " level " +
                 std::to_string(*mode_.level_no + 1) + " starts");
}

void LevelPlayer::start_driving(Context& ctx, kit::LevelEvents& level) {
    driving_ = true;
    const auto& route = layout_->levels.at(static_cast<std::size_t>(level.level())).route;
    level.bus().add_component<vehicle::Autopilot>().set_route(route);
    ctx.bot.note("level: driving the route (" + std::to_string(route.size()) +
                 " points) with bus " + std::to_string(level.bus_index() + 1));
}

void LevelPlayer::on_result(Context& ctx) {
    completed_ = true;
    result_seen_at_ = ctx.world.time().unscaled_time();
    ctx.bot.level_completed(std::string(mode_.name) + " level " +
                            std::to_string(*mode_.level_no + 1));
    if (journey_) journey_->level_done();
}

void LevelPlayer::on_failed(Context& ctx) {
    failed_ = true;
    result_seen_at_ = ctx.world.time().unscaled_time();
    ctx.bot.note(std::string("level: ") + mode_.name + " level " +
                 std::to_string(*mode_.level_no + 1) + " failed; trying again");
}

void LevelPlayer::tick(Context& ctx) {
    if (!controller_) controller_ = controller(ctx.world);
    kit::LevelEvents* level = controller_.get();
    if (!level) return;
    if (!driving_ && level->driving()) start_driving(ctx, *level);
    const auto shown = [](engine::Object* panel) { return panel && panel->active_in_hierarchy(); };
    if (!completed_ && !failed_ && shown(level->result_panel())) on_result(ctx);
    if (!completed_ && !failed_ && shown(level->fail_panel())) on_failed(ctx);
    if (result_seen_at_ >= 0 &&
        ctx.world.time().unscaled_time() - result_seen_at_ >= kReadPanelSeconds) {
        const char* button = failed_               ? mode_.retry_button
                             : journey_ != nullptr ? mode_.home_button
                                                   : mode_.next_button;
        if (ctx.press(button)) result_seen_at_ = -1;
    }
}

}  // namespace autoplay
