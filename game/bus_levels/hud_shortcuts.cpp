#include "game/bus_levels/hud_shortcuts.h"

#include "engine/input.h"
#include "engine/ui/widget_lookup.h"

void HudShortcuts::on_update() {
    for (Shortcut& s : shortcuts) {
        if (s.hud_buttons.empty() || !input().button_down(s.input_button)) continue;
        engine::Button* b = engine::find_button(world(), s.hud_buttons[s.next]);
        if (b && b->click()) s.next = (s.next + 1) % s.hud_buttons.size();
    }
}
