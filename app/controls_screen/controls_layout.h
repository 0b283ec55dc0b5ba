#pragma once
// Where the Controls screen's parts go in a window: laid out on the game's
// 1280x720 canvas and scaled to the window as the UI is. The controls page
// fills the window; the graphics page keeps to its left part, so that the level
// behind shows each change as it is made.

#include <string>
#include <vector>

#include "app/controls_screen/controls_screen.h"
#include "engine/math.h"
#include "engine/ui/rect.h"

struct ScreenItem {
    enum class Kind { Card, Title, Text, Button, Chosen, Capturing };
    Kind kind = Kind::Text;
    std::string name;  // the control's name; empty for a card or a text
    engine::Rect rect;
    std::string label;
    float text_px = 20;
    bool is_control() const {
        return kind == Kind::Button || kind == Kind::Chosen || kind == Kind::Capturing;
    }
};

// What the screen shows now, cards first; nothing while it is closed.
std::vector<ScreenItem> controls_screen_items(const ControlsScreen& screen, engine::Vec2 window);

// The graphics page's description of a quality level.
std::string quality_summary(desktop::GraphicsQuality level);
