/*
 * Polls game state every frame and copies it to colours, active flags and text, so nothing has to
 * notify these components of a change. References left empty are skipped.
 */
#include "game/bus_levels/rule_props.h"

void SignalLamp::on_update() {
    const auto* animator = get_component<engine::Animator>();
    auto* look = get_component<engine::Renderer>();
    // Without its own renderer the component also leaves the entries of lamps unpainted.
    if (!animator || !look) return;
    const engine::Color colour = animator->get_bool("signalon") ? kRed : kGreen;
    look->material()->set_color(colour);
    for (const auto& lamp : lamps) {
        if (lamp) lamp->material()->set_color(colour);
    }
}

void ShowWhileBool::on_update() {
    if (!animator || !target) return;
    const bool on = animator->get_bool(bool_name);
    // Written only on a change, so a target already in the right state is not set again each
    // frame.
    if (target->active_self() != on) target->set_active(on);
}

void IndicatorLamps::on_update() {
    if (!dashboard) return;
    if (left_lamp) left_lamp->set_active(dashboard->left_lamp_lit());
    if (right_lamp) right_lamp->set_active(dashboard->right_lamp_lit());
    // The text follows the chosen indicator, not the blinking lamps, so it stays steady between
    // blinks.
    if (label) {
        switch (dashboard->indicator()) {
            case vehicle::Indicator::Left:
                label->set_text("Left indicator on");
                break;
            case vehicle::Indicator::Right:
                label->set_text("Right indicator on");
                break;
            case vehicle::Indicator::Hazard:
                label->set_text("Hazard lights on");
                break;
            case vehicle::Indicator::Off:
                label->set_text("Indicators off");
                break;
        }
    }
}
