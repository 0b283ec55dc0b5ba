#pragma once
// The bot a run gets for the scene it starts at.

#include <memory>
#include <string>

#include "app/autoplay/autoplay.h"

namespace autoplay {

inline constexpr int kModeOneLevels = 10;
inline constexpr int kModeTwoLevels = 10;
// The new player's journey goes on into Mode 2 for its first level.
inline constexpr int kJourneyModeTwoLevels = 1;

// Started in the Mode 1 or Mode 2 scene: its ten levels through "Next", ending at
// "Main" (in Mode 2 the bot speeds the level-2 introduction up once).
// Started anywhere else: a new player's story through the menus (journey.h).
std::unique_ptr<Autoplay> make_bot(engine::World& world, const content::ContentPaths& paths,
                                   bool quiet, const std::string& start_scene);

}  // namespace autoplay
