#pragma once
// Where a widget sits: a rectangle laid out relative to its parent's rectangle.
//
// Layout space is the game's: reference pixels, origin at the parent's bottom
// left, y up. Anchors are fractions (0..1) of the parent rect; the rect's corners
// start at its anchors and `size_delta` is added to the span between them (so with
// both anchors at one point it is simply the size). The pivot (fractions of the
// rect itself) is the point placed at `anchored_position` from the anchors' pivot
// point, and the point a size change grows around.
//
// The parent rect is the nearest ancestor with a UiRect; the whole canvas for a
// widget directly under a Canvas (or with no UiRect above it). `screen_rect`
// returns window pixels (top left origin, y down; see rect.h).

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/rect.h"

namespace engine {

class UiRect : public Component {
public:
    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    void set_anchors(Vec2 min, Vec2 max) {
        anchor_min_ = min;
        anchor_max_ = max;
    }
    Vec2 pivot() const { return pivot_; }
    void set_pivot(Vec2 pivot) { pivot_ = pivot; }
    Vec2 anchored_position() const { return anchored_position_; }
    void set_anchored_position(Vec2 position) { anchored_position_ = position; }
    Vec2 size_delta() const { return size_delta_; }
    void set_size_delta(Vec2 size) { size_delta_ = size; }

    Rect screen_rect(Vec2 screen_size) const;

private:
    struct Box {
        Vec2 min;
        Vec2 size;
    };
    Box layout_box(Vec2 canvas_size) const;

    Vec2 anchor_min_{0.5f, 0.5f};
    Vec2 anchor_max_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_position_{};
    Vec2 size_delta_{100, 100};
};

}  // namespace engine
