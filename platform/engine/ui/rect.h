#pragma once
// An axis-aligned rectangle in window pixels: origin at the window's top left,
// y growing downwards, as the window draws and as pointer positions arrive.

#include "engine/math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
