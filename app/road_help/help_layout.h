#pragma once
// Where the road help stands on screen, in window pixels. The places are set on
// the game's 1280 x 720 reference canvas and scaled like its UI (engine::Canvas),
// anchored to the corners the way its HUD is, so they stay clear of:
//   - the top banner band (the top 140 reference pixels) and the bottom-left
//     rectangle ad's corner (300 x 250);
//   - the HUD of every level scene: the input-mode buttons and the objective line
//     at the top (to 210), the traffic-rule alerts under it (760 wide, centred),
//     the camera and pause buttons at the top right (to 210),
//     lights and horn at the right (from 440 above the bottom), the indicators and
//     the mode buttons at the bottom left, the brake and the bus at the bottom.
// So: the arrow at the top left under the input-mode buttons, the speedometer
// under it, the route map at the right under the camera buttons.

#include "engine/math.h"
#include "engine/ui/rect.h"

namespace road_help {

struct HelpLayout {
    float scale = 1;  // window pixels per reference pixel
    engine::Rect arrow;
    engine::Rect speedometer;
    engine::Rect map;
};

HelpLayout help_layout(engine::Vec2 window);

}  // namespace road_help
