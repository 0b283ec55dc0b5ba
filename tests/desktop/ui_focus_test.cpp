#include "desktop/ui_focus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "desktop/focus_keys.h"
#include "engine/core/fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_rect.h"

using desktop::FocusMove;
using desktop::NavEvent;
using engine::Object;
using engine::Scene;
using engine::Vec2;

namespace {

constexpr Vec2 kWindow{1280, 720};

Object& place(Object& o, float x, float y, float w, float h) {
    auto& r = o.add_component<engine::UiRect>();
    r.set_anchors({0, 1}, {0, 1});
    r.set_pivot({0, 1});
    r.set_anchored_position({x, -y});
    r.set_size_delta({w, h});
    return o;
}

engine::Button& button(Object& parent, const std::string& name, float x, float y, float w = 160,
                       float h = 60) {
    Object& o = place(parent.add_child(name), x, y, w, h);
    o.add_component<engine::Image>();
    return o.add_component<engine::Button>();
}

// A menu as the focus sees it:
//
//   Back                    Shop
//            Play (main)
//   Lvl1     Lvl2 (locked)      Lvl3
//            Volume slider
// and, hidden until opened, a dialog over a full-screen dim backdrop with Yes / No.
struct Menu {
    explicit Menu(engine_test::SceneFixture& f) {
        f.load([this](Scene& s) {
            Object& canvas = s.create("Canvas");
            canvas.add_component<engine::Canvas>();
            place(canvas.add_child("Background"), 0, 0, 1280, 720).add_component<engine::Image>();
            button(canvas, "Back", 40, 40);
            button(canvas, "Shop", 1000, 40);
            button(canvas, "Play", 540, 200, 200, 80).set_main_action(true);
            button(canvas, "Lvl1", 40, 360);
            button(canvas, "Lvl2", 560, 360).set_interactable(false);
            button(canvas, "Lvl3", 1080, 360);
            Object& volume = place(canvas.add_child("Volume"), 490, 500, 300, 40);
            volume.add_component<engine::Slider>().set_value(0.5f);
            dialog = &place(canvas.add_child("Dialog"), 0, 0, 1280, 720);
            dialog->add_component<engine::Image>();
            button(*dialog, "Yes", 400, 330);
            button(*dialog, "No", 720, 330).set_main_action(true);
            dialog->set_active(false);
        });
        world = &f.world;
    }
    std::vector<desktop::FocusControl> candidates() const {
        return desktop::focus_candidates(desktop::layout_ui(*world, kWindow), kWindow, {});
    }
    engine::World* world = nullptr;
    Object* dialog = nullptr;
};

std::string name_of(const desktop::FocusControl* c) {
    if (!c) return "(none)";
    if (!c->overlay_name.empty()) return c->overlay_name;
    if (c->button) return c->button->object().name();
    if (c->slider) return c->slider->object().name();
    return "?";
}

std::size_t index_of(const std::vector<desktop::FocusControl>& cs, const std::string& name) {
    for (std::size_t i = 0; i < cs.size(); ++i) {
        if (name_of(&cs[i]) == name) return i;
    }
    ADD_FAILURE() << name << " is not a candidate";
    return 0;
}

}  // namespace

// Every move from every corner of the menu: the nearest control in line first, one
// off to the side only when nothing is in line, and at the edge the focus stays.
TEST(UiFocus, AMoveReachesTheNearestControlInThatDirection) {
    engine_test::SceneFixture f;
    const Menu menu(f);
    const auto cs = menu.candidates();
    struct Case {
        const char* from;
        FocusMove move;
        const char* to;  // "" : stays
    };
    const Case cases[] = {
        {"Play", FocusMove::Down, "Lvl2"}, {"Play", FocusMove::Up, "Shop"},
        {"Play", FocusMove::Left, "Lvl1"}, {"Lvl2", FocusMove::Down, "Volume"},
        {"Lvl2", FocusMove::Left, "Lvl1"}, {"Lvl2", FocusMove::Right, "Lvl3"},
        {"Lvl1", FocusMove::Up, "Back"},   {"Lvl1", FocusMove::Left, ""},
        {"Back", FocusMove::Up, ""},       {"Back", FocusMove::Right, "Shop"},
        {"Volume", FocusMove::Down, ""},   {"Volume", FocusMove::Up, "Lvl2"},
        {"Shop", FocusMove::Down, "Lvl3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " moved");
        const auto to = desktop::focus_neighbour(cs, index_of(cs, c.from), c.move);
        EXPECT_EQ(to ? name_of(&cs[*to]) : "", c.to);
    }
}

// The menu opens on its main action; the dialog over it keeps the focus inside
// itself, starting on its own main action, and closing it gives the focus back to
// the control it left; a main action shown beside the focus leaves it alone.
TEST(UiFocus, APanelOverTheScreenKeepsTheFocusUntilItCloses) {
    engine_test::SceneFixture f;
    Menu menu(f);
    desktop::UiFocus focus;
    focus.sync(menu.candidates());
    EXPECT_EQ(name_of(focus.focused()), "Play");
    ASSERT_TRUE(focus.move(FocusMove::Left));
    focus.sync(menu.candidates());
    EXPECT_EQ(name_of(focus.focused()), "Lvl1") << "kept while it is still there";

    menu.dialog->set_active(true);
    focus.sync(menu.candidates());
    EXPECT_EQ(name_of(focus.focused()), "No");
    ASSERT_EQ(focus.candidates().size(), 2u) << "only the dialog's buttons";
    EXPECT_TRUE(focus.move(FocusMove::Left));
    EXPECT_FALSE(focus.move(FocusMove::Left)) << "nothing under the dialog is reached";
    EXPECT_FALSE(focus.move(FocusMove::Up));

    menu.dialog->set_active(false);
    focus.sync(menu.candidates());
    EXPECT_EQ(name_of(focus.focused()), "Lvl1") << "back where the player was";

    Object& lvl3 = menu.candidates()[index_of(menu.candidates(), "Lvl3")].button->object();
    lvl3.set_active(false);
    focus.sync(menu.candidates());
    lvl3.get_component<engine::Button>()->set_main_action(true);
    lvl3.set_active(true);
    focus.sync(menu.candidates());
    EXPECT_EQ(name_of(focus.focused()), "Lvl1") << "a main action swapped in beside it";

    menu.dialog->set_active(true);
    focus.sync(menu.candidates());
    menu.dialog->set_active(false);
    focus.sync(menu.candidates());
    EXPECT_EQ(name_of(focus.focused()), "Lvl1");
}

// Which control a screen opens on: the usable main action, else the first usable
// control, else the first one; a locked button can be reached, not skipped.
TEST(UiFocus, TheFirstFocusIsTheUsableMainActionElseTheFirstUsableControl) {
    engine_test::SceneFixture f;
    Menu menu(f);
    const auto cs = menu.candidates();
    EXPECT_NE(std::find_if(cs.begin(), cs.end(),
                           [](const auto& c) { return name_of(&c) == "Lvl2" && !c.usable; }),
              cs.end())
        << "the locked level is a candidate, shown as unusable";

    struct Case {
        const char* what;
        bool play_usable;
        bool back_usable;
        const char* first;
    };
    const Case cases[] = {
        {"main action usable", true, true, "Play"},
        {"main action locked", false, true, "Back"},
        {"nothing usable", false, false, "Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& candidate : menu.candidates()) {
            if (name_of(&candidate) == "Play") candidate.button->set_interactable(c.play_usable);
            if (name_of(&candidate) == "Back") candidate.button->set_interactable(c.back_usable);
        }
        auto all = menu.candidates();
        if (!c.back_usable) {
            for (auto& candidate : all) candidate.usable = false;
        }
        desktop::UiFocus focus;
        focus.sync(all);
        EXPECT_EQ(name_of(focus.focused()), c.first);
    }
}

// A control under another graphic, or under an overlay, cannot be focused; an
// overlay's own buttons, while it shows any, are all there is.
TEST(UiFocus, CoveredControlsAreLeftOutAndAnOverlaysButtonsStandAlone) {
    engine_test::SceneFixture f;
    f.load([](Scene& s) {
        Object& canvas = s.create("Canvas");
        canvas.add_component<engine::Canvas>();
        button(canvas, "Under", 100, 100);
        button(canvas, "Banner", 100, 300);
        button(canvas, "Free", 600, 300);
        place(canvas.add_child("Sticker"), 90, 90, 200, 90).add_component<engine::Image>();
    });
    const auto items = desktop::layout_ui(f.world, kWindow);
    const auto cs = desktop::focus_candidates(items, kWindow, [](Vec2 p) { return p.y > 280; });
    ASSERT_EQ(cs.size(), 0u) << "Under is under the sticker, the others under the overlay";
    const auto open = desktop::focus_candidates(items, kWindow, {});
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(name_of(&open[0]), "Banner");

    const auto own = desktop::focus_candidates(std::vector<desktop::OverlayControl>{
        {"@consent-accept", {400, 400, 200, 60}}, {"@consent-refuse", {700, 400, 200, 60}}});
    desktop::UiFocus focus;
    focus.sync(own);
    EXPECT_EQ(name_of(focus.focused()), "@consent-accept");
    EXPECT_TRUE(focus.move(FocusMove::Right));
    EXPECT_EQ(name_of(focus.focused()), "@consent-refuse");
}

// The keys press as a finger does: held while the key is down, clicked when it
// comes up on the control that still has the focus, let go unclicked when the keys
// go to driving; a pointer press moves the focus; Left / Right change a focused
// slider.
TEST(FocusKeys, AKeyHoldsTheFocusedButtonAndClicksItOnRelease) {
    engine_test::SceneFixture f;
    Menu menu(f);
    engine::Button* play = nullptr;
    for (auto& c : menu.candidates()) {
        if (name_of(&c) == "Play") play = c.button.get();
    }
    ASSERT_NE(play, nullptr);
    int clicks = 0, presses = 0, releases = 0;
    play->on_click.add_listener([&] { ++clicks; });
    play->on_press.add_listener([&] { ++presses; });
    play->on_release.add_listener([&] { ++releases; });

    desktop::FocusKeys keys;
    const auto frame = [&](std::vector<NavEvent> nav, desktop::PointerFrame pointer = {}) {
        keys.frame(*menu.world, kWindow, desktop::layout_ui(*menu.world, kWindow), {}, pointer,
                   nav);
        keys.apply();
    };
    frame({{NavEvent::Kind::Press}});
    EXPECT_TRUE(play->held());
    EXPECT_EQ(presses, 1);
    frame({});
    EXPECT_TRUE(play->held()) << "held while the key is";
    EXPECT_EQ(clicks, 0);
    frame({{NavEvent::Kind::Release}});
    EXPECT_FALSE(play->held());
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 1);

    // Moved away while held: let go, not clicked.
    frame({{NavEvent::Kind::Press}, {NavEvent::Kind::Move, FocusMove::Down}});
    frame({{NavEvent::Kind::Release}});
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(name_of(keys.focus().focused()), "Lvl2");
    frame({{NavEvent::Kind::Press}, {NavEvent::Kind::Release}});
    EXPECT_EQ(clicks, 1) << "a locked level does nothing";

    // The keys went to driving while Play was held: let go, not clicked.
    frame({{NavEvent::Kind::Move, FocusMove::Up}, {NavEvent::Kind::Press}});
    ASSERT_TRUE(play->held());
    frame({{NavEvent::Kind::Cancel}});
    EXPECT_FALSE(play->held());
    EXPECT_EQ(clicks, 1);
    frame({{NavEvent::Kind::Release}});
    EXPECT_EQ(clicks, 1) << "nothing is held for the key-up to click";
    frame({{NavEvent::Kind::Move, FocusMove::Down}});

    frame({{NavEvent::Kind::Move, FocusMove::Down},
           {NavEvent::Kind::Move, FocusMove::Right},
           {NavEvent::Kind::Move, FocusMove::Right}});
    ASSERT_EQ(name_of(keys.focus().focused()), "Volume");
    EXPECT_FLOAT_EQ(keys.focus().focused()->slider->value(), 0.7f);
    frame({{NavEvent::Kind::Move, FocusMove::Left}});
    EXPECT_FLOAT_EQ(keys.focus().focused()->slider->value(), 0.6f);

    desktop::PointerFrame pointer;
    pointer.edges.push_back({true, {1100, 380}});
    frame({}, pointer);
    EXPECT_EQ(name_of(keys.focus().focused()), "Lvl3") << "a pointer press moves the focus";
    pointer.edges = {};
    pointer.position = {600, 230};
    frame({}, pointer);
    EXPECT_EQ(name_of(keys.focus().focused()), "Lvl3") << "hovering does not";
}

namespace {

// A first-run form: a name field (at most 6 characters) over its Save button.
struct NameForm {
    explicit NameForm(engine_test::SceneFixture& f) {
        f.load([this](Scene& s) {
            Object& canvas = s.create("Canvas");
            canvas.add_component<engine::Canvas>();
            Object& box = place(canvas.add_child("Name"), 440, 200, 400, 60);
            box.add_component<engine::Image>();
            field = &box.add_component<engine::InputField>();
            field->set_character_limit(6);
            button(canvas, "Save", 560, 300).set_main_action(true);
        });
        world = &f.world;
        field->on_end_edit.add_listener([this](const std::string& t) { ended.push_back(t); });
    }
    void frame(std::vector<NavEvent> nav) {
        keys.frame(*world, kWindow, desktop::layout_ui(*world, kWindow), {}, {}, nav);
        keys.apply();
    }
    // Walks the focus to the on-screen key `name` and presses it with A.
    void type_key(const std::string& name) {
        frame({});
        const auto& cs = keys.focus().candidates();
        for (std::size_t i = 0; i < cs.size(); ++i) {
            if (cs[i].overlay_name != name) continue;
            // The focus's own moves, found through the neighbours as a player steps.
            for (int guard = 0; guard < 40 && keys.focus().focused()->overlay_name != name;
                 ++guard) {
                const engine::Rect at = keys.focus().focused()->rect, to = cs[i].rect;
                const FocusMove m = std::fabs(to.y - at.y) > 1
                                        ? (to.y > at.y ? FocusMove::Down : FocusMove::Up)
                                        : (to.x > at.x ? FocusMove::Right : FocusMove::Left);
                frame({{NavEvent::Kind::Move, m}});
            }
        }
        ASSERT_EQ(name_of(keys.focus().focused()), name);
        frame({{NavEvent::Kind::Press, FocusMove::Up, true}, {NavEvent::Kind::Release}});
    }
    engine::World* world = nullptr;
    engine::InputField* field = nullptr;
    desktop::FocusKeys keys;
    std::vector<std::string> ended;
};

}  // namespace

// With only a gamepad, A on a name field opens the window's keyboard: its keys alone
// have the focus, A types the focused one (the first letter of a word a capital),
// the field's limit holds, Delete takes a character back, and Done writes the name
// and ends the edit as Enter would; the focus goes back to the field. B drops an
// edit and leaves the field as it was. Enter on the field opens the text box instead.
TEST(FocusKeys, APadPlayerTypesANameOnTheWindowsKeyboard) {
    engine_test::SceneFixture f;
    NameForm form(f);
    form.frame({});
    ASSERT_EQ(name_of(form.keys.focus().focused()), "Save");
    form.frame({{NavEvent::Kind::Move, FocusMove::Up}});
    ASSERT_TRUE(form.keys.focus().focused()->field);

    form.frame({{NavEvent::Kind::Press}, {NavEvent::Kind::Release}});
    EXPECT_FALSE(form.keys.typing()) << "Enter: the text box, not the window's keyboard";
    EXPECT_EQ(form.keys.take_field_to_edit().get(), form.field);

    form.frame({{NavEvent::Kind::Press, FocusMove::Up, true}, {NavEvent::Kind::Release}});
    ASSERT_TRUE(form.keys.typing());
    form.frame({});
    for (const auto& c : form.keys.focus().candidates())
        EXPECT_TRUE(c.overlay_name.starts_with("key:")) << "a key, not " << name_of(&c);
    EXPECT_EQ(name_of(form.keys.focus().focused()), "key:Q") << "the focus starts on a letter";

    for (const char* k : {"key:K", "key:I", "key:M", "key:Space", "key:L", "key:E", "key:E",
                          "key:Delete", "key:E", "key:E"})
        form.type_key(k);
    EXPECT_EQ(form.field->text(), "") << "nothing is written before Done";
    form.type_key("key:Done");
    EXPECT_FALSE(form.keys.typing());
    EXPECT_EQ(form.field->text(), "Kim Le") << "capitals, the Delete and the limit of 6";
    EXPECT_EQ(form.ended, std::vector<std::string>{"Kim Le"});
    form.frame({});
    EXPECT_TRUE(form.keys.focus().focused()->field) << "back on the field";

    form.frame({{NavEvent::Kind::Press, FocusMove::Up, true}, {NavEvent::Kind::Release}});
    form.type_key("key:Delete");
    form.frame({{NavEvent::Kind::Back}});
    EXPECT_FALSE(form.keys.typing());
    form.frame({});
    EXPECT_EQ(form.field->text(), "Kim Le") << "B dropped the edit";
    EXPECT_EQ(form.ended.size(), 1u);

    // The form going away closes the keyboard with it.
    form.frame({{NavEvent::Kind::Press, FocusMove::Up, true}, {NavEvent::Kind::Release}});
    ASSERT_TRUE(form.keys.typing());
    form.field->object().parent()->set_active(false);
    form.frame({});
    EXPECT_FALSE(form.keys.typing());
}
