#pragma once
// Turns its object about its own up axis as the player drags across the screen,
// and lets it drift on after the drag: a turntable a player spins with a finger.
// A held drag turns by a tenth of the pointer's movement over the last two frames,
// against the drag; after release the turn amount settles back to 0.5, so the
// object keeps turning at about 0.05 degrees a frame the way it was last dragged.

#include "engine/behaviour.h"

class TouchCameraRotation : public engine::Behaviour {
public:
    // The pointer axis counts screen widths; the turn amounts are written for a
    // movement axis of about a tenth of a reference pixel (1280 to the width).
    static constexpr float kMouseXPerScreenWidth = 128.0f;

    float f_lastX = 0;
    float f_difX = 0.5f;
    int i_direction = 1;

    void on_update() override;

private:
    void turn(float degrees);
};
