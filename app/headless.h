#pragma once
// The headless run: the game on the virtual clock, one 1/60 s frame after the
// other as fast as the machine allows, until the bot is done, the game quits or
// the time limit passes.

#include "app/autoplay/autoplay.h"
#include "app/options.h"
#include "engine/world.h"

// Exit status 0 only when the run reached its end (the bot's goal, or a quit).
int run_headless(engine::World& world, const RunOptions& options, autoplay::Autoplay* bot);

void print_summary(engine::World& world, const autoplay::Autoplay* bot, double wall_seconds);
