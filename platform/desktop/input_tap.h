#pragma once
// A program's hand on the window's input, frame by frame: it may add input
// events of its own (a bot that plays through the same keys and pointer as a
// person, or a run played again), hear every event the frame applied in their
// order (to keep them), and take the input over altogether, so that the
// person's keyboard, mouse and gamepads do not change a run played again.

#include <vector>

#include "desktop/input_event.h"
#include "engine/math.h"

namespace engine {
class World;
}

namespace desktop {

class InputTap {
public:
    virtual ~InputTap() = default;
    // Once a frame, before its input goes to the game: events to apply after the
    // devices' own. `window` is the size the UI is laid out at.
    virtual std::vector<InputEvent> inject(engine::World& /*world*/, engine::Vec2 /*window*/) {
        return {};
    }
    // Every event the frame applied, the devices' and the injected ones.
    virtual void heard(const InputEvent& /*event*/) {}
    // True: the devices' events are left out; only injected ones count.
    virtual bool exclusive() const { return false; }
};

}  // namespace desktop
