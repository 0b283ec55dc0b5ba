#pragma once
// The primary pointer over one frame, as the window's widgets answer it: where
// it is, whether it is held, and its presses and releases in the order they came
// (a quick click can press and release within one frame).

#include <vector>

#include "engine/math.h"

namespace desktop {

struct PointerEdge {
    bool press = false;  // false: a release
    engine::Vec2 at{};
};

struct PointerFrame {
    engine::Vec2 position{-1, -1};
    bool held = false;
    std::vector<PointerEdge> edges;
};

}  // namespace desktop
