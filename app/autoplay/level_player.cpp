/*
 * Takes a level from its scene's start to the button that leaves it. enter() clears what belongs
 * to one visit, and tick() then goes through the stages in order: close the opening panel, press a
 * skip once, start the drive when the level hands over the bus, watch for the result or fail
 * panel, and press on. The driving is done by an autopilot, with a rule policy if the mode has
 * one, or by a PersonDriver using keys. Flags and unscaled timestamps carry the state from one
 * tick to the next, so waits also run out while the game is frozen.
 */
#include "app/autoplay/level_player.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "app/autoplay/rule_driver.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/mode1_scene.h"
#include "content/scenes/mode2_scene.h"
#include "content/scenes/mode3_scene.h"
#include "content/scenes/terrain_scene.h"
#include "engine/object.h"
#include "game/common/player_gate.h"
#include "game/services/cross_scene.h"
#include "vehicle/autopilot.h"

namespace autoplay {

// Fields left out keep the defaults from LevelMode, here the buttons, no opening panel and no rule
// policy.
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

const LevelMode kMode3Levels{
    .scene = content::kMode3Scene,
    .level_file = "mode3.json",
    .name = "Mode 3",
    .level_no = &cross_scene::mode3_level,
    .start_button = "Start Driving",
    .driver = &RuleObeyingDriver::make,
};

// Shares its scene with kMode3Levels and so stays out of level_modes(), where a scene has a single
// row.
const LevelMode kMode3RecklessLevels{
    .scene = content::kMode3Scene,
    .level_file = "mode3.json",
    .name = "Mode 3",
    .level_no = &cross_scene::mode3_level,
    .start_button = "Start Driving",
    .driver = nullptr,  // never indicates, never stops at a red light
};

// Level 0's route begins where its bus appears after the introduction, not at
// the depot it waits in meanwhile (its start pose).
const LevelMode kGameplayLevels{
    .scene = content::kGameplayScene,
    .level_file = "gameplay.json",
    .name = "School bus",
    .level_no = &cross_scene::extra_mode_level,
    .fail_button = "Retry",
};

// The level-0 introduction's Skip ends only its picture; the bot presses it once
// to see the driving view back, and drives when the controls come back at 30 s.
const LevelMode kTerrainLevels{
    .scene = content::kTerrainScene,
    .level_file = "gameplay2.json",
    .name = "Pick-up",
    .level_no = &cross_scene::terrain_level,
    .fail_button = "Retry",
    .press_once = content::kTerrainSkipButton,
};

const std::vector<const LevelMode*>& level_modes() {
    static const std::vector<const LevelMode*> all{&kMode1Levels, &kMode2Levels, &kMode3Levels,
                                                   &kGameplayLevels, &kTerrainLevels};
    return all;
}

namespace {

// Null when the object or its component is not there; tick() then does nothing and looks again the
// next time.
kit::LevelEvents* controller(engine::World& world) {
    engine::Object* o = world.find_object("GameController");
    return o ? o->get_component<kit::LevelEvents>() : nullptr;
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
    // From here on layout_ is set, so the other methods use it without a check.
    if (!layout_) throw std::runtime_error(error);
}

bool LevelPlayer::plays(const std::string& scene_name) const {
    return scene_name == mode_.scene;
}

std::string LevelPlayer::level_name() const {
    // The static is 0-based: 0 in Mode 1 gives "Mode 1 level 1". The same text is the key for the
    // level's result in the stats, so retries of a level add to one entry.
    return std::string(mode_.name) + " level " + std::to_string(*mode_.level_no + 1);
}

void LevelPlayer::enter(Context& ctx) {
    // Without an opening panel the level counts as started at once. person_ is not reset below: it
    // serves one level after another.
    started_ = !mode_.start_button;
    driving_ = false;
    completed_ = false;
    failed_ = false;
    controller_ = nullptr;
    autopilot_ = nullptr;
    driver_.reset();
    complete_seen_at_ = -1;
    offer_seen_at_ = -1;
    pressed_once_ = false;
    entered_at_ = ctx.world.time().unscaled_time();
    ctx.bot.note("level: " + level_name() + " starts");
}

// Runs once per visit, on the first tick where the level reports driving. The person and the
// autopilot exclude each other: with a person no Autopilot is added and no policy is made, and the
// person is only told whether the mode has one.
void LevelPlayer::start_driving(Context& ctx, kit::LevelEvents& level) {
    driving_ = true;
    drive_started_at_ = ctx.world.time().unscaled_time();
    // at() throws if the level number has no entry in the layout file.
    const auto& layout = layout_->levels.at(static_cast<std::size_t>(level.level()));
    if (person_) {
        person_->start(layout, level.level(), mode_.driver != nullptr);
        ctx.bot.note("level: driving by the keys with bus " +
                     std::to_string(level.bus_index() + 1));
        return;
    }
    auto& autopilot = level.bus().add_component<vehicle::Autopilot>();
    autopilot.set_route(layout.route);
    autopilot_ = &autopilot;
    if (mode_.driver) {
        driver_ = mode_.driver();
        // Comes after set_route(), because a policy expects the autopilot to have the full route
        // already.
        driver_->start(ctx, level, layout, autopilot);
    }
    ctx.bot.note("level: driving the route (" + std::to_string(layout.route.size()) +
                 " points) with bus " + std::to_string(level.bus_index() + 1));
}

void LevelPlayer::on_result(Context& ctx) {
    completed_ = true;
    complete_seen_at_ = ctx.world.time().unscaled_time();
    if (person_) {
        person_->let_go(ctx.world);
        LevelResult& r = ctx.bot.stats().result(level_name());
        r.finished = true;
        r.seconds = complete_seen_at_ - drive_started_at_;
        r.widest = std::max(r.widest, person_->widest());
    }
    ctx.bot.level_completed(level_name());
    // The journey moves on while the panel still shows, before the home button is pressed, so the
    // next scene's player already reads the new phase and level. on_fail() leaves it alone, so a
    // failed level stays the one to play.
    if (journey_) journey_->level_done();
}

void LevelPlayer::press_once(Context& ctx) {
    if (!ctx.visible(mode_.press_once)) return;
    const double now = ctx.world.time().unscaled_time();
    if (offer_seen_at_ < 0) offer_seen_at_ = now;
    // A press that fails leaves pressed_once_ false and is tried again next tick. A button first
    // seen at 10 s is pressed from 13 s on.
    if (now - offer_seen_at_ >= kWatchSeconds && ctx.press(mode_.press_once)) pressed_once_ = true;
}

void LevelPlayer::on_fail(Context& ctx) {
    failed_ = true;
    // Shares its timestamp with on_result(), since tick() waits the same time before leaving
    // either panel.
    complete_seen_at_ = ctx.world.time().unscaled_time();
    if (person_ && controller_) {
        person_->let_go(ctx.world);
        LevelResult& r = ctx.bot.stats().result(level_name());
        r.fails.push_back(where(ctx, *controller_));
        r.widest = std::max(r.widest, person_->widest());
    }
    ctx.bot.level_failed(level_name());
}

// Where the bus is on its route, and the last thing the level said happened.
std::string LevelPlayer::where(Context& ctx, kit::LevelEvents& level) const {
    const auto& layout = layout_->levels.at(static_cast<std::size_t>(level.level()));
    const engine::Vec3 p = level.bus().transform().position();
    const road_help::RouteLine route(layout.route);
    char text[96];
    std::snprintf(text, sizeof text, "%.0f of %.0f m (%.0f, %.0f)", route.nearest(p).along,
                  route.length(), p.x, p.z);
    const auto& story = ctx.bot.stats().story;
    // Searches from the newest line back, so the latest level event is the one reported; 13 is the
    // length of the prefix cut off.
    for (auto it = story.rbegin(); it != story.rend(); ++it) {
        if (it->starts_with("level event: ")) return text + (": " + it->substr(13));
    }
    return text;
}

// The person tries a failed level again while it offers a Retry.
const char* LevelPlayer::button_after(Context& ctx) const {
    if (!failed_) return journey_ ? mode_.home_button : mode_.next_button;
    if (!person_) return mode_.fail_button;
    // on_fail() has already added this failure, so the third one returns null here and tick()
    // gives up: one first try and two retries.
    if (ctx.bot.stats().result(level_name()).fails.size() >= kPersonTries) return nullptr;
    return ctx.visible("Retry") ? "Retry" : mode_.fail_button;
}

// Letting go whenever the level takes the bus keeps a key from staying held through a stop or a
// panel.
void LevelPlayer::drive_by_keys(Context& ctx, kit::LevelEvents& level) {
    if (level.driving()) {
        person_->drive(ctx.world, level);
    } else {
        person_->let_go(ctx.world);
    }
}

// The person-like driver's turn: false once it has given the level up.
bool LevelPlayer::person_drives_on(Context& ctx, kit::LevelEvents& level, double now) {
    drive_by_keys(ctx, level);
    // Unscaled time since the hand-over, so stops and pauses count toward the limit too.
    if (now - drive_started_at_ <= kPersonGivesUpSeconds) return true;
    ctx.bot.stats()
        .result(level_name())
        .fails.push_back(where(ctx, level) + ": no finish in sight");
    ctx.bot.note("bot: stuck: " + level_name() + " not finished after " +
                 std::to_string(static_cast<int>(kPersonGivesUpSeconds)) + " s");
    person_->let_go(ctx.world);
    ctx.bot.give_up();
    return false;
}

void LevelPlayer::tick(Context& ctx) {
    // Looked up until found, then kept for the visit; enter() clears it for the next scene.
    if (!controller_) controller_ = controller(ctx.world);
    kit::LevelEvents* level = controller_.get();
    if (!level) return;
    const double now = ctx.world.time().unscaled_time();
    // Stays false if the press fails, so the button is tried again on the next tick.
    if (!started_ && now - entered_at_ >= kReadPanelSeconds)
        started_ = ctx.press(mode_.start_button);
    if (!driving_ && mode_.press_once && !pressed_once_) press_once(ctx);
    if (!driving_ && level->driving()) start_driving(ctx, *level);
    // The bot's hands keep the player's rule: off while the level holds the bus,
    // covers or freezes the view, or shows its result.
    if (autopilot_) autopilot_->set_enabled(kit::player_has_bus(*level));
    if (driver_ && autopilot_ && !completed_ && !failed_) driver_->drive(ctx, *level, *autopilot_);
    // Once the person gives up, the panels below are no longer looked at in this tick.
    if (person_ && driving_ && !completed_ && !failed_ && !person_drives_on(ctx, *level, now))
        return;
    engine::Object* result = level->result_panel();
    // The result panel is checked first and each outcome rules out the other, so if both panels
    // show, the level counts as completed.
    if (!completed_ && !failed_ && result && result->active_in_hierarchy()) on_result(ctx);
    engine::Object* fail = level->fail_panel();
    if (!completed_ && !failed_ && fail && fail->active_in_hierarchy()) on_fail(ctx);
    if ((completed_ || failed_) && complete_seen_at_ >= 0 &&
        now - complete_seen_at_ >= kReadPanelSeconds) {
        const char* button = button_after(ctx);
        if (!button) {
            ctx.bot.note("bot: stuck: " + level_name() + " failed " + std::to_string(kPersonTries) +
                         " times");
            ctx.bot.give_up();
            return;
        }
        // Cleared only when the press succeeds: a failed press is repeated next tick, while a
        // successful one is not sent twice as the scene changes.
        if (ctx.press(button)) complete_seen_at_ = -1;
    }
}

}  // namespace autoplay
