#pragma once
// The keyboard, the mouse (or a touch screen through SDL's mouse emulation) and
// game controllers, read from SDL's event stream. Everything is taken from the
// events themselves, never from SDL's polled device state, so events that an
// input script pushes act exactly like a player's.
//
// Once a frame, before the game's step, write() hands the engine what happened:
// the pointer's presses, moves (with the horizontal drag axis in screen widths)
// and releases in their order, and the controls of the binding table by name
// (input_map.h).
//
// Every SDL event that moves the game's input becomes an InputEvent first
// (input_event.h) and goes through apply(), the one way in that a kept run's
// events take too; a listener hears each one applied, the gamepads' state once
// a frame when it changed. With the devices left out, only apply() counts.
//
// While navigation owns the keys (set_navigating), the arrow keys, Enter, Space,
// the d-pad, the left stick and A move and press the focus (ui_focus.h) instead:
// they come out as nav_events() and the binding table does not hear them, so a
// menu's Space does not pull the handbrake. Esc and B still reach the table (the
// way back), except while the window's own keyboard takes them (set_back_taken).
// A kept run's events navigate alike, as they go through apply().
//
// A held key or button belongs to whoever has the keys now, not to whoever had them
// when it went down: Up held through an introduction drives the moment the bus is
// the player's, and the table lets go of it while the focus has the keys again. A
// key held across a change to navigation does nothing to the focus until it comes
// up and goes down again (nor does a stick until it came back to rest), and a
// control pressed through the focus is let go without a click when driving starts.
//
// A direction held on the arrows, the d-pad or the stick moves the focus once, again
// after kRepeatDelay, then every kRepeatInterval, on the frame time write() is given
// (the engine's clock): the last direction pushed is the one that repeats.

#include <functional>
#include <optional>
#include <vector>

#include "desktop/input_event.h"
#include "desktop/input_map.h"
#include "desktop/pointer_frame.h"
#include "desktop/ui_focus.h"
#include "engine/math.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class Input;
}

namespace desktop {

struct NavEvent {
    // Release clicks what Press held; Cancel lets it go without a click; Back is
    // Esc or B while the window's own keyboard takes them.
    enum class Kind { Move, Press, Release, Cancel, Back } kind = Kind::Move;
    FocusMove move = FocusMove::Up;
    bool pad = false;  // Press: by the gamepad's A (no keyboard at hand)
};

class DeviceInput {
public:
    // A stick pushed past this moves the focus once; it moves again only after it
    // came back inside kStickRest.
    static constexpr float kStickMove = 0.5f;
    static constexpr float kStickRest = 0.3f;
    static constexpr double kRepeatDelay = 0.4;     // seconds held before the first repeat
    static constexpr double kRepeatInterval = 0.1;  // seconds between repeats after it

    DeviceInput() = default;
    explicit DeviceInput(const InputBindings& bindings) : map_(bindings) {}
    void set_bindings(const InputBindings& bindings) { map_ = InputMap(bindings); }
    ~DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // `keys_drive` is false while a text field has the keyboard.
    void handle(const SDL_Event& event, bool keys_drive);
    void apply(const InputEvent& event);
    void set_listener(std::function<void(const InputEvent&)> listener) {
        listener_ = std::move(listener);
    }
    // Keys, pointer and gamepads of the machine no longer count (pads still open
    // and close, so that nothing leaks).
    void leave_out_devices(bool left_out) { devices_left_out_ = left_out; }
    // Moves the frame's input into `input`; `window` sizes the drag axis.
    void write(engine::Input& input, float dt, engine::Vec2 window);
    // The pointer as the window's widgets see it this frame.
    const PointerFrame& pointer() const { return pointer_; }
    // Ends the frame: forgets its presses and releases.
    void end_frame() {
        pointer_.edges.clear();
        nav_.clear();
    }
    // Whether the navigation keys move the focus (true) or reach the binding table;
    // what is held now changes hands with them.
    void set_navigating(bool on);
    bool navigating() const { return navigating_; }
    // While on, Esc and B come out as NavEvent::Kind::Back and the table does not
    // hear them (the window's own keyboard closes instead of the screen going back).
    void set_back_taken(bool on) { back_taken_ = on; }
    // This frame's moves and presses of the focus, in their order.
    const std::vector<NavEvent>& nav_events() const { return nav_; }

    // The window lost the keyboard: no key-up will come for the keys held now.
    void release_keys() {
        map_.release_keys();
        forget_held_keys();
    }
    std::size_t pad_count() const { return pads_.size(); }
    void close_pads();

private:
    struct PointerEvent {
        enum class Kind { Press, Release, Move } kind;
        engine::Vec2 at;
        float dx;
    };
    // One direction held down: its source (a key's code, or one of the pad's below).
    struct HeldMove {
        std::int32_t source;
        FocusMove move;
        double held = 0;
        double next = kRepeatDelay;
        bool fresh = true;  // went down this frame: its time starts next frame
    };
    PadState read_pads() const;
    bool navigate_key(std::int32_t key, bool down);
    void key_changed(std::int32_t key, bool down);
    void navigate_pad(PadState& pad);
    void navigate_stick(const PadState& pad);
    void forget_held_keys();
    void move(std::int32_t source, FocusMove m);
    void stop_repeat(std::int32_t source);
    void repeat(float dt);
    bool back_event(std::int32_t source, bool down);

    InputMap map_;
    std::function<void(const InputEvent&)> listener_;
    bool devices_left_out_ = false;
    PadState pad_{};  // as applied last
    PointerFrame pointer_;
    std::vector<PointerEvent> pending_;
    std::vector<_SDL_GameController*> pads_;
    bool navigating_ = false;
    std::vector<NavEvent> nav_;
    PadState last_pad_;
    bool stick_pushed_ = false;
    FocusMove stick_move_ = FocusMove::Up;
    // What holds the focused control down: a key's code, or -1 for the pad's A.
    std::vector<std::int32_t> activation_;
    std::vector<std::int32_t> held_keys_;  // down now, in the order they went down
    std::vector<std::int32_t> taken_;      // held, and kept from the table by navigation
    std::optional<HeldMove> repeat_;
    bool back_taken_ = false;
};

}  // namespace desktop
