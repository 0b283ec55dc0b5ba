#pragma once
// The window's input for a run with no window: the same devices' model
// (device_input.h) fed only by an input tap, and the same pointer answer to the
// UI (ui_pointer.h) and the same keys' focus (focus_keys.h) laid out at a fixed
// window size, in the frame order the window keeps:
//
//   before_step: the keys go to the focus or to driving as the window hands
//                them over (`keys_drive`, FrontendOptions::keys_drive), the
//                tap's events are applied and the input goes into
//                engine::Input (the window's steps 1 to 3);
//   World::step;
//   after_step:  the overlays learn the size, the UI is laid out and the
//                pointer's presses and the focus's moves and presses are
//                answered and applied (the window's drawing and step 6).
//
// So a tap's events do to a run with no window what they do in the window. A
// focused field that Enter opens takes no typing here: a kept run's typing is
// its finished edits (InputEvent::Kind::Text).

#include <functional>
#include <memory>
#include <vector>

#include "desktop/device_input.h"
#include "desktop/focus_keys.h"
#include "desktop/input_tap.h"
#include "desktop/overlay.h"
#include "desktop/ui_pointer.h"

namespace desktop {

class WindowlessInput {
public:
    using KeysDrive = std::function<bool(engine::World&)>;

    WindowlessInput(const InputBindings& bindings, std::shared_ptr<InputTap> tap,
                    std::vector<std::shared_ptr<Overlay>> overlays, engine::Vec2 window,
                    KeysDrive keys_drive = {});

    void before_step(engine::World& world, float dt);
    void after_step(engine::World& world);
    engine::Vec2 window() const { return window_; }

private:
    DeviceInput input_;
    UiPointer pointer_;
    FocusKeys focus_;
    KeysDrive keys_drive_;
    std::shared_ptr<InputTap> tap_;
    std::vector<std::shared_ptr<Overlay>> overlays_;
    engine::Vec2 window_;
};

}  // namespace desktop
