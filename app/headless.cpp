/*
 * Plays a world without a window at a fixed step and closes off a run's end. The loop ticks the
 * bot, steps the world and feeds the optional sound recorder until the bot is done, a quit is
 * requested or game time reaches the limit. After it the order counts: the recording is closed,
 * progress is saved, the summary goes to stdout, the reasons go to stderr, and the exit status is
 * worked out last. The saving, summary and status functions take what they need from their
 * arguments, so windowed and kept-input runs end through them too.
 */
#include "app/headless.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "desktop/audio/audio_recorder.h"
#include "engine/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/printable.h"
#include "game/services/saved_keys.h"

namespace {

// Game seconds for each step. The step is the same on a fast and a slow machine, so a limit of 60
// s means about 3600 steps.
constexpr double kFrame = 1.0 / 60.0;

// Null when the file cannot be opened; the reason is already on stderr then, and the caller only
// picks the exit status.
std::unique_ptr<desktop::AudioRecorder> open_recorder(const std::string& path) {
    std::string error;
    auto recorder = desktop::AudioRecorder::open(path, error);
    if (!recorder) std::fprintf(stderr, "busgame: --audio-out: %s\n", error.c_str());
    return recorder;
}

// The success line is logged only after close() has returned true. A failed close is told on
// stderr and leaves the run's exit status as it was.
void finish_recording(desktop::AudioRecorder& recorder, const std::string& path) {
    std::string error;
    if (recorder.close(error)) {
        engine::log_line("sound recorded to " + path);
    } else {
        std::fprintf(stderr, "busgame: the sound recorded to %s is not whole: %s\n", path.c_str(),
                     error.c_str());
    }
}

}  // namespace

// The first scene must be loaded before this is called, as run_game does. `bot` may be null, and
// then only a quit or the time limit ends the loop.
int run_headless(engine::World& world, const RunOptions& options, autoplay::Autoplay* bot) {
    // Nobody draws a headless run: visual-only work skips itself, and the game
    // plays exactly as it would in a window.
    world.set_presents(false);
    // Nobody hears one either, unless the mix is asked for in a file: then it is
    // rendered on the virtual clock, frame by frame.
    std::unique_ptr<desktop::AudioRecorder> recorder;
    // The assignment sits inside the condition: a recorder is opened only when a path was given,
    // and a failure ends the run here, before any frame is played.
    if (!options.audio_out.empty() && !(recorder = open_recorder(options.audio_out))) {
        return kExitUsage;
    }
    const auto start = std::chrono::steady_clock::now();
    bool reached_end = false;
    // Tested before each frame, so the last step may carry game time past the limit by less than
    // one frame.
    while (world.time().unscaled_time() < options.max_game_seconds) {
        // The bot acts ahead of the step, on the state the previous step left. Once it is done the
        // loop ends without another step.
        if (bot) bot->tick();
        if (bot && bot->done()) {
            // Done does not mean succeeded: a bot that gave up is done as well, and leaves this
            // false.
            reached_end = bot->succeeded();
            break;
        }
        world.step(kFrame);
        if (recorder) recorder->after_step(world);
        if (world.app().quit_requested()) {
            // A quit counts as the run's end even when the bot still had levels planned.
            reached_end = true;
            break;
        }
    }
    if (recorder) finish_recording(*recorder, options.audio_out);
    // Without a bot nobody plays: the time limit is the run's natural end.
    if (!bot) reached_end = true;
    // Saved before the wall time is read, so the summary's wall time includes the save.
    const std::string not_saved = save_progress_at_exit(world);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    print_summary(world, bot, wall.count());
    // stdout and stderr are separate streams; without the flush the reasons below could show up
    // ahead of the summary.
    std::fflush(stdout);
    if (!reached_end) {
        // Only a run with a bot gets here, as one without was set to its end above. Either the bot
        // stopped by itself, or it was still busy when the time ran out.
        if (bot && bot->done()) {
            std::fprintf(stderr, "busgame: %s\n", why_the_bot_gave_up(world, *bot).c_str());
        } else {
            std::fprintf(stderr,
                         "busgame: the run did not reach its end within %.0f s of game time\n",
                         options.max_game_seconds);
        }
    }
    if (!not_saved.empty()) std::fprintf(stderr, "%s\n", not_saved.c_str());
    return run_end_status(reached_end ? kExitDone : kExitNotDone, not_saved);
}

// Only kExitDone is lowered. A run that ended with kExitNotDone and also failed to save keeps
// kExitNotDone, so the first failure is the one the status tells.
int run_end_status(int status, const std::string& not_saved) {
    return status == kExitDone && !not_saved.empty() ? kExitNotSaved : status;
}

std::string why_the_bot_gave_up(engine::World& world, const autoplay::Autoplay& bot) {
    const auto& story = bot.stats().story;
    // Read from the end, so the latest stuck line wins over earlier ones the bot got past.
    // substr(5) drops the "bot: " in front: "bot: stuck at a gate" becomes "stuck at a gate".
    for (auto it = story.rbegin(); it != story.rend(); ++it) {
        if (it->starts_with("bot: stuck")) return it->substr(5);
    }
    char when[64];
    std::snprintf(when, sizeof when, "%.1f", world.time().unscaled_time());
    return "the bot gave up at " + std::string(when) + " s of game time on " +
           world.scenes().active_name();
}

std::string save_progress_at_exit(engine::World& world) {
    engine::PrefsStore& prefs = world.prefs();
    if (prefs.save_now()) return {};
    return "progress NOT saved to " + engine::printable_path(prefs.path()) + ": " +
           prefs.unsaved_reason();
}

std::string pick_up_levels_shared(const autoplay::Autoplay& bot, engine::PrefsStore& prefs) {
    const std::string done = "level complete: Pick-up level ";
    std::string levels, opened;
    for (const std::string& line : bot.stats().story) {
        if (!line.starts_with(done)) continue;
        // atoi stops at the first character that is no digit and gives 0 when there is none; the
        // next line drops such a story line.
        const int n = std::atoi(line.c_str() + done.size());  // counted from 1
        if (n < 1) continue;
        levels += (levels.empty() ? "" : " ") + std::to_string(n);
        // Pick-up level n writes "UnlockLevel" + (n - 1), which opens the Mode 1
        // list's level n + 1 (a list of ten has none after the last).
        if (n < 10 && SavedKeys::UnlockLevel(n - 1).get(prefs) == SavedValues::Unlocked)
            opened += (opened.empty() ? "" : " ") + std::to_string(n + 1);
    }
    if (levels.empty()) return {};
    return "Pick-up levels completed: " + levels +
           "; their UnlockLevel keys, shared with the Mode 1 list, open its levels: " +
           (opened.empty() ? std::string("none") : opened);
}

void print_summary(engine::World& world, const autoplay::Autoplay* bot, double wall_seconds) {
    engine::PrefsStore& prefs = world.prefs();
    // Takes the function that makes a key, so one loop serves all four key families. It lists the
    // raw key numbers, counted from 0: Pick-up level 1 shows up here as 0.
    const auto unlocked_by = [&](SavedKey<int> (*key)(int)) {
        std::string list;
        for (int n = 0; n < 10; ++n) {
            if (key(n).get(prefs) == SavedValues::Unlocked) {
                list += (list.empty() ? "" : " ") + std::to_string(n);
            }
        }
        return list.empty() ? std::string("none") : list;
    };
    const std::string unlocked = unlocked_by(&SavedKeys::UnlockLevel);
    const std::string unlocked_m2 = unlocked_by(&SavedKeys::UnlockLevelM2);
    const std::string unlocked_m3 = unlocked_by(&SavedKeys::UnlockLevelM3);
    // The five Gameplay levels' keys; the ones above 4 stay unset.
    const std::string school_bus = unlocked_by(&SavedKeys::UnlockLevelMD);
    const double game = world.time().unscaled_time();
    std::printf("summary:\n");
    if (bot) {
        const autoplay::Stats& st = bot->stats();
        std::printf("  levels completed: %d of %d planned; screens visited: %zu\n",
                    st.levels_completed, st.levels_planned, st.screens.size());
        if (st.levels_failed > 0) std::printf("  levels failed: %d\n", st.levels_failed);
    }
    std::printf("  balances: cash %d, diamonds %d, purple %d\n", SavedKeys::TotalCash.get(prefs),
                SavedKeys::TotalCash_Diomnd.get(prefs), SavedKeys::TotalCash_Purple.get(prefs));
    std::printf("  Mode 1 progress: %d %%; levels completed (UnlockLevel keys): %s\n",
                SavedKeys::Total_Mode_Complt_M2.get(prefs), unlocked.c_str());
    std::printf("  Mode 2 progress: %d %%; levels completed (UnlockLevelM2 keys): %s\n",
                SavedKeys::Total_Mode_Complt_M10.get(prefs), unlocked_m2.c_str());
    std::printf("  Mode 3 progress: %d %%; levels completed (UnlockLevelM3 keys): %s\n",
                SavedKeys::Total_Mode_Complt_M13.get(prefs), unlocked_m3.c_str());
    std::printf("  School bus levels completed (UnlockLevelMD keys): %s\n", school_bus.c_str());
    if (bot) {
        const std::string shared = pick_up_levels_shared(*bot, prefs);
        if (!shared.empty()) std::printf("  %s\n", shared.c_str());
    }
    // The last figure is game seconds for each real second: 600 s played in 2 s prints 300x. A
    // wall time of 0 prints 0x, which avoids the division.
    std::printf("  game time %.1f s, wall time %.2f s, %.0fx real time\n", game, wall_seconds,
                wall_seconds > 0 ? game / wall_seconds : 0.0);
}
