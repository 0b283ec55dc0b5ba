#pragma once
// The autoplay bot: plays the game as a player would, through the same buttons
// (found by their objects' names) and, in levels, through the vehicle controller's
// inputs (the autopilot drives the level's route). One ScenePlayer per kind of
// screen knows what a player does there; the bot picks the one for the active
// scene every frame and follows a journey (which levels to play, then stop).

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/journey.h"
#include "content/content_paths.h"
#include "engine/world.h"

namespace autoplay {

class Autoplay;

// What a scene player may do and record.
struct Context {
    engine::World& world;
    Autoplay& bot;
    // Presses the clickable button on the object named `name`; false (and a log
    // line) if there is none on screen.
    bool press(const std::string& name);
    bool visible(const std::string& object_name) const;
};

class ScenePlayer {
public:
    virtual ~ScenePlayer() = default;
    virtual bool plays(const std::string& scene_name) const = 0;
    // The scene just became active.
    virtual void enter(Context& /*ctx*/) {}
    virtual void tick(Context& ctx) = 0;
};

struct Stats {
    int levels_completed = 0;
    int levels_failed = 0;
    int levels_planned = 0;
    std::vector<std::string> screens;
    std::vector<std::string> story;  // every line the bot noted, printed or not
};

class Autoplay {
public:
    Autoplay(engine::World& world, content::ContentPaths paths, bool quiet);
    ~Autoplay();

    void add_player(std::unique_ptr<ScenePlayer> player);
    // The story the bot follows over the whole run (a new player's), if any.
    Journey& start_journey(int mode1_levels, int mode2_levels = 0, int mode3_levels = 0);
    Journey& start_journey(Journey journey);
    // Called before every frame.
    void tick();

    // The journey: the bot is done once it reached `final_scene`; it succeeded if
    // it had completed at least `levels` levels by then.
    void set_goal(int levels, std::string final_scene);
    bool done() const { return done_; }
    // The run ended: reached what it set out to do, or gave up (stuck).
    void finish() { done_ = true; }
    void give_up() {
        done_ = true;
        failed_ = true;
    }
    bool succeeded() const { return done_ && !failed_; }

    void note(const std::string& line);  // one line of the run's story
    void level_completed(const std::string& what);
    void level_failed(const std::string& what);
    Stats& stats() { return stats_; }
    const Stats& stats() const { return stats_; }
    const content::ContentPaths& paths() const { return paths_; }
    bool quiet() const { return quiet_; }

private:
    engine::World& world_;
    content::ContentPaths paths_;
    bool quiet_;
    std::vector<std::unique_ptr<ScenePlayer>> players_;
    std::unique_ptr<Journey> journey_;
    ScenePlayer* current_ = nullptr;
    std::uint64_t seen_switches_ = 0;
    Stats stats_;
    std::string final_scene_;
    bool done_ = false;
    bool failed_ = false;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    int game_events_ = 0;  // the game's story joins the bot's
};

}  // namespace autoplay
