/*
 * Holds the clip names as compile-time strings, which serve as the keys between the two sides of
 * the sound code. Recipes are registered in the library under these constants, and clips are later
 * looked up by the same text. Using the constant on both sides keeps a misspelt name a compile
 * error instead of a failed lookup at run time.
 */
#pragma once
// Every clip name the game's scenes play, one constant each: the builders name
// their clips by these, and the sound library (sounds.h) has one recipe for each.

#include <array>
#include <string_view>

namespace content::sound {

// The bus.
inline constexpr std::string_view kEngine = "engine";
inline constexpr std::string_view kEngineStart = "engine start";
inline constexpr std::string_view kHorn = "horn";
inline constexpr std::string_view kAirBrake = "air brake";
inline constexpr std::string_view kDoorOpen = "door open";
inline constexpr std::string_view kDoorClose = "door close";
inline constexpr std::string_view kIndicatorTick = "indicator tick";
inline constexpr std::string_view kReverseBeep = "reverse beep";
inline constexpr std::string_view kTyres = "tyres";
inline constexpr std::string_view kKerbBump = "kerb bump";
// The street.
inline constexpr std::string_view kCarEngine = "car engine";
inline constexpr std::string_view kCityAmbience = "city ambience";
inline constexpr std::string_view kCountryAmbience = "country ambience";
inline constexpr std::string_view kFootsteps = "footsteps";
inline constexpr std::string_view kVoices = "voices";
inline constexpr std::string_view kBarrier = "barrier";
inline constexpr std::string_view kPedestrianBeep = "pedestrian beep";
// The interface.
inline constexpr std::string_view kClick = "click";
inline constexpr std::string_view kBeep = "beep";
inline constexpr std::string_view kSwoosh = "swoosh";
// Music.
inline constexpr std::string_view kMenu = "menu";
// Not another spelling of the menu key: it is registered separately, with the same song.
inline constexpr std::string_view kMenuSound = "menuSound";
inline constexpr std::string_view kGame = "game";
inline constexpr std::string_view kGame1 = "game1";
inline constexpr std::string_view kMusic = "music";
inline constexpr std::string_view kTheme = "theme";
inline constexpr std::string_view kChime = "chime";

// The list is kept by hand and its size is deduced from the entries. A constant added above does
// not appear here by itself, and it also needs a recipe registered in one of the groups.
inline constexpr std::array kAllClips{
    kEngine,
    kEngineStart,
    kHorn,
    kAirBrake,
    kDoorOpen,
    kDoorClose,
    kIndicatorTick,
    kReverseBeep,
    kTyres,
    kKerbBump,
    kCarEngine,
    kCityAmbience,
    kCountryAmbience,
    kFootsteps,
    kVoices,
    kBarrier,
    kPedestrianBeep,
    kClick,
    kBeep,
    kSwoosh,
    kMenu,
    kMenuSound,
    kGame,
    kGame1,
    kMusic,
    kTheme,
    kChime,
};

}  // namespace content::sound
