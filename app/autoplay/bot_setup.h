#pragma once
// The bot a run gets for the scene it starts at.

#include <cstdint>
#include <memory>
#include <string>

#include "app/autoplay/autoplay.h"

namespace autoplay {

inline constexpr int kModeOneLevels = 10;
inline constexpr int kModeTwoLevels = 10;
// The new player's journey goes on into Mode 2 for its first level.
inline constexpr int kJourneyModeTwoLevels = 1;
inline constexpr int kModeThreeLevels = 10;
// And into Mode 3 for its first level, which ends in the second campaign's menu.
inline constexpr int kJourneyModeThreeLevels = 1;
inline constexpr int kGameplayLevelCount = 5;
inline constexpr int kTerrainLevelCount = 10;

// How the bot drives where the levels judge traffic rules; EveryLevel: by the
// rules, through every level of both campaigns from the first scene (journey.h);
// Person: by the keys and what the screen shows, by the rules (person_driver.h),
// and through the menus and panels by the keys' focus alone (key_hands.h).
enum class Driving { ByTheRules, Reckless, EveryLevel, Person };

// Started in the Mode 1 or Mode 2 scene: its ten levels through "Next", ending at
// "Main" (in Mode 2 the bot speeds the level-2 introduction up once).
// Started in the Mode 3 scene: by the rules, the ten levels through "Next",
// ending at "main menu"; reckless, the selected level, which fails, and home.
// Started in "MOde_Raxo": the five Gameplay levels through "Next", ending at
// "main menu"; in "SampleScene terrain" the ten pick-up levels likewise.
// Started anywhere else: a new player's story through the menus (journey.h), or
// with Driving::EveryLevel every level of both campaigns from their lists.
std::unique_ptr<Autoplay> make_bot(engine::World& world, const content::ContentPaths& paths,
                                   bool quiet, const std::string& start_scene,
                                   Driving driving = Driving::ByTheRules, std::uint64_t seed = 1);

}  // namespace autoplay
