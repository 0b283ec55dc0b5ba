/*
 * Sets the three panels in reference units and multiplies them into window pixels.
 */
#include "app/road_help/help_layout.h"

#include "engine/ui/canvas.h"

namespace road_help {

HelpLayout help_layout(engine::Vec2 window) {
    HelpLayout l;
    l.scale = engine::Canvas::scale_for(window);
    const float s = l.scale;
    const float width = window.x / s;  // the reference canvas widened to the window's shape
    const auto place = [s](float x, float y, float w, float h) {
        return engine::Rect{x * s, y * s, w * s, h * s};
    };
    l.arrow = place(20, 212, 220, 96);
    l.speedometer = place(20, 318, 140, 140);
    // Measured from the right edge, leaving a margin of 20: a width of 1280 puts x at 1070.
    l.map = place(width - 20 - 190, 222, 190, 190);
    return l;
}

}  // namespace road_help
