/*
 * Runs the bot frame by frame: tick() notices a scene switch, hands the screen to a ScenePlayer
 * that claims it, and keeps that one ticking until the next switch. Players act through a Context
 * and report levels back to the bot. The counts this raises in stats_ decide, at the final scene,
 * whether the run succeeded. Add the players before the first tick, because one is picked only
 * when the switch count changes.
 */
#include "app/autoplay/autoplay.h"

#include <cstdio>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/widget_lookup.h"
#include "game/common/game_events.h"

namespace autoplay {

// The note is written before the click, so lines the click itself causes come after it in the
// story.
bool Context::press(const std::string& name) {
    engine::Button* b = engine::find_button(world, name);
    if (!b || !b->clickable()) return false;
    bot.note("press: " + name);
    return b->click();
}

bool Context::visible(const std::string& object_name) const {
    return world.find_object(object_name) != nullptr;
}

Autoplay::Autoplay(engine::World& world, content::ContentPaths paths, bool quiet)
    : world_(world),
      paths_(std::move(paths)),
      quiet_(quiet),
      game_events_(kit::listen_to_game_events([this](const std::string& line) { note(line); })) {}

// The listener's lambda captures this, so it has to be gone before the members it writes to are.
Autoplay::~Autoplay() {
    kit::stop_listening(game_events_);
}

void Autoplay::add_player(std::unique_ptr<ScenePlayer> player) {
    players_.push_back(std::move(player));
}

Journey& Autoplay::start_journey(int mode1_levels, int mode2_levels, int mode3_levels) {
    return start_journey(Journey(mode1_levels, mode2_levels, mode3_levels));
}

// A second call destroys the earlier Journey, and with it the target of references already handed
// out.
Journey& Autoplay::start_journey(Journey journey) {
    journey_ = std::make_unique<Journey>(journey);
    stats_.levels_planned = journey_->levels_planned();
    return *journey_;
}

void Autoplay::set_goal(int levels, std::string final_scene) {
    stats_.levels_planned = levels;
    final_scene_ = std::move(final_scene);
}

void Autoplay::note(const std::string& line) {
    stats_.story.push_back(line);
    if (!quiet_) std::printf("%s\n", line.c_str());
}

void Autoplay::level_completed(const std::string& what) {
    ++stats_.levels_completed;
    const double game = world_.time().unscaled_time();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started_;
    note("progress: " + std::to_string(stats_.levels_completed) + "/" +
         std::to_string(stats_.levels_planned) + " levels (" + what + "), " +
         std::to_string(static_cast<int>(game)) + " s of game time, " +
         std::to_string(wall.count()).substr(0, 5) + " s wall");
}

void Autoplay::level_failed(const std::string& what) {
    ++stats_.levels_failed;
    note("result: " + what + " failed");
}

void Autoplay::tick() {
    if (done_) return;
    engine::Scene* scene = world_.scenes().active();
    if (!scene) return;
    Context ctx{world_, *this};
    if (world_.scenes().switch_count() != seen_switches_) {
        seen_switches_ = world_.scenes().switch_count();
        stats_.screens.push_back(scene->name());  // the engine logs "scene: <name>"
        current_ = nullptr;
        // There is no break: if several players claim the scene the one added last wins, and if
        // none does the bot idles until the next switch.
        for (auto& p : players_) {
            if (p->plays(scene->name())) current_ = p.get();
        }
        // Reaching the end short of the goal (a level failed and the bot went
        // home) ends the run too, as a failure.
        if (!final_scene_.empty() && scene->name() == final_scene_) {
            done_ = true;
            // With 10 levels planned, 9 completed fails and 10 succeeds; a goal of 0 cannot fail
            // here.
            failed_ = stats_.levels_completed < stats_.levels_planned;
            return;
        }
        if (current_) current_->enter(ctx);
    }
    if (current_) current_->tick(ctx);
}

}  // namespace autoplay
