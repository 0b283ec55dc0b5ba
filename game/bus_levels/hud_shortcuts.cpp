/*
 * Turns keys into clicks or holds on HUD buttons, which are looked up by name when needed.
 */
#include "game/bus_levels/hud_shortcuts.h"

#include "engine/input.h"
#include "engine/ui/widget_lookup.h"

void HudShortcuts::hold_while_down(Shortcut& s) {
    const bool down = input().button_held(s.input_button);
    if (down == s.pressed_by_key) return;  // nothing to press or release: no look-up
    engine::Button* b = engine::find_button(world(), s.hud_buttons.front());
    if (down && !s.pressed_by_key) {
        // A refused press leaves this false, so a key still down tries again next frame.
        s.pressed_by_key = b && b->press();
    } else if (!down && s.pressed_by_key) {
        if (b) b->release();
        s.pressed_by_key = false;
    }
}

void HudShortcuts::on_update() {
    for (Shortcut& s : shortcuts) {
        if (s.hold && !s.hud_buttons.empty()) {
            hold_while_down(s);
            continue;
        }
        if (s.hud_buttons.empty() || !input().button_down(s.input_button)) continue;
        // The remainder keeps the index in range: with a single button, 1 % 1 gives 0.
        const std::size_t pick = s.is_on ? (s.is_on() ? 1 : 0) % s.hud_buttons.size() : s.next;
        engine::Button* b = engine::find_button(world(), s.hud_buttons[pick]);
        // The turn moves on only after a click that was accepted.
        if (b && b->click() && !s.is_on) s.next = (s.next + 1) % s.hud_buttons.size();
    }
}
