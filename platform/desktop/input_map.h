#pragma once
// The driving controls of the window and the names under which they reach the
// game: engine::Input axes and buttons that the game and vehicle layers read.
//
//   axis   "Vertical"        -1..1: 1 full throttle, -1 full brake / reverse
//   axis   "Horizontal"      -1..1: -1 full left, 1 full right
//   button "Brake"           held while braking
//   button "Horn"            held while the horn sounds
//   button "Lights"          press to switch the lights
//   button "Camera"          press for the next camera view
//   button "IndicatorLeft"   press for the left indicator
//   button "IndicatorRight"  press for the right indicator
//   button "Pause"           press to pause
//   button "Skip"            press to skip (speed up) an introduction
//   button "Back"            press for the screen's way back
//
//   control          keyboard            gamepad (SDL game controller)
//   throttle         Up, W               right trigger, left stick up, d-pad up
//   brake / reverse  Down, S             left trigger, left stick down, d-pad down
//   steer            Left / Right, A / D left stick x, d-pad left / right
//   Brake            Space               B
//   Horn             H                   A
//   Lights           L                   X
//   Camera           C                   Y
//   IndicatorLeft    Q                   left shoulder
//   IndicatorRight   E                   right shoulder
//   Pause            Escape              Start
//   Skip             Enter               Back
//   Back             Escape              B
//
// Keyboard axes move toward their keys at kAxisSpeed per second and fall back to 0
// at the same speed, as a stick would, and jump to 0 when the opposite key is
// pressed; a gamepad's stick is used as it stands. Keyboard and gamepad add up,
// within -1..1. Buttons are held while any key or gamepad button of theirs is.

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string_view>

namespace engine {
class Input;
}

namespace desktop {

namespace input_names {
inline constexpr std::string_view kVertical = "Vertical";
inline constexpr std::string_view kHorizontal = "Horizontal";
inline constexpr std::string_view kBrake = "Brake";
inline constexpr std::string_view kHorn = "Horn";
inline constexpr std::string_view kLights = "Lights";
inline constexpr std::string_view kCamera = "Camera";
inline constexpr std::string_view kIndicatorLeft = "IndicatorLeft";
inline constexpr std::string_view kIndicatorRight = "IndicatorRight";
inline constexpr std::string_view kPause = "Pause";
inline constexpr std::string_view kSkip = "Skip";
inline constexpr std::string_view kBack = "Back";
}  // namespace input_names

enum class Control : std::uint8_t {
    Throttle,
    Reverse,
    SteerLeft,
    SteerRight,
    Brake,
    Horn,
    Lights,
    Camera,
    IndicatorLeft,
    IndicatorRight,
    Pause,
    Skip,
    Back,
};
inline constexpr std::size_t kControlCount = 13;

struct KeyBinding {
    std::int32_t key;  // SDL_Keycode
    Control control;
};
std::span<const KeyBinding> key_bindings();

// A gamepad as the map reads it, after the dead zone.
struct PadState {
    float steer = 0;     // -1..1
    float throttle = 0;  // 0..1
    float brake = 0;     // 0..1
    std::array<bool, kControlCount> held{};
};

class InputMap {
public:
    static constexpr float kAxisSpeed = 3.0f;

    // Keys without a binding are ignored.
    void set_key(std::int32_t key, bool down);
    // Lets go of every key (the window lost focus and will not hear the key-ups).
    void release_keys() { keys_.clear(); }
    void set_pad(const PadState& pad) { pad_ = pad; }

    bool held(Control control) const;
    // Moves the keyboard axes on by `dt` seconds and writes every name to `input`.
    void write(engine::Input& input, float dt);
    float vertical() const;
    float horizontal() const;

private:
    std::set<std::int32_t> keys_;
    PadState pad_;
    float key_vertical_ = 0;
    float key_horizontal_ = 0;
};

// A stick value with the dead zone cut out and the rest stretched back to -1..1.
float apply_dead_zone(float value, float dead_zone = 0.15f);

}  // namespace desktop
