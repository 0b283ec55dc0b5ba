#pragma once
// A run whose input goes the window's way (desktop/input_tap.h), headless or in
// the window: the chaos player's (--autoplay=chaos), a person's or the chaos
// player's kept in a replay file (--record), or a replay file's (--replay).
// Each ends with its story's line (replay/story.h), so two runs can be told to
// play the same; a chaos run that found a fault ends with the fault, where and
// after what, and a replay file of the run.

#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/chaos_player.h"
#include "app/options.h"
#include "app/replay/input_recorder.h"
#include "app/replay/story.h"
#include "desktop/input_tap.h"
#include "engine/world.h"

class InputRun {
public:
    // `save`: the save file's text the run started from, if any.
    InputRun(const RunOptions& options, const std::string& start_scene,
             std::optional<std::string> save);
    // Plays a replay file.
    explicit InputRun(replay::ReplayFile file);

    // What the window or the headless run hands the input to.
    std::shared_ptr<desktop::InputTap> tap() const { return tap_; }
    engine::Vec2 window() const { return window_; }
    // Before every frame's step.
    void frame(engine::World& world) { story_.frame(world); }
    // The chaos player found a fault, or the replay played its last frame.
    bool over() const;

    // Once the run has stopped: prints the story (and a fault with its replay),
    // writes the --record file. The run's exit status, `status` unless a fault
    // or a file that cannot be written changes it.
    int finish(engine::World& world, int status);

private:
    std::string write_fault_replay() const;

    RunOptions options_;
    engine::Vec2 window_{1280, 720};
    std::shared_ptr<autoplay::ChaosPlayer> chaos_;
    std::shared_ptr<replay::ReplayPlayer> replay_;
    std::shared_ptr<replay::InputRecorder> recorder_;
    std::shared_ptr<desktop::InputTap> tap_;
    replay::Story story_;
};

// The replay's save where the replay keeps it: the save file's text is written
// to `path`, which must not exist yet. Empty on success, else why not.
std::string place_replay_save(const replay::ReplayFile& file, const std::string& path);

// The save file's text at `path` on one line, for a replay's header; none when
// there is no readable save there.
std::optional<std::string> save_for_replay(const std::string& path);

// The headless run of an InputRun: 1/60 s frames on the virtual clock until the
// run is over, the game quits or the time limit passes.
int run_headless_input(engine::World& world, const RunOptions& options, InputRun& run);
