#pragma once
// The driving controls of the window: keys and gamepad inputs turned into the
// engine::Input axes and buttons that the game reads, by the names of a binding
// table the program hands the window (InputBindings). The window itself knows no
// control of the game; with an empty table the keys only work the window (F3, F11).
//
//   axis    the sum of its keys (ramped, see below) and of its gamepad axes and
//           buttons, kept within -1..1
//   button  held while any of its keys or gamepad buttons is
//
// Keyboard axes move toward their keys at kAxisSpeed per second and fall back to 0
// at kAxisReturnSpeed, as a stick let go springs back (a steering axis that
// lingered kept a vehicle turning after the key was up), and jump to 0 when the
// opposite key is pressed; a gamepad's stick is used as it stands, after the dead zone.
// Key names are SDL's ("Up", "W", "Space", "Escape"); a name SDL does not know is
// reported once in the log and left out.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Input;
}

namespace desktop {

enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
inline constexpr std::size_t kPadButtonCount = 14;

// Sticks -1..1 (y down, as SDL has them), triggers 0..1.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr std::size_t kPadAxisCount = 6;

// Which half of a stick's travel a binding reads: a stick's push up can throttle
// while its push down is bound elsewhere, or to nothing.
enum class PadSide : std::uint8_t { Both, Positive, Negative };

struct AxisBinding {
    struct PadPart {
        PadAxis axis;
        float scale = 1;               // -1 turns a stick's y up
        PadSide side = PadSide::Both;  // read before the scale
    };
    std::string name;
    std::vector<std::string> positive_keys;
    std::vector<std::string> negative_keys;
    std::vector<PadPart> pad_axes;
    std::vector<PadButton> positive_buttons;
    std::vector<PadButton> negative_buttons;
};

struct ButtonBinding {
    std::string name;
    std::vector<std::string> keys;
    std::vector<PadButton> pad_buttons;
};

struct InputBindings {
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;
};

// The gamepads as the map reads them: every pad's inputs added up, sticks after
// the dead zone.
struct PadState {
    std::array<float, kPadAxisCount> axes{};
    std::array<bool, kPadButtonCount> buttons{};

    float& axis(PadAxis a) { return axes[static_cast<std::size_t>(a)]; }
    bool& button(PadButton b) { return buttons[static_cast<std::size_t>(b)]; }
    float axis(PadAxis a) const { return axes[static_cast<std::size_t>(a)]; }
    bool button(PadButton b) const { return buttons[static_cast<std::size_t>(b)]; }
};

class InputMap {
public:
    static constexpr float kAxisSpeed = 3.0f;
    static constexpr float kAxisReturnSpeed = 10.0f;

    InputMap() = default;
    explicit InputMap(const InputBindings& bindings);

    // Keys without a binding are ignored.
    void set_key(std::int32_t key, bool down);
    // Lets go of every key (the window lost focus and will not hear the key-ups).
    void release_keys() { keys_.clear(); }
    void set_pad(const PadState& pad) { pad_ = pad; }

    // Moves the keyboard axes on by `dt` seconds and writes every name to `input`.
    void write(engine::Input& input, float dt);

private:
    struct Axis {
        std::string name;
        std::vector<std::int32_t> positive, negative;
        std::vector<AxisBinding::PadPart> pad_axes;
        std::vector<PadButton> positive_buttons, negative_buttons;
        float keys = 0;  // the ramped keyboard part
    };
    struct Button {
        std::string name;
        std::vector<std::int32_t> keys;
        std::vector<PadButton> pad_buttons;
    };
    bool any_held(const std::vector<std::int32_t>& keys) const;

    std::vector<Axis> axes_;
    std::vector<Button> buttons_;
    std::set<std::int32_t> bound_;
    std::set<std::int32_t> keys_;
    PadState pad_;
};

// A stick value with the dead zone cut out and the rest stretched back to -1..1.
float apply_dead_zone(float value, float dead_zone = 0.15f);

}  // namespace desktop
