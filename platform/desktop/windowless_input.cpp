/*
 * Feeds a run without a window from injected events instead of devices, in two halves around each
 * world step. before_step() applies the tap's events and writes the world's input; after_step()
 * lays out the UI, answers the pointer and focus, and then runs what they queued.
 */
#include "desktop/windowless_input.h"

#include <algorithm>

#include "engine/world.h"

namespace desktop {

WindowlessInput::WindowlessInput(const InputBindings& bindings, std::shared_ptr<InputTap> tap,
                                 std::vector<std::shared_ptr<Overlay>> overlays,
                                 engine::Vec2 window, KeysDrive keys_drive)
    : input_(bindings),
      keys_drive_(std::move(keys_drive)),
      tap_(std::move(tap)),
      overlays_(std::move(overlays)),
      window_(window) {
    InputTap* t = tap_.get();
    if (t) input_.set_listener([t](const InputEvent& e) { t->heard(e); });
    // No machine's devices here: only the tap's events.
    input_.leave_out_devices(true);
}

void WindowlessInput::before_step(engine::World& world, float dt) {
    focus_.hand_over(input_, keys_drive_ && keys_drive_(world));
    if (tap_) {
        for (const InputEvent& e : tap_->inject(world, window_)) {
            input_.apply(e);
            // Only queued here; the text reaches its field in after_step(), when pointer_.apply()
            // runs.
            if (e.kind == InputEvent::Kind::Text) pointer_.type_into(world, e.key, e.text);
        }
    }
    input_.write(world.input(), dt, window_);
}

void WindowlessInput::after_step(engine::World& world) {
    for (const auto& o : overlays_) o->sync(world, window_);
    const std::vector<UiItem> items = layout_ui(world, window_);
    // Overlays were synced above, so covers() judges the press against this step's state.
    pointer_.answer(items, input_.pointer(), [&](engine::Vec2 p) {
        return std::any_of(overlays_.begin(), overlays_.end(),
                           [&](const auto& o) { return o->covers(world, window_, p); });
    });
    focus_.frame(world, window_, items, overlays_, input_.pointer(), input_.nav_events());
    focus_.take_field_to_edit();
    pointer_.apply();
    focus_.apply();
    // Last, because the pointer and navigation events are still read above.
    input_.end_frame();
}

}  // namespace desktop
