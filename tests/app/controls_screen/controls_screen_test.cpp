#include "app/controls_screen/controls_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controls_screen/controls_layout.h"

namespace {

using desktop::InputEvent;
using desktop::PadButton;
using desktop::PadState;
using Strings = std::vector<std::string>;

std::size_t action(std::string_view id) {
    return *find_action(id);
}

// The screen open on its controls page, played by the events a window hears.
struct Screen {
    ControlsScreen s;
    double now = 0;

    Screen() { s.open(); }
    const ActionBinding& of(std::string_view id) const { return s.settings().bindings[action(id)]; }
    void press(const std::string& name) { ASSERT_TRUE(s.press(name)) << name; }
    void slot(std::string_view id, bool pad, std::size_t i) {
        press(ControlsScreen::slot_name({action(id), pad, i}));
    }
    void key(const std::string& name) {
        s.hear(InputEvent::key_event(name, true), now);
        s.hear(InputEvent::key_event(name, false), now);
    }
    void pad(const PadState& state) { s.hear(InputEvent::pads(state), now); }
    void pad_button(PadButton b) {
        PadState down;
        down.button(b) = true;
        pad(down);
        pad({});
    }
};

TEST(ControlsScreen, AKeyPressedWhileASlotCapturesBindsItThere) {
    Screen t;
    t.slot("Horn", false, 0);
    ASSERT_TRUE(t.s.capturing());
    t.key("X");
    EXPECT_FALSE(t.s.capturing());
    EXPECT_EQ(t.of("Horn").keys, Strings{"X"});
    // An empty second slot takes a second key beside the first.
    t.slot("Horn", false, 1);
    t.key("J");
    EXPECT_EQ(t.of("Horn").keys, (Strings{"X", "J"}));
    EXPECT_EQ(t.s.changes(), 2u);
}

// A table of rebindings onto inputs other actions hold: the one that had it gets
// the slot's old input in its place (a swap), or loses it when the slot was
// empty; an action read elsewhere (Back, on the menus) keeps its own.
TEST(ControlsScreen, AnInputInUseElsewhereIsSwappedNeverDuplicated) {
    struct Case {
        const char* action;
        std::size_t slot;
        const char* key;
        const char* other;
        Strings mine, theirs;
    } cases[] = {
        {"Horn", 0, "L", "Lights", {"L"}, {"H"}},                   // swapped
        {"Horn", 1, "L", "Lights", {"H", "L"}, {}},                 // an empty slot: taken
        {"Throttle", 0, "S", "Brake", {"S", "W"}, {"Down", "Up"}},  // same axis
        {"Horn", 0, "W", "Throttle", {"W"}, {"Up", "H"}},           // a button from an axis
        {"Back", 0, "H", "Horn", {"H"}, {"H"}},                     // menus and levels apart
        {"Pause", 0, "Q", "IndicatorLeft", {"Q"}, {"Escape"}},      // Back keeps its Escape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " <- " + c.key);
        Screen t;
        t.slot(c.action, false, c.slot);
        t.key(c.key);
        EXPECT_EQ(t.of(c.action).keys, c.mine);
        EXPECT_EQ(t.of(c.other).keys, c.theirs);
        if (c.mine != c.theirs) {
            EXPECT_NE(t.s.notice().find(control_actions()[action(c.other)].label),
                      std::string::npos)
                << "the notice does not say who lost it: " << t.s.notice();
        }
    }
    // Binding Pause to Q: Back still has Escape, the way back on the menus.
    Screen t;
    t.slot("Pause", false, 0);
    t.key("Q");
    EXPECT_EQ(t.of("Back").keys, Strings{"Escape"});
}

TEST(ControlsScreen, EscOrTheSlotAgainOrTimeCancelTheCaptureAndEscThenCloses) {
    Screen t;
    t.slot("Camera", false, 0);
    t.key("Escape");
    EXPECT_FALSE(t.s.capturing());
    EXPECT_TRUE(t.s.is_open()) << "the Esc that cancels a capture does not also close";
    t.slot("Camera", false, 0);
    t.slot("Camera", false, 0);
    EXPECT_FALSE(t.s.capturing());
    t.slot("Camera", false, 0);
    t.s.tick(ControlsScreen::kCaptureSeconds + 0.1);
    EXPECT_FALSE(t.s.capturing());
    // F3 and F11 are the window's: the capture waits for another key.
    t.s.tick(20);
    t.now = 20;
    t.slot("Camera", false, 0);
    t.key("F11");
    EXPECT_TRUE(t.s.capturing());
    t.key("Escape");
    EXPECT_EQ(t.of("Camera").keys, Strings{"C"});
    EXPECT_EQ(t.s.changes(), 0u);
    t.key("Escape");
    EXPECT_FALSE(t.s.is_open());
}

TEST(ControlsScreen, ResetGivesOneActionOrAllTheirDefaultsAndTakesThemBack) {
    Screen t;
    t.slot("Horn", false, 0);
    t.key("K");
    t.slot("Lights", false, 0);
    t.key("H");  // the player gives Lights the horn's default key
    t.press(ControlsScreen::reset_name(action("Horn")));
    EXPECT_EQ(t.of("Horn"), default_binding(action("Horn")));
    EXPECT_TRUE(t.of("Lights").keys.empty()) << "H would be on two actions";
    t.slot("Brake", true, 0);
    t.pad_button(PadButton::Y);
    EXPECT_EQ(t.of("Camera").pad, Strings{}) << "a trigger would be dead on a button action";
    t.press(std::string(kControlPrefix) + "reset-all");
    EXPECT_EQ(t.s.settings().bindings, default_bindings());
}

TEST(ControlsScreen, APadSlotTakesAButtonOrAPushedStickAndButtonActionsOnlyButtons) {
    Screen t;
    t.slot("Horn", true, 0);
    t.key("J");  // a key is no gamepad input
    ASSERT_TRUE(t.s.capturing());
    t.pad_button(PadButton::X);
    EXPECT_EQ(t.of("Horn").pad, Strings{"X"});
    EXPECT_EQ(t.of("Lights").pad, Strings{"A"}) << "Lights gets the horn's old A";
    PadState half;
    half.axis(desktop::PadAxis::RightY) = -0.9f;
    t.slot("Horn", true, 0);
    t.pad(half);
    EXPECT_TRUE(t.s.capturing()) << "a stick cannot hold a button down";
    t.pad({});
    t.key("Escape");
    t.slot("Throttle", true, 1);
    t.pad(half);
    t.pad({});
    EXPECT_EQ(t.of("Throttle").pad, (Strings{"RightTrigger", "RightStickUp", "DpadUp"}));
    // B closes the screen; until it comes up the game must not hear it as Back.
    PadState b;
    b.button(PadButton::B) = true;
    t.pad(b);
    EXPECT_FALSE(t.s.is_open());
    EXPECT_FALSE(t.s.pad_at_rest());
    t.pad({});
    EXPECT_TRUE(t.s.pad_at_rest());
}

// Enter or A that ends a capture comes up as a press of the focused slot: that
// press does not start the capture again.
TEST(ControlsScreen, TheKeyThatEndsACaptureDoesNotStartTheNextOne) {
    Screen t;
    t.slot("Skip", false, 0);
    t.key("Space");  // Skip on Space: the handbrake gets Enter
    EXPECT_TRUE(t.s.press(ControlsScreen::slot_name({action("Skip"), false, 0})));
    EXPECT_FALSE(t.s.capturing());
    EXPECT_EQ(t.of("Skip").keys, Strings{"Space"});
    EXPECT_EQ(t.of("Handbrake").keys, Strings{"Return"});
}

TEST(ControlsScreen, TheGraphicsPageChangesQualityWindowAndSyncAndCountsOnlyChanges) {
    Screen t;
    t.press(std::string(kControlPrefix) + "page-graphics");
    t.press(std::string(kGraphicsPrefix) + "quality-high");
    t.press(std::string(kGraphicsPrefix) + "size-1920x1080");
    t.press(std::string(kGraphicsPrefix) + "fullscreen-on");
    t.press(std::string(kGraphicsPrefix) + "vsync-off");
    t.press(std::string(kGraphicsPrefix) + "vsync-off");
    const Settings& s = t.s.settings();
    EXPECT_EQ(s.quality, desktop::GraphicsQuality::High);
    EXPECT_EQ(s.width, 1920);
    EXPECT_EQ(s.height, 1080);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_FALSE(s.vsync);
    EXPECT_EQ(t.s.changes(), 4u);
    EXPECT_FALSE(t.s.press("@graphics-quality-ultra"));
    t.press(std::string(kControlPrefix) + "done");
    EXPECT_FALSE(t.s.is_open());
}

// Every control the screen names is laid out on both pages inside the window,
// and every slot of every action is there to press.
TEST(ControlsScreen, TheLayoutHoldsEverySlotInsideTheWindow) {
    Screen t;
    for (const engine::Vec2 window : {engine::Vec2{1280, 720}, engine::Vec2{800, 450}}) {
        const auto items = controls_screen_items(t.s, window);
        std::size_t slots = 0;
        for (const ScreenItem& i : items) {
            if (!i.is_control()) continue;
            EXPECT_GE(i.rect.x, 0);
            EXPECT_LE(i.rect.x + i.rect.width, window.x);
            EXPECT_LE(i.rect.y + i.rect.height, window.y) << i.name;
            if (i.name.find("-key") != std::string::npos ||
                i.name.find("-pad") != std::string::npos)
                ++slots;
        }
        EXPECT_EQ(slots, control_actions().size() * (kMaxKeys + kMaxPad));
    }
}

}  // namespace
