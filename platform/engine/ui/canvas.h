#pragma once
// The root of a UI tree. Layouts are made for a reference canvas (1280 x 720
// pixels by default) and scaled uniformly by the largest factor at which the whole
// reference canvas still fits the window, so nothing placed for the reference
// size runs off a narrower or wider screen; the spare room goes to the anchors.
// Canvases are drawn in ascending sort order, later ones on top.

#include <algorithm>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceSize = {1280, 720};

    int sort_order() const { return sort_order_; }
    void set_sort_order(int order) { sort_order_ = order; }
    Vec2 reference_size() const { return reference_size_; }
    void set_reference_size(Vec2 size) { reference_size_ = size; }

    // Window pixels per reference pixel.
    static float scale_for(Vec2 screen_size, Vec2 reference_size = kReferenceSize) {
        if (!(reference_size.x > 0) || !(reference_size.y > 0)) return 1.0f;
        return std::min(screen_size.x / reference_size.x, screen_size.y / reference_size.y);
    }

private:
    int sort_order_ = 0;
    Vec2 reference_size_ = kReferenceSize;
};

}  // namespace engine
