#pragma once
// The keyboard and the gamepad working the UI through the focus (ui_focus.h): each
// frame the candidates are taken from the laid-out widgets, or from an overlay's
// own buttons while it shows them, and this frame's moves and presses
// (device_input.h) are answered.
//
// - A move goes to the neighbour in that direction; on a slider Left and Right
//   change its value by a tenth of its range instead.
// - A press holds a button down (Button::press) until the key or A comes up, then
//   releases it and clicks it if it still has the focus: a held control (a horn,
//   a pedal) is held while the key is, as under a finger. A dial is grabbed and let
//   go the same way. An input field takes the keyboard when the key comes up
//   (Enter confirms, Esc cancels: ImGui's text box), or, pressed by the pad's A,
//   opens the on-screen keyboard (on_screen_keyboard.h), whose keys then have the
//   focus until Done or B; an overlay's button is answered when it comes up.
// - Cancel lets go of what is held without a click (the keys went to driving).
// - A pointer press hands the focus to the control it pressed; hovering does not.
// Like the pointer's, what the keys did is applied after the frame is drawn.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/device_input.h"
#include "desktop/on_screen_keyboard.h"
#include "desktop/overlay.h"
#include "desktop/pointer_frame.h"
#include "desktop/ui_focus.h"
#include "desktop/ui_layout.h"

namespace engine {
class World;
}

namespace desktop {

class FocusKeys {
public:
    using Overlays = std::vector<std::shared_ptr<Overlay>>;

    // Once the UI is laid out (`items`, this frame's), before anything is applied.
    void frame(engine::World& world, engine::Vec2 window, const std::vector<UiItem>& items,
               const Overlays& overlays, const PointerFrame& pointer,
               const std::vector<NavEvent>& nav);
    // Inside the ImGui frame, over the UI and the overlays: the focus ring, while
    // `shown` (the keys work the focus, not the bus).
    void draw(engine::Vec2 window, bool shown) const;
    // After the frame is drawn.
    void apply();
    // The input field the keys asked to type into this frame, once (UiPainter::begin_edit).
    engine::Ref<engine::InputField> take_field_to_edit() {
        return std::exchange(field_to_edit_, {});
    }

    const UiFocus& focus() const { return focus_; }
    bool has_focus() const { return focus_.focused() != nullptr; }
    // The on-screen keyboard is open: Esc and B close it (DeviceInput::set_back_taken).
    bool typing() const { return keyboard_.is_open(); }
    // Before a frame's events: the keys work the focus unless they drive (`keys_drive`)
    // or nothing can have the focus, as last frame's screen showed it to the player.
    void hand_over(DeviceInput& input, bool keys_drive) const {
        input.set_navigating(!keys_drive && has_focus());
        input.set_back_taken(typing());
    }

private:
    void take_candidates(engine::World& world, engine::Vec2 window,
                         const std::vector<UiItem>& items, const Overlays& overlays);
    void answer(const NavEvent& e, engine::World& world, const Overlays& overlays);
    void press(const FocusControl& c);
    void release(engine::World& world, const Overlays& overlays);
    void let_go(const FocusControl& c, bool click);
    void press_key(const std::string& name);

    UiFocus focus_;
    OnScreenKeyboard keyboard_;
    std::optional<FocusControl> held_;  // what the key or A holds down
    bool held_by_pad_ = false;
    std::vector<std::function<void()>> actions_;
    engine::Ref<engine::InputField> field_to_edit_;
};

}  // namespace desktop
