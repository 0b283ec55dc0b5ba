/*
 * Checks how a scene's UI becomes a flat list of items to draw and how a point in the window finds
 * a widget in it. Each test builds canvases and widgets in a scene fixture and calls layout_ui
 * with a window size, which gives items in drawing order with their window rectangles. hit_test
 * then works on that list, so the point must be in pixels of the same window size. The items point
 * to objects of the scene, so the fixture has to outlive them.
 */
#include "desktop/ui_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

using desktop::UiItemKind;
using engine::Object;
using engine::Scene;
using engine::Vec2;

namespace {

// At this size one reference pixel is one window pixel, so the rectangles given to place() can be
// compared directly with window points.
constexpr Vec2 kWindow{1280, 720};

// A widget at reference pixels (x, y from the top left, w x h).
engine::UiRect& place(Object& o, float x, float y, float w, float h) {
    // Both anchors and the pivot sit at the parent's top left corner, (0, 1) because y points up
    // in this layout; hence the -y. With the anchors together, the size delta is the whole size.
    auto& r = o.add_component<engine::UiRect>();
    r.set_anchors({0, 1}, {0, 1});
    r.set_pivot({0, 1});
    r.set_anchored_position({x, -y});
    r.set_size_delta({w, h});
    return r;
}

// Names from back to front; a later name is drawn over an earlier one.
std::vector<std::string> order(const std::vector<desktop::UiItem>& items) {
    std::vector<std::string> names;
    for (const auto& i : items) names.push_back(i.object->name());
    return names;
}

}  // namespace

// Children cover their parents, later siblings cover earlier ones, canvases stack
// by sort order; what is not in play is not drawn.
TEST(UiLayout, DrawsCanvasesBySortOrderAndChildrenOverTheirParents) {
    engine_test::SceneFixture f;
    f.load([](Scene& s) {
        Object& top = s.create("TopCanvas");
        // Created first but given the highest order, so the order of creation alone would put
        // Popup in the wrong place.
        top.add_component<engine::Canvas>().set_sort_order(5);
        top.add_child("Popup").add_component<engine::Image>();

        Object& main = s.create("MainCanvas");
        main.add_component<engine::Canvas>();
        Object& panel = main.add_child("Panel");
        panel.add_component<engine::Image>();
        Object& button = panel.add_child("Button");
        button.add_component<engine::Button>();
        button.add_child("Label").add_component<engine::Text>("Go");
        panel.add_child("Hidden").add_component<engine::Image>();
        // Index 1 is Hidden, the second child added to the panel; a child added before it would
        // shift the index.
        panel.child(1).set_active(false);
        Object& off = panel.add_child("DisabledImage");
        off.add_component<engine::Image>().set_enabled(false);
        // A nested canvas is sorted by its own order, so Badge leaves the panel's run and comes
        // after Footer, although it is earlier in the tree.
        Object& nested = panel.add_child("NestedCanvas");
        nested.add_component<engine::Canvas>().set_sort_order(1);
        nested.add_child("Badge").add_component<engine::Image>();
        main.add_child("Footer").add_component<engine::Text>("v1");

        Object& gone = s.create("OffCanvas");
        gone.add_component<engine::Canvas>().set_enabled(false);
        gone.add_child("Ghost").add_component<engine::Image>();
    });
    const auto items = desktop::layout_ui(f.world, kWindow);
    // MainCanvas has no order set and comes first, then the nested canvas with 1, then TopCanvas
    // with 5. Hidden, DisabledImage and Ghost are missing because their object, graphic or canvas
    // is switched off.
    EXPECT_EQ(order(items),
              (std::vector<std::string>{"Panel", "Button", "Label", "Footer", "Badge", "Popup"}));
    // This button has no Image, yet it still yields an item of its own to draw and to press.
    EXPECT_EQ(items[1].kind, UiItemKind::ButtonFace);
    ASSERT_NE(items[2].enclosing, nullptr);
    EXPECT_EQ(items[2].enclosing->object().name(), "Button");
}

// The press goes to the topmost graphic under the pointer and from there to the
// nearest button, slider or field above it; a graphic with none blocks it.
TEST(UiLayout, APressReachesTheNearestWidgetAboveTheTopmostGraphic) {
    engine_test::SceneFixture f;
    f.load([](Scene& s) {
        Object& canvas = s.create("Canvas");
        canvas.add_component<engine::Canvas>();
        Object& play = canvas.add_child("Play");
        place(play, 100, 100, 200, 80);
        play.add_component<engine::Image>();
        play.add_component<engine::Button>();
        Object& label = play.add_child("PlayLabel");
        // Placed relative to Play, so in the window the label covers x 100 to 220 and y 100 to
        // 140. The point (110, 110) hits it, while (150, 160) lies below it on the bare button.
        place(label, 0, 0, 120, 40);
        label.add_component<engine::Text>("Play");
        Object& locked = canvas.add_child("Locked");
        place(locked, 400, 100, 200, 80);
        locked.add_component<engine::Image>();
        locked.add_component<engine::Button>().set_interactable(false);
        Object& volume = canvas.add_child("Volume");
        place(volume, 100, 300, 300, 40);
        volume.add_component<engine::Slider>();
        Object& name = canvas.add_child("Name");
        place(name, 100, 400, 300, 40);
        name.add_component<engine::InputField>();
        Object& cover = canvas.add_child("Cover");  // a later panel over part of Play
        // Covers x 250 to 350 and so overlaps the last 50 pixels of Play, clear of the label. The
        // point (260, 140) is inside both.
        place(cover, 250, 100, 100, 80);
        cover.add_component<engine::Image>();
    });
    const auto items = desktop::layout_ui(f.world, kWindow);
    struct Case {
        const char* what;
        Vec2 at;
        const char* reaches;  // the widget's object, "" for none
        bool usable;
    };
    // A locked button is still reached but is not usable, which sets it apart from a press that
    // finds no widget.
    const Case cases[] = {
        {"on the button", {150, 160}, "Play", true},
        {"on its label", {110, 110}, "Play", true},
        {"on the panel covering it", {260, 140}, "", false},
        {"on a locked button", {450, 140}, "Locked", false},
        {"on the slider", {200, 320}, "Volume", true},
        {"on the field", {200, 420}, "Name", true},
        {"on nothing", {1000, 600}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const desktop::UiTarget t = desktop::hit_test(items, c.at);
        // Takes the first pointer that is set. The casts to the common base are needed because the
        // branches of a conditional must share one type.
        const engine::Component* w = t.button   ? static_cast<engine::Component*>(t.button)
                                     : t.slider ? static_cast<engine::Component*>(t.slider)
                                                : static_cast<engine::Component*>(t.field);
        EXPECT_EQ(w ? w->object().name() : std::string(), c.reaches);
        EXPECT_EQ(t.usable(), c.usable);
    }
}

TEST(UiLayout, WidgetsWithoutARectShareTheirParentsAndFieldTextsAreNotDrawnTwice) {
    engine_test::SceneFixture f;
    f.load([](Scene& s) {
        Object& canvas = s.create("Canvas");
        canvas.add_component<engine::Canvas>();
        Object& box = canvas.add_child("Box");
        place(box, 10, 20, 300, 50);
        auto& field = box.add_component<engine::InputField>();
        Object& shown = box.add_child("Shown");
        // Makes Shown the text the field itself displays, so it must not appear as an item as
        // well. Caption is an ordinary text and stays in the list.
        field.set_text_component(&shown.add_component<engine::Text>());
        box.add_child("Caption").add_component<engine::Text>("Name");
    });
    const auto items = desktop::layout_ui(f.world, kWindow);
    ASSERT_EQ(order(items), (std::vector<std::string>{"Box", "Caption"}));
    // Caption has no UiRect and takes over Box's rectangle. In the result y counts down from the
    // top of the window, so place()'s 20 comes back as 20.
    EXPECT_EQ(items[1].rect, (engine::Rect{10, 20, 300, 50}));
    // A 640 x 360 window halves the reference canvas.
    const auto half = desktop::layout_ui(f.world, {640, 360});
    // Both sides shrink by the same factor, 640 / 1280 and 360 / 720, so position and size are
    // halved alike.
    EXPECT_EQ(half[0].rect, (engine::Rect{5, 10, 150, 25}));
    EXPECT_FLOAT_EQ(half[0].scale, 0.5f);
}
