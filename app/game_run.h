#pragma once
// A whole run of busgame as its command line asks (options.h): opens the save,
// loads the first scene or --scene, and plays in the window or headless, with a
// bot, the chaos player or a replay. Its exit status (options.h).

#include "app/options.h"

int run_game(RunOptions options);
