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

#include <functional>
#include <vector>

#include "desktop/input_event.h"
#include "desktop/input_map.h"
#include "desktop/pointer_frame.h"
#include "engine/math.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class Input;
}

namespace desktop {

class DeviceInput {
public:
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
    void end_frame() { pointer_.edges.clear(); }

    // The window lost the keyboard: no key-up will come for the keys held now.
    void release_keys() { map_.release_keys(); }
    std::size_t pad_count() const { return pads_.size(); }
    void close_pads();

private:
    struct PointerEvent {
        enum class Kind { Press, Release, Move } kind;
        engine::Vec2 at;
        float dx;
    };
    PadState read_pads() const;

    InputMap map_;
    std::function<void(const InputEvent&)> listener_;
    bool devices_left_out_ = false;
    PadState pad_{};  // as applied last
    PointerFrame pointer_;
    std::vector<PointerEvent> pending_;
    std::vector<_SDL_GameController*> pads_;
};

}  // namespace desktop
