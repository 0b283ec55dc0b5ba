/*
 * Runs a game whose input passes through a tap (the chaos player, a recorder or a replay player)
 * and turns the outcome into printed lines, replay files and an exit status. The constructors
 * build the chain behind tap_; the loop, headless here or in a window, then calls frame() ahead of
 * each step and asks over() whether to stop, and finish() comes once at the end. Saves travel as
 * text: save_for_replay reads one before play begins, and place_replay_save writes it out again
 * before the replay's world opens it.
 */
#include "app/input_run.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/controls.h"
#include "app/headless.h"
#include "desktop/windowless_input.h"
#include "desktop_ads/ad_overlay.h"

namespace {

// The same step as run_headless takes, so both headless loops advance game time alike.
constexpr double kFrame = 1.0 / 60.0;

}  // namespace

InputRun::InputRun(const RunOptions& options, const std::string& start_scene,
                   std::optional<std::string> save)
    : options_(options) {
    if (options.chaos) {
        chaos_ = std::make_shared<autoplay::ChaosPlayer>(
            options.seed,
            options.content.empty() ? content::default_content_paths()
                                    : content::ContentPaths{options.content},
            options.quiet);
        // The chaos player alone is the tap for now; the recorder made below wraps it.
        tap_ = chaos_;
    }
    // A chaos run always keeps its input: a fault's replay is written from it.
    if (options.chaos || !options.record.empty()) {
        // The header holds what the run started from. The size belongs there because pointer
        // positions are kept in window pixels and mean nothing without it.
        replay::ReplayFile header;
        header.seed = options.seed;
        header.scene = start_scene;
        header.width = options.width;
        header.height = options.height;
        header.save = std::move(save);
        // The recorder is given the tap that was there before it and then takes its place. In a
        // chaos run that is the chaos player; in a person's run it is still null.
        recorder_ = std::make_shared<replay::InputRecorder>(std::move(header), tap_);
        tap_ = recorder_;
    }
    window_ = {static_cast<float>(options.width), static_cast<float>(options.height)};
}

InputRun::InputRun(replay::ReplayFile file) {
    // The size has to be read first: the next line moves the file into the player.
    window_ = {static_cast<float>(file.width), static_cast<float>(file.height)};
    replay_ = std::make_shared<replay::ReplayPlayer>(std::move(file));
    tap_ = replay_;
}

// A person's recorded run is never over by this test: it ends with a quit or a time limit.
bool InputRun::over() const {
    if (chaos_ && chaos_->fault()) return true;
    return replay_ && replay_->finished();
}

// Needs both chaos_ and recorder_; the constructor makes a recorder for every chaos run. Empty
// when no file could be written.
std::string InputRun::write_fault_replay() const {
    // A new file in the working folder, never over one that is there.
    const std::string base = "busgame-chaos-seed" + std::to_string(chaos_->seed());
    const std::string text = recorder_->file().text();
    for (int n = 1; n < 1000; ++n) {
        // Seed 7 tries busgame-chaos-seed7.replay, then busgame-chaos-seed7-2.replay, and so on up
        // to -999.
        std::string name = base + (n == 1 ? "" : "-" + std::to_string(n)) + ".replay";
        const std::string problem = replay::write_new_file(name, text);
        if (problem.empty()) return name;
        // Only a name already taken makes the next number worth a try. The test compares message
        // texts, so it relies on write_new_file answering with strerror's own words for EEXIST.
        if (problem != std::strerror(EEXIST)) return {};
    }
    return {};
}

// `status` is the run's result so far, and this can only turn it into kExitNotDone, never improve
// it.
int InputRun::finish(engine::World& world, int status) {
    std::printf("%s\n", story_.end(world).c_str());
    if (chaos_) {
        std::printf("chaos: %d actions, seed %llu\n", chaos_->actions_done(),
                    static_cast<unsigned long long>(chaos_->seed()));
    }
    if (recorder_ && !options_.record.empty()) {
        const std::string problem =
            replay::write_new_file(options_.record, recorder_->file().text());
        if (!problem.empty()) {
            std::fprintf(stderr, "busgame: the replay %s cannot be written: %s\n",
                         options_.record.c_str(), problem.c_str());
            // An earlier failure, such as kExitNotSaved, stays the one reported.
            if (status == kExitDone) status = kExitNotDone;
        }
    }
    if (chaos_ && chaos_->fault()) {
        std::fprintf(stderr,
                     "busgame: chaos seed %llu found a fault at %.2f s of game time on %s:\n"
                     "  %s\n  last actions:\n",
                     static_cast<unsigned long long>(chaos_->seed()), world.time().unscaled_time(),
                     world.scenes().active_name().c_str(), chaos_->fault()->c_str());
        for (const std::string& a : chaos_->last_actions())
            std::fprintf(stderr, "    %s\n", a.c_str());
        // With --record the run has its file name already, so no second file is made for the
        // fault.
        const std::string file = options_.record.empty() ? write_fault_replay() : options_.record;
        if (!file.empty()) {
            // The command repeats --headless so that the replay runs the way the fault was met.
            std::fprintf(stderr, "  replay: busgame --replay %s%s\n", file.c_str(),
                         options_.headless ? " --headless" : "");
        } else {
            std::fprintf(stderr, "  (no replay file could be written here)\n");
        }
        // A fault outranks whatever status came in, kExitNotSaved included.
        return kExitNotDone;
    }
    return status;
}

std::optional<std::string> save_for_replay(const std::string& path) {
    std::error_code ec;
    // A folder, a pipe or a path that cannot be looked at counts as no save; with the error code
    // the call does not throw.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const nlohmann::json j =
        nlohmann::json::parse(bytes.str(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    // Without an indent dump() puts in no line breaks, and a line break inside a string comes out
    // escaped, so the text fits on one line of the header.
    return j.dump();
}

std::string place_replay_save(const replay::ReplayFile& file, const std::string& path) {
    // A run that started without a save is replayed without one: nothing is written, and that
    // counts as success.
    if (!file.save) return {};
    return replay::write_new_file(path, *file.save + "\n");
}

int run_headless_input(engine::World& world, const RunOptions& options, InputRun& run) {
    world.set_presents(false);
    desktop::WindowlessInput input(game_controls(), run.tap(),
                                   {std::make_shared<desktop_ads::AdOverlay>()}, run.window(),
                                   keys_drive_the_bus);
    const auto start = std::chrono::steady_clock::now();
    // A replay plays its own frames, whatever the time limit.
    const bool replaying = !options.replay.empty();
    // A replay leaves this loop only through the break below.
    while (replaying || world.time().unscaled_time() < options.max_game_seconds) {
        // The order is fixed: the input's turn, then the story's look at the world, then the step.
        // The story has to see each frame before the step changes it.
        input.before_step(world, static_cast<float>(kFrame));
        run.frame(world);
        world.step(kFrame);
        input.after_step(world);
        // Tested after the step, so the frame in which the quit or the fault came up is played in
        // full.
        if (world.app().quit_requested() || run.over()) break;
    }
    // A chaos run that met no fault by its time limit, a person's run kept, or a
    // replay played through: each reached its end (a fault is finish()'s to tell).
    const std::string not_saved = save_progress_at_exit(world);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    print_summary(world, nullptr, wall.count());
    if (!not_saved.empty()) std::fprintf(stderr, "%s\n", not_saved.c_str());
    return run.finish(world, run_end_status(kExitDone, not_saved));
}
