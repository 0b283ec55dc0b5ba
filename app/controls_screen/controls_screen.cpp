/*
 * Keeps the settings being edited and a small state machine around capturing_, which decides what
 * the next press or input means. Names come in through press() and are tried against the page
 * shown; a slot's name starts a capture. Events come in through hear(), which cancels the capture,
 * leaves it waiting or ends it in bind(); tick() ends one that waited too long. bind() and reset()
 * edit the binding lists in place and also take inputs from clashing actions, so that an input
 * does not serve two of them. Edits are counted in changes_, by which a caller can tell that the
 * settings differ.
 */
#include "app/controls_screen/controls_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "desktop/render_quality.h"

namespace {

constexpr std::array<desktop::GraphicsQuality, 3> kQualities{desktop::GraphicsQuality::Low,
                                                             desktop::GraphicsQuality::Medium,
                                                             desktop::GraphicsQuality::High};

// The keys and the pad's A that press the focused control.
bool presses_focus(const std::string& key) {
    return key == "Return" || key == "Space" || key == "Keypad Enter";
}

// Makes the end of a size control's name: 1280 and 720 give "1280x720", so the control is
// "@graphics-size-1280x720".
std::string size_name(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// Returns a reference into the binding, so callers edit the stored list itself.
std::vector<std::string>& list_of(ActionBinding& b, bool pad) {
    return pad ? b.pad : b.keys;
}

// A button action holds pad buttons only: a stick or trigger swapped onto it
// would be dead there.
bool takes_pad_input(std::size_t action, const std::string& input, bool pad) {
    // Keyboard inputs pass unchecked, and so does anything offered to an action that reads an
    // axis. For a button action an unknown pad name is refused, as an axis is.
    if (!pad || control_actions()[action].reads != ControlAction::Reads::Button) return true;
    const PadInput* p = find_pad_input(input);
    return p && !p->is_axis;
}

std::string shown_input(const std::string& input, bool pad) {
    if (!pad) return input;
    const PadInput* p = find_pad_input(input);
    return p ? std::string(p->shown) : input;
}

}  // namespace

const std::vector<std::pair<int, int>>& ControlsScreen::window_sizes() {
    static const std::vector<std::pair<int, int>> sizes{
        {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
    return sizes;
}

ControlsScreen::ControlsScreen(Settings settings) : settings_(std::move(settings)) {}

// Drops any capture and old notice but keeps last_pad_, so a pad button held while the screen
// opens is not taken for a new press.
void ControlsScreen::open(Page page) {
    open_ = true;
    page_ = page;
    capturing_.reset();
    notice_.clear();
}

void ControlsScreen::close() {
    open_ = false;
    capturing_.reset();
    // Without this, a press still waiting to be swallowed would cost the player the first press
    // after reopening.
    swallow_press_ = false;
}

// Builds the prefix, the action's id, the device and the slot's index: pad slot 1 of an action
// with id "x" is "@controls-x-pad1". An action index out of range throws from at().
std::string ControlsScreen::slot_name(const Slot& slot) {
    return std::string(kControlPrefix) + std::string(control_actions().at(slot.action).id) +
           (slot.pad ? "-pad" : "-key") + std::to_string(slot.index);
}

std::string ControlsScreen::reset_name(std::size_t action) {
    return std::string(kControlPrefix) + std::string(control_actions().at(action).id) + "-reset";
}

bool ControlsScreen::press(std::string_view name) {
    if (!open_) return false;
    // Comes before the name is looked at, so the one press is lost whatever it names. It returns
    // true, as the press has been dealt with.
    if (std::exchange(swallow_press_, false)) return true;
    if (capturing_) {
        // Any press ends the capture (the slot's own, or the pointer elsewhere).
        capturing_.reset();
        notice_ = "Nothing changed";
        return true;
    }
    const std::string n(name);
    if (n == std::string(kControlPrefix) + "done") {
        close();
        return true;
    }
    if (n == std::string(kControlPrefix) + "page-controls") {
        page_ = Page::Controls;
        return true;
    }
    if (n == std::string(kControlPrefix) + "page-graphics") {
        page_ = Page::Graphics;
        return true;
    }
    // Done and the two page controls work on both pages; other names count only on their own page,
    // so a graphics name is refused while the controls page shows.
    return page_ == Page::Controls ? press_controls_page(name) : press_graphics_page(name);
}

bool ControlsScreen::press_controls_page(std::string_view name) {
    if (name == std::string(kControlPrefix) + "reset-all") {
        // changes_ can grow by more than one here, as each reset() that finds a difference counts
        // its own.
        for (std::size_t i = 0; i < control_actions().size(); ++i) reset(i);
        notice_ = "Every action has its default keys and buttons again";
        return true;
    }
    for (std::size_t a = 0; a < control_actions().size(); ++a) {
        if (name == reset_name(a)) {
            reset(a);
            notice_ = std::string(control_actions()[a].label) + " has its defaults again";
            return true;
        }
        for (const bool pad : {false, true}) {
            // Goes up to the slot limits and not the length of the action's list, so a slot with
            // nothing bound can be pressed too.
            for (std::size_t i = 0; i < (pad ? kMaxPad : kMaxKeys); ++i) {
                if (name == slot_name({a, pad, i})) {
                    start_capture({a, pad, i});
                    return true;
                }
            }
        }
    }
    return false;
}

bool ControlsScreen::press_graphics_page(std::string_view name) {
    const std::string g(kGraphicsPrefix);
    // Choices are applied to a copy and compared afterwards. Pressing the option already in use is
    // therefore known and returns true, but does not count as a change.
    Settings next = settings_;
    bool known = false;
    const auto choice = [&](const std::string& control, auto change) {
        if (name != control) return;
        change(next);
        known = true;
    };
    for (const desktop::GraphicsQuality q : kQualities) {
        choice(g + "quality-" + std::string(desktop::graphics_quality_name(q)),
               [q](Settings& s) { s.quality = q; });
    }
    for (const auto& [w, h] : window_sizes()) {
        choice(g + "size-" + size_name(w, h), [w = w, h = h](Settings& s) {
            s.width = w;
            s.height = h;
        });
    }
    choice(g + "fullscreen-on", [](Settings& s) { s.fullscreen = true; });
    choice(g + "fullscreen-off", [](Settings& s) { s.fullscreen = false; });
    choice(g + "vsync-on", [](Settings& s) { s.vsync = true; });
    choice(g + "vsync-off", [](Settings& s) { s.vsync = false; });
    if (!(next == settings_)) {
        settings_ = std::move(next);
        changed();
    }
    return known;
}

void ControlsScreen::start_capture(const Slot& slot) {
    capturing_ = slot;
    // press() is given no time, so the capture starts at the time last passed to tick() or hear().
    capture_started_ = now_;
    const ControlAction& a = control_actions()[slot.action];
    notice_ = std::string("Press a ") + (slot.pad ? "gamepad button" : "key") + " for " +
              std::string(a.label) + " (Esc cancels)";
}

void ControlsScreen::tick(double now) {
    now_ = now;
    // A capture started at 10.0 ends at the first tick at 18.0 or later.
    if (capturing_ && now - capture_started_ >= kCaptureSeconds) {
        capturing_.reset();
        notice_ = "Nothing pressed: nothing changed";
    }
}

void ControlsScreen::hear(const desktop::InputEvent& e, double now) {
    now_ = now;
    if (!open_) {
        // Following the pad while the screen is closed keeps pad_pressed() and pad_at_rest()
        // working from its latest state.
        if (e.kind == desktop::InputEvent::Kind::Pad) last_pad_ = e.pad;
        return;
    }
    switch (e.kind) {
        case desktop::InputEvent::Kind::Key:
            hear_key(e.key, e.down);
            break;
        case desktop::InputEvent::Kind::Pad:
            hear_pad(e.pad);
            break;
        case desktop::InputEvent::Kind::PointerDown:
            // A pointer press is a new act of the player: if the focus press to be swallowed has
            // not come by now, the click must not be lost in its place.
            swallow_press_ = false;
            break;
        default:
            break;
    }
}

void ControlsScreen::hear_key(const std::string& key, bool down) {
    if (!down) return;
    if (!capturing_) {
        if (key == "Escape") close();
        return;
    }
    // Checked before anything is bound, so Escape cannot be given to a slot by a capture.
    if (key == "Escape") {
        capturing_.reset();
        notice_ = "Nothing changed";
        return;
    }
    if (key == "F3" || key == "F11") {
        // The capture stays open for another key, with its time limit still counted from its
        // start.
        notice_ = key + " is the window's own key: press another";
        return;
    }
    if (capturing_->pad) return;  // a key does not go on a gamepad slot
    swallow_press_ = presses_focus(key);
    bind(key);
}

// Finds an input that is down now and was not in last_pad_. An axis counts as it crosses half
// travel: from 0.4 to 0.6 is a press, from 0.6 to 0.9 is not, and the sign lets the negative side
// pass the same test. When several go down at once, the first in the order of pad_inputs() wins.
std::optional<std::string> ControlsScreen::pad_pressed(const desktop::PadState& pad) const {
    for (const PadInput& p : pad_inputs()) {
        if (!p.is_axis) {
            if (pad.button(p.button) && !last_pad_.button(p.button)) return std::string(p.name);
            continue;
        }
        const float sign = p.side == desktop::PadSide::Negative ? -1.0f : 1.0f;
        if (sign * pad.axis(p.axis) > 0.5f && sign * last_pad_.axis(p.axis) <= 0.5f)
            return std::string(p.name);
    }
    return std::nullopt;
}

bool ControlsScreen::pad_at_rest() const {
    return std::none_of(last_pad_.buttons.begin(), last_pad_.buttons.end(),
                        [](bool held) { return held; }) &&
           std::all_of(last_pad_.axes.begin(), last_pad_.axes.end(),
                       [](float a) { return std::fabs(a) <= 0.5f; });
}

void ControlsScreen::hear_pad(const desktop::PadState& pad) {
    const std::optional<std::string> pressed = pad_pressed(pad);
    // Stored only after the comparison; the other way round the state would be compared with
    // itself and no press would be found.
    last_pad_ = pad;
    if (!pressed) return;
    if (!capturing_) {
        if (*pressed == "B") close();
        return;
    }
    // A pad press leaves a keyboard slot's capture waiting, as a key does for a pad slot.
    if (!capturing_->pad) return;
    const PadInput* p = find_pad_input(*pressed);
    const bool on_axis =
        control_actions()[capturing_->action].reads != ControlAction::Reads::Button;
    if (p->is_axis && !on_axis) {
        notice_ = std::string(p->shown) + " steers and drives only: press a button";
        return;
    }
    swallow_press_ = *pressed == "A";
    bind(*pressed);
}

void ControlsScreen::bind(const std::string& input) {
    // Copied before the reset, which destroys the slot inside capturing_.
    const Slot slot = *capturing_;
    capturing_.reset();
    std::vector<std::string>& mine = list_of(settings_.bindings[slot.action], slot.pad);
    // Stays empty when the slot lies past the end of the list, so there is nothing to hand over in
    // exchange.
    const std::optional<std::string> old =
        slot.index < mine.size() ? std::optional(mine[slot.index]) : std::nullopt;
    const std::string label(control_actions()[slot.action].label);
    notice_ = shown_input(input, slot.pad) + " is " + label + "'s now";
    // The slot already holds this input: the capture ends with its notice, but the settings do not
    // count as changed.
    if (old == input) return;
    const auto already = std::find(mine.begin(), mine.end(), input);
    // With W and Up bound, giving slot 0 Up first writes W over Up; the assignment further down
    // then puts Up in slot 0, leaving Up and W.
    if (already != mine.end()) {
        // Its own other slot: the two change places.
        if (old) {
            *already = *old;
        } else {
            mine.erase(already);
        }
    }
    // By now the input has been moved out of this action's own list and is not yet written to its
    // slot, so this pass cannot take it away from the action being bound.
    take_from_others(slot, input, old);
    if (slot.index < mine.size()) {
        mine[slot.index] = input;
    } else if (std::find(mine.begin(), mine.end(), input) == mine.end()) {
        // An empty slot appends, so the list has no gaps: slot 1 pressed on an empty list stores
        // the input at index 0.
        mine.push_back(input);
    }
    changed();
}

void ControlsScreen::take_from_others(const Slot& slot, const std::string& input,
                                      const std::optional<std::string>& old) {
    for (std::size_t a = 0; a < settings_.bindings.size(); ++a) {
        if (!actions_clash(a, slot.action)) continue;
        std::vector<std::string>& theirs = list_of(settings_.bindings[a], slot.pad);
        const auto held = std::find(theirs.begin(), theirs.end(), input);
        if (held == theirs.end()) continue;
        const std::string label(control_actions()[a].label);
        // The old input is handed over only if the other action lacks it and can use it. If one
        // action holds H and another L, giving the first L leaves the second with H. From an empty
        // slot there is nothing to give, and the second just loses L.
        if (old && std::find(theirs.begin(), theirs.end(), *old) == theirs.end() &&
            takes_pad_input(a, *old, slot.pad)) {
            *held = *old;
            notice_ += "; " + label + " has " + shown_input(*old, slot.pad) + " in its place";
        } else {
            theirs.erase(held);
            notice_ += "; " + label + " no longer has it";
        }
    }
}

void ControlsScreen::reset(std::size_t action) {
    const ActionBinding defaults = default_binding(action);
    // An action already at its defaults returns here, before other actions' lists are touched.
    if (settings_.bindings[action] == defaults) return;
    settings_.bindings[action] = defaults;
    // Another action the player gave one of these defaults lets go of it.
    for (std::size_t a = 0; a < settings_.bindings.size(); ++a) {
        // An action must not clash with itself in actions_clash(), or this pass would strip the
        // defaults just set.
        if (!actions_clash(a, action)) continue;
        for (const bool pad : {false, true}) {
            std::vector<std::string>& theirs = list_of(settings_.bindings[a], pad);
            // Unlike bind(), nothing is given in exchange, so the other action can end up with no
            // input on that device. Keys are compared with keys and pad inputs with pad inputs.
            std::erase_if(theirs, [&](const std::string& input) {
                const auto& mine = pad ? defaults.pad : defaults.keys;
                return std::find(mine.begin(), mine.end(), input) != mine.end();
            });
        }
    }
    changed();
}
