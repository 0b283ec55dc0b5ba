/*
 * Copies one flag of the animator to another every frame; without an animator it does nothing.
 */
#include "game/second_campaign/door_swing.h"

#include "engine/animation/animator.h"
#include "engine/object.h"

void DoorSwing::on_update() {
    if (auto* animator = object().get_component<engine::Animator>())
        animator->set_bool("open", animator->get_bool("Dooropner"));
}
