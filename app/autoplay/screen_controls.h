#pragma once
// The controls a player can press right now, as the window lays the UI out: a
// button, slider, dial or text field whose centre a press would reach (ui_layout.h's
// hit test), not under a test ad. The chaos player picks from them and checks
// them against the ads.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui/rect.h"

namespace engine {
class World;
}

namespace autoplay {

struct ScreenControl {
    std::string name;  // the object's
    engine::Rect rect;
    bool dial = false;   // turned by a drag (a steering wheel)
    bool held = false;   // a button a player holds down (a pedal)
    bool field = false;  // a text field: typed into
};

std::vector<ScreenControl> reachable_controls(engine::World& world, engine::Vec2 window);

// The ads on screen: banners' rectangles, and the whole window while a
// full-screen ad or the consent form is up.
std::vector<engine::Rect> ad_rects(engine::World& world, engine::Vec2 window);

// More than a sliver in common: anti-aliased edges that touch do not count.
bool overlaps(const engine::Rect& a, const engine::Rect& b);

}  // namespace autoplay
