/*
 * Joins the shortcuts found in the active scene to the player's bindings and to the buttons'
 * places in the window. Each shortcut's input is turned into a key text, then its button names are
 * looked up one by one. A step that finds nothing drops that badge or shortcut and the rest go on.
 * Nothing is kept between calls, so a new binding shows at the next one.
 */
#include "app/controls_screen/key_hints.h"

#include <optional>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget_lookup.h"
#include "engine/world.h"
#include "game/bus_levels/hud_shortcuts.h"

namespace {

// The action whose input the shortcut reads.
std::optional<std::string> first_key(const Bindings& bindings, const std::string& input) {
    const auto& actions = control_actions();
    for (std::size_t i = 0; i < actions.size() && i < bindings.size(); ++i) {
        if (actions[i].input != input || actions[i].reads != ControlAction::Reads::Button) continue;
        const std::string hint = key_hint(bindings, actions[i].id);
        // The search ends at the first matching button action, even when it has no key.
        if (hint.empty()) return std::nullopt;
        // "H / J" gives "H"; with no separator, find() returns npos and the whole hint is kept.
        return hint.substr(0, hint.find(" / "));
    }
    return std::nullopt;
}

std::optional<engine::Rect> rect_of(const engine::Object& object, engine::Vec2 window) {
    // Starts at the object itself and climbs to the nearest one with a UiRect.
    for (const engine::Object* o = &object; o; o = o->parent()) {
        if (const auto* r = o->get_component<engine::UiRect>()) return r->screen_rect(window);
    }
    return std::nullopt;
}

}  // namespace

std::vector<KeyBadge> key_badges(engine::World& world, engine::Vec2 window,
                                 const Bindings& bindings) {
    std::vector<KeyBadge> out;
    engine::Scene* scene = world.scenes().active();
    if (!scene) return out;
    std::vector<HudShortcuts*> hud;
    for (const auto& root : scene->roots()) root->get_components_in_children(hud);
    for (const HudShortcuts* h : hud) {
        if (!h->is_active_and_enabled()) continue;
        for (const HudShortcuts::Shortcut& s : h->shortcuts) {
            const auto key = first_key(bindings, s.input_button);
            if (!key) continue;
            for (const std::string& name : s.hud_buttons) {
                const engine::Button* b = engine::find_button(world, name);
                // A button that cannot be clicked now gets no badge.
                if (!b || !b->clickable()) continue;
                if (const auto r = rect_of(b->object(), window)) out.push_back({*r, *key});
            }
        }
    }
    return out;
}
