/*
 * Turns anchors, pivot and size into a window rectangle in two stages: layout_box() works in
 * reference pixels with y up, calling itself up the parent chain, and screen_rect() scales the
 * result and flips y.
 */
#include "engine/ui/ui_rect.h"

#include "engine/object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// The nearest Canvas at or above `object`, whose reference size sets the scale.
const Canvas* canvas_of(const Object& object) {
    for (const Object* o = &object; o; o = o->parent()) {
        if (const Canvas* c = o->get_component<Canvas>()) return c;
    }
    return nullptr;
}

}  // namespace

UiRect::Box UiRect::layout_box(Vec2 canvas_size) const {
    const Box canvas{{0, 0}, canvas_size};
    // A UiRect on the Canvas's own object is the whole canvas; its anchors are ignored.
    if (object().get_component<Canvas>()) return canvas;
    Box parent = canvas;
    for (const Object* o = object().parent(); o; o = o->parent()) {
        if (o->get_component<Canvas>()) break;
        if (const UiRect* p = o->get_component<UiRect>()) {
            parent = p->layout_box(canvas_size);
            break;
        }
    }
    const Vec2 lo{parent.min.x + parent.size.x * anchor_min_.x,
                  parent.min.y + parent.size.y * anchor_min_.y};
    const Vec2 hi{parent.min.x + parent.size.x * anchor_max_.x,
                  parent.min.y + parent.size.y * anchor_max_.y};
    const Vec2 size{hi.x - lo.x + size_delta_.x, hi.y - lo.y + size_delta_.y};
    // Under a parent 200 wide at x 0, anchors 0..1, a size delta of -20 and pivot 0.5 give size
    // 180, pivot at 100 and min 10: a margin of 10 on each side.
    const Vec2 pivot_at{lo.x + (hi.x - lo.x) * pivot_.x + anchored_position_.x,
                        lo.y + (hi.y - lo.y) * pivot_.y + anchored_position_.y};
    return {{pivot_at.x - size.x * pivot_.x, pivot_at.y - size.y * pivot_.y}, size};
}

Rect UiRect::screen_rect(Vec2 screen_size) const {
    const Canvas* canvas = canvas_of(object());
    const float scale =
        Canvas::scale_for(screen_size, canvas ? canvas->reference_size() : Canvas::kReferenceSize);
    // Written so that NaN is caught too; a zero scale would make the next line divide by zero.
    if (!(scale > 0)) return {};
    const Box b = layout_box({screen_size.x / scale, screen_size.y / scale});
    // The box's top edge becomes y: at scale 1 in a window 720 high, min.y 100 and height 50 give
    // 570.
    return {b.min.x * scale, screen_size.y - (b.min.y + b.size.y) * scale, b.size.x * scale,
            b.size.y * scale};
}

}  // namespace engine
