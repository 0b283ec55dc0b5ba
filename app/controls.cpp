/*
 * Holds the tables of gamepad inputs and rebindable actions, and turns a player's bindings into
 * the lookup table the window uses. Bindings are matched to actions by index, and pad inputs by
 * name. input_bindings walks both lists together: button actions each become an entry of their
 * own, while actions that read the same axis are merged into one entry with a positive and a
 * negative side. The last function decides from the live level whether keys go to the bus.
 */
#include "app/controls.h"

#include <algorithm>
#include <string>

#include "content/controls.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/common/level_events.h"
#include "game/common/player_gate.h"
#include "vehicle/player_input.h"

namespace {

using desktop::PadAxis;
using desktop::PadButton;
using desktop::PadSide;

// The axis and side are only fillers here; is_axis is false, so users of the table must read the
// button alone.
PadInput button_input(std::string_view name, std::string_view shown, PadButton b) {
    return {name, shown, false, b, PadAxis::LeftX, PadSide::Both};
}

// PadButton::A is a filler; is_axis must be checked before the button is read, or each stick
// direction would pass for A.
PadInput axis_input(std::string_view name, std::string_view shown, PadAxis a, PadSide side) {
    return {name, shown, true, PadButton::A, a, side};
}

// A pad input's part of the action's axis: pushing it moves the axis toward the
// action's own end (up for AxisUp, down for AxisDown), whichever way the stick's
// half runs.
desktop::AxisBinding::PadPart axis_part(const PadInput& p, ControlAction::Reads reads) {
    const float toward = reads == ControlAction::Reads::AxisUp ? 1.0f : -1.0f;
    const float pushed = p.side == PadSide::Negative ? -1.0f : 1.0f;
    // The two signs multiply. LeftStickUp is the negative half, so for AxisUp it gives 1 * -1 =
    // -1, and LeftStickDown for AxisDown gives -1 * 1 = -1: both halves of the stick keep one
    // sign. LeftTrigger on the brake gives -1 * 1 = -1, RightTrigger on the throttle 1 * 1 = 1.
    return {p.axis, toward * pushed, p.side};
}

// Finds the axis or appends an empty one. The reference is good only until the next axis is
// appended, since that can move the vector's elements.
desktop::AxisBinding& axis_named(desktop::InputBindings& b, std::string_view name) {
    for (desktop::AxisBinding& a : b.axes) {
        if (a.name == name) return a;
    }
    b.axes.push_back({std::string(name), {}, {}, {}, {}, {}});
    return b.axes.back();
}

void add_axis_side(desktop::InputBindings& out, const ControlAction& a, const ActionBinding& b) {
    desktop::AxisBinding& axis = axis_named(out, a.input);
    const bool up = a.reads == ControlAction::Reads::AxisUp;
    auto& keys = up ? axis.positive_keys : axis.negative_keys;
    auto& buttons = up ? axis.positive_buttons : axis.negative_buttons;
    // Appended, not assigned: the entry may already hold the other direction's inputs, or those of
    // another action on this side.
    keys.insert(keys.end(), b.keys.begin(), b.keys.end());
    for (const std::string& name : b.pad) {
        const PadInput* p = find_pad_input(name);
        // A name that is not in the table is skipped, and the action's other inputs still count.
        if (!p) continue;
        if (p->is_axis) {
            // Both directions share this one list because the part carries its own sign; buttons
            // have none and are sorted by side instead.
            axis.pad_axes.push_back(axis_part(*p, a.reads));
        } else {
            buttons.push_back(p->button);
        }
    }
}

void add_button(desktop::InputBindings& out, const ControlAction& a, const ActionBinding& b) {
    desktop::ButtonBinding button{std::string(a.input), b.keys, {}};
    for (const std::string& name : b.pad) {
        // A stick or trigger held as a button is a later wish; the screen binds
        // only buttons to these actions.
        if (const PadInput* p = find_pad_input(name); p && !p->is_axis)
            button.pad_buttons.push_back(p->button);
    }
    // Added even when no key or button is bound, so the input name is still in the table.
    out.buttons.push_back(std::move(button));
}

}  // namespace

const std::vector<PadInput>& pad_inputs() {
    // Built once on the first call and never changed, so pointers from find_pad_input stay valid
    // for the rest of the run. On the sticks, up and left are the negative halves.
    static const std::vector<PadInput> inputs{
        button_input("A", "A", PadButton::A),
        button_input("B", "B", PadButton::B),
        button_input("X", "X", PadButton::X),
        button_input("Y", "Y", PadButton::Y),
        button_input("Back", "Back", PadButton::Back),
        button_input("Start", "Start", PadButton::Start),
        button_input("LeftStick", "Left stick press", PadButton::LeftStick),
        button_input("RightStick", "Right stick press", PadButton::RightStick),
        button_input("LeftShoulder", "Left shoulder", PadButton::LeftShoulder),
        button_input("RightShoulder", "Right shoulder", PadButton::RightShoulder),
        button_input("DpadUp", "D-pad up", PadButton::DpadUp),
        button_input("DpadDown", "D-pad down", PadButton::DpadDown),
        button_input("DpadLeft", "D-pad left", PadButton::DpadLeft),
        button_input("DpadRight", "D-pad right", PadButton::DpadRight),
        axis_input("LeftStickLeft", "Left stick left", PadAxis::LeftX, PadSide::Negative),
        axis_input("LeftStickRight", "Left stick right", PadAxis::LeftX, PadSide::Positive),
        axis_input("LeftStickUp", "Left stick up", PadAxis::LeftY, PadSide::Negative),
        axis_input("LeftStickDown", "Left stick down", PadAxis::LeftY, PadSide::Positive),
        axis_input("RightStickLeft", "Right stick left", PadAxis::RightX, PadSide::Negative),
        axis_input("RightStickRight", "Right stick right", PadAxis::RightX, PadSide::Positive),
        axis_input("RightStickUp", "Right stick up", PadAxis::RightY, PadSide::Negative),
        axis_input("RightStickDown", "Right stick down", PadAxis::RightY, PadSide::Positive),
        axis_input("LeftTrigger", "Left trigger", PadAxis::LeftTrigger, PadSide::Positive),
        axis_input("RightTrigger", "Right trigger", PadAxis::RightTrigger, PadSide::Positive),
    };
    return inputs;
}

// The match is exact, including case; an unknown name gives null, which callers have to handle.
const PadInput* find_pad_input(std::string_view name) {
    for (const PadInput& p : pad_inputs()) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// A row's place in this list is its index in Bindings and its row on the Controls screen, so
// inserting or moving a row shifts which binding belongs to which action.
const std::vector<ControlAction>& control_actions() {
    namespace c = content::controls;
    using Player = vehicle::PlayerInput;
    using R = ControlAction::Reads;
    // Values in each row: id, label, input name, how it is read, whether it is for menus, default
    // keys, default pad inputs. Throttle and Brake name the same input with opposite directions,
    // as do the two steering rows, which is what merges each pair into one axis.
    static const std::vector<ControlAction> actions{
        {"Throttle",
         "Throttle",
         Player::kThrottleAxis,
         R::AxisUp,
         false,
         {"Up", "W"},
         {"RightTrigger", "LeftStickUp", "DpadUp"}},
        {"Brake",
         "Brake / reverse",
         Player::kThrottleAxis,
         R::AxisDown,
         false,
         {"Down", "S"},
         {"LeftTrigger", "LeftStickDown", "DpadDown"}},
        {"SteerLeft",
         "Steer left",
         Player::kSteeringAxis,
         R::AxisDown,
         false,
         {"Left", "A"},
         {"LeftStickLeft", "DpadLeft"}},
        {"SteerRight",
         "Steer right",
         Player::kSteeringAxis,
         R::AxisUp,
         false,
         {"Right", "D"},
         {"LeftStickRight", "DpadRight"}},
        {"Handbrake", "Handbrake", Player::kBrakeButton, R::Button, false, {"Space"}, {"B"}},
        {"Horn", "Horn", c::kHorn, R::Button, false, {"H"}, {"A"}},
        {"Lights", "Lights", c::kLights, R::Button, false, {"L"}, {"X"}},
        {"Camera", "Camera view", c::kCamera, R::Button, false, {"C"}, {"Y"}},
        {"IndicatorLeft",
         "Left indicator",
         c::kIndicatorLeft,
         R::Button,
         false,
         {"Q"},
         {"LeftShoulder"}},
        {"IndicatorRight",
         "Right indicator",
         c::kIndicatorRight,
         R::Button,
         false,
         {"E"},
         {"RightShoulder"}},
        {"Pause", "Pause", c::kPause, R::Button, false, {"Escape"}, {"Start"}},
        {"Skip", "Skip", c::kSkip, R::Button, false, {"Return"}, {"Back"}},
        // In menus B has nothing to brake; in a level the way back is Pause's keys.
        {"Back", "Back (menus)", c::kBack, R::Button, true, {"Escape"}, {"B"}},
    };
    return actions;
}

// Gives an index, not a pointer, because the same number also selects the action's entry in
// Bindings.
std::optional<std::size_t> find_action(std::string_view id) {
    const auto& all = control_actions();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].id == id) return i;
    }
    return std::nullopt;
}

ActionBinding default_binding(std::size_t action) {
    // An index past the table throws std::out_of_range.
    const ControlAction& a = control_actions().at(action);
    return {{a.keys.begin(), a.keys.end()}, {a.pad.begin(), a.pad.end()}};
}

Bindings default_bindings() {
    Bindings b;
    for (std::size_t i = 0; i < control_actions().size(); ++i) b.push_back(default_binding(i));
    return b;
}

desktop::InputBindings input_bindings(const Bindings& bindings) {
    desktop::InputBindings out;
    const auto& actions = control_actions();
    // Stops at the shorter list: with too few bindings the last actions get no entry at all, and
    // surplus bindings are ignored.
    for (std::size_t i = 0; i < actions.size() && i < bindings.size(); ++i) {
        if (actions[i].reads == ControlAction::Reads::Button) {
            add_button(out, actions[i], bindings[i]);
        } else {
            add_axis_side(out, actions[i], bindings[i]);
        }
    }
    return out;
}

desktop::InputBindings game_controls() {
    return input_bindings(default_bindings());
}

bool actions_clash(std::size_t a, std::size_t b) {
    const auto& actions = control_actions();
    // An action never clashes with itself. Pause and Back can both hold Escape because their menus
    // flags differ; Pause and Horn have equal flags and may not share a key.
    return a != b && actions.at(a).menus == actions.at(b).menus;
}

std::string key_hint(const Bindings& bindings, std::string_view action_id) {
    const auto i = find_action(action_id);
    // An unknown action, or a list too short to reach it, gives the same empty hint as an action
    // without keys.
    if (!i || *i >= bindings.size()) return {};
    std::string out;
    for (const std::string& key : bindings[*i].keys) {
        if (!out.empty()) out += " / ";
        // Only the shown text changes; the binding keeps its key name. Keys "Return" and "W" give
        // "Enter / W".
        out += key == "Return" ? "Enter" : key == "Escape" ? "Esc" : key;
    }
    return out;
}

bool keys_drive_the_bus(engine::World& world) {
    const engine::Object* controller = world.find_object("GameController");
    const kit::LevelEvents* level =
        controller ? controller->get_component<kit::LevelEvents>() : nullptr;
    // Without a GameController object or its level component there is no bus to drive, so the keys
    // work the focus.
    return level && level->is_active_and_enabled() && kit::player_has_bus(*level);
}
