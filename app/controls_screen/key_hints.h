#pragma once
// The keys on the level's on-screen buttons: each button a key presses
// (HudShortcuts: the horn's, the lights', the camera's, the pause button) gets a
// small badge with the first key bound to it now, so the hints follow the
// player's bindings. A button with no key bound shows none.

#include <string>
#include <vector>

#include "app/controls.h"
#include "engine/math.h"
#include "engine/ui/rect.h"

namespace engine {
class World;
}

struct KeyBadge {
    engine::Rect button;  // the button's rect in the window
    std::string key;      // as shown ("H", "Esc")
};

// The badges of the buttons on screen now.
std::vector<KeyBadge> key_badges(engine::World& world, engine::Vec2 window,
                                 const Bindings& bindings);
