/*
 * Checks how a widget's anchors, pivot, position and size become a rectangle in screen pixels.
 * Each case builds a canvas, optionally a panel with a plain group under it, and a widget, then
 * resolves the widget for a given screen size. Anchors and pivots count y upwards from the bottom,
 * while the resulting rectangle has its origin at the top left with y downwards.
 */
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/fixture.h"
#include "engine/ui/canvas.h"

using engine::Rect;
using engine::Scene;
using engine::UiRect;
using engine::Vec2;
using engine_test::SceneFixture;

namespace {

// Anchors and pivot are fractions of a rectangle; position and size are in canvas units, which the
// canvas scales to pixels.
struct Layout {
    Vec2 anchor_min;
    Vec2 anchor_max;
    Vec2 pivot;
    Vec2 position;
    Vec2 size;
};

void apply(UiRect& r, const Layout& l) {
    r.set_anchors(l.anchor_min, l.anchor_max);
    r.set_pivot(l.pivot);
    r.set_anchored_position(l.position);
    r.set_size_delta(l.size);
}

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Layout kStretch{{0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0}};
// With the pivot on its own top right corner, the widget ends 10 units inside both edges: on a
// 1280 wide screen x is 1280 - 10 - 200 = 1070.
constexpr Layout kTopRight{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}};
constexpr Layout kPanel{kCentre, kCentre, kCentre, {0, 0}, {600, 400}};
// With stretched anchors the size is added to the parent's, so -20 leaves a margin of 10 on each
// side: a 600 by 400 panel gives 580 by 380.
constexpr Layout kPadded{{0, 0}, {1, 1}, kCentre, {0, 0}, {-20, -20}};
constexpr Layout kBottomLeftIcon{{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}};

}  // namespace

TEST(UiRect, ScreenRectResolvesAnchorsThroughParentsAndScales) {
    struct Case {
        const char* what;
        std::optional<Layout> parent;
        Layout widget;
        Vec2 screen;
        Rect expected;
    };
    // The expected numbers follow the screen width over 1280. At 800x600 the scale is 0.625, not
    // 600/720, so a 200 by 100 widget becomes 125 by 62.5.
    const Case cases[] = {
        {"stretch at reference size", {}, kStretch, {1280, 720}, {0, 0, 1280, 720}},
        {"stretch at 1920x1080", {}, kStretch, {1920, 1080}, {0, 0, 1920, 1080}},
        {"stretch at 800x600", {}, kStretch, {800, 600}, {0, 0, 800, 600}},
        {"top-right corner", {}, kTopRight, {1280, 720}, {1070, 10, 200, 100}},
        {"top-right corner at 1920x1080", {}, kTopRight, {1920, 1080}, {1605, 15, 300, 150}},
        {"top-right corner at 800x600", {}, kTopRight, {800, 600}, {668.75f, 6.25f, 125, 62.5f}},
        {"centred at 800x600",
         {},
         {kCentre, kCentre, kCentre, {0, 0}, {400, 200}},
         {800, 600},
         {275, 237.5f, 250, 125}},
        {"pivot at its bottom left sits on the anchor",
         {},
         {kCentre, kCentre, {0, 0}, {0, 0}, {400, 200}},
         {1280, 720},
         {640, 160, 400, 200}},
        {"top bar stretched across",
         {},
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}},
         {1920, 1080},
         {0, 0, 1920, 120}},
        {"stretched bar grows away from a pivot at its left",
         {},
         {{0, 1}, {1, 1}, {0, 1}, {0, 0}, {-100, 80}},
         {1280, 720},
         {0, 0, 1180, 80}},
        {"padding inside a panel", kPanel, kPadded, {1280, 720}, {350, 170, 580, 380}},
        {"icon in a panel's corner", kPanel, kBottomLeftIcon, {1280, 720}, {350, 500, 50, 50}},
        {"icon in a panel's corner at 1920x1080",
         kPanel,
         kBottomLeftIcon,
         {1920, 1080},
         {525, 750, 75, 75}},
        {"icon in a panel's corner at 800x600",
         kPanel,
         kBottomLeftIcon,
         {800, 600},
         {218.75f, 387.5f, 31.25f, 31.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture f;
        UiRect* widget = nullptr;
        f.load([&](Scene& s) {
            engine::Object& canvas = s.create("Canvas");
            canvas.add_component<engine::Canvas>();
            engine::Object* holder = &canvas;
            if (c.parent) {
                holder = &canvas.add_child("panel");
                apply(holder->add_component<UiRect>(), *c.parent);
                // A plain grouping object between them does not break the chain.
                holder = &holder->add_child("group");
            }
            // In the panel cases the parent is the group, which has no rectangle of its own, so
            // the widget must resolve against the panel further up.
            widget = &holder->add_child("widget").add_component<UiRect>();
            apply(*widget, c.widget);
        });
        const Rect r = widget->screen_rect(c.screen);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3);
    }
}
