#pragma once
// The bus campaign's three level lists are rows of the game's one level list
// (game/common/level_list.h), which the second campaign's lists share.

#include "game/common/level_list.h"

using BusLevelList = kit::LevelList;
