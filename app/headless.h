#pragma once
// The headless run: the game on the virtual clock, one 1/60 s frame after the
// other as fast as the machine allows, until the bot is done, the game quits or
// the time limit passes.

#include <string>

#include "app/autoplay/autoplay.h"
#include "app/options.h"
#include "engine/prefs/prefs_store.h"
#include "engine/world.h"

// kExitDone only when the run reached its end (the bot's goal, or a quit) and
// its progress is on disk; kExitNotDone or kExitNotSaved otherwise (see
// run_end_status), with a line on stderr that says why.
int run_headless(engine::World& world, const RunOptions& options, autoplay::Autoplay* bot);

void print_summary(engine::World& world, const autoplay::Autoplay* bot, double wall_seconds);

// The summary's line for the pick-up levels the bot completed: they write the
// "UnlockLevel" keys the Mode 1 list reads, so each opens a Mode 1 level too.
// Empty when the bot completed none.
std::string pick_up_levels_shared(const autoplay::Autoplay& bot, engine::PrefsStore& prefs);

// Why a bot that stopped short gave up, for the run's last line: the stuck step
// it noted, or when it stopped.
std::string why_the_bot_gave_up(engine::World& world, const autoplay::Autoplay& bot);

// The end of any run: saves what is still unsaved; when that cannot be done,
// the run's last line, "progress NOT saved to PATH: reason". Empty when the
// progress is on disk (or there was nothing to save).
std::string save_progress_at_exit(engine::World& world);

// A run, headless or in a window, that reached its end but whose progress is
// not on disk ends with kExitNotSaved; any other status stands as it is.
int run_end_status(int status, const std::string& not_saved);
