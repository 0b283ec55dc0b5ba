#pragma once
// The names under which the game reads its controls (engine::Input buttons): the
// level HUD's shortcuts press their buttons by them, and the program binds keys
// and gamepad buttons to them (app/controls.h). The vehicle's own axes and brake
// are named by vehicle::PlayerInput.

#include <string_view>

namespace content::controls {

inline constexpr std::string_view kHorn = "Horn";
inline constexpr std::string_view kLights = "Lights";
inline constexpr std::string_view kCamera = "Camera";
inline constexpr std::string_view kIndicatorLeft = "IndicatorLeft";
inline constexpr std::string_view kIndicatorRight = "IndicatorRight";
inline constexpr std::string_view kPause = "Pause";
inline constexpr std::string_view kSkip = "Skip";  // speeds up an introduction
inline constexpr std::string_view kBack = "Back";  // a menu screen's way back

// The button of the Settings and pause panels that opens the keys' and the
// graphics' settings. The game leaves it unbound: those settings are the
// desktop's (app/controls_screen/), which binds it where a window runs.
inline constexpr std::string_view kControlsButton = "Controls";

}  // namespace content::controls
