/*
 * Drives a button through direct calls, with no pointer input, and checks which listeners run, how
 * often and in what order. Each test loads a small scene through the fixture, keeps a raw pointer
 * to the component built there, and lets the listeners write into local counters or a journal. A
 * click stands alone, while press and release form a pair with a held state between them. The last
 * test covers the lookups that find buttons by object name or by whether they can be clicked.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/fixture.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_lookup.h"

using engine::Button;
using engine::Scene;
using engine_test::SceneFixture;

// Each failing row switches off one condition, so the trace names the one that was missed. The
// returned flag and the listener count are checked together: a refused call must return false and
// also run nothing.
TEST(Button, ClickAndPressFireOnlyWhenInteractableActiveAndEnabled) {
    struct Case {
        const char* what;
        bool interactable;
        bool enabled;
        bool active;
        bool parent_active;
        bool fires;
    };
    const Case cases[] = {
        {"usable", true, true, true, true, true},
        {"not interactable", false, true, true, true, false},
        {"disabled", true, false, true, true, false},
        {"inactive object", true, true, false, true, false},
        {"hidden panel above it", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture f;
        Button* button = nullptr;
        int clicks = 0;
        int presses = 0;
        f.load([&](Scene& s) {
            engine::Object& panel = s.create("panel");
            engine::Object& o = panel.add_child("Next");
            button = &o.add_component<Button>();
            button->on_click.add_listener([&] { ++clicks; });
            button->on_press.add_listener([&] { ++presses; });
            button->set_interactable(c.interactable);
            button->set_enabled(c.enabled);
            o.set_active(c.active);
            // Hides the parent while the button's own object keeps its active flag, so the button
            // has to take its ancestors into account.
            panel.set_active(c.parent_active);
        });
        EXPECT_EQ(button->click(), c.fires);
        EXPECT_EQ(clicks, c.fires ? 1 : 0);
        EXPECT_EQ(button->press(), c.fires);
        EXPECT_EQ(presses, c.fires ? 1 : 0);
    }
}

// A press that fired is owed exactly one release, even if the button becomes unusable in between.
// Without that rule a horn started by the press would never get its stop call.
TEST(Button, AReleaseAnswersAFiredPressWhateverHappenedToTheButtonMeanwhile) {
    struct Case {
        const char* while_held;
        std::function<void(Button&)> change;
    };
    const Case cases[] = {
        {"nothing", [](Button&) {}},
        {"made non-interactable", [](Button& b) { b.set_interactable(false); }},
        {"disabled", [](Button& b) { b.set_enabled(false); }},
        {"its object hidden", [](Button& b) { b.object().set_active(false); }},
        {"the panel above hidden", [](Button& b) { b.object().parent()->set_active(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.while_held);
        SceneFixture f;
        Button* button = nullptr;
        std::vector<std::string> horn;
        f.load([&](Scene& s) {
            button = &s.create("HUD").add_child("Horn").add_component<Button>();
            button->on_press.add_listener([&] { horn.push_back("Playhorn"); });
            button->on_release.add_listener([&] { horn.push_back("Stophorn"); });
        });
        EXPECT_FALSE(button->release()) << "no press yet";
        ASSERT_TRUE(button->press());
        EXPECT_FALSE(button->press()) << "already held";
        EXPECT_TRUE(button->held());
        // Apart from the first row, each change would refuse a new press, yet the release below
        // must still go through.
        c.change(*button);
        EXPECT_TRUE(button->release());
        EXPECT_FALSE(button->release()) << "one release per press";
        EXPECT_FALSE(button->held());
        EXPECT_EQ(horn, (std::vector<std::string>{"Playhorn", "Stophorn"}));
    }
}

// Plain and text-bound listeners share one list and run in the order they were added, so the
// journal has four entries with the two links between the plain ones.
TEST(Button, BindingsRunInOrderAndTextBindingsGetTheirArgument) {
    SceneFixture f;
    Button* button = nullptr;
    std::vector<std::string> journal;
    f.load([&](Scene& s) { button = &s.create("Privacy").add_component<Button>(); });
    const auto link = [&](const std::string& url) { journal.push_back("open " + url); };
    button->on_click.add_listener([&] { journal.push_back("click sound"); });
    button->on_click.add_listener(link, "https://example.com/privacy");
    button->on_click.add_listener(link, "https://example.com/terms");
    button->on_click.add_listener([&] { journal.push_back("banner"); });
    ASSERT_TRUE(button->click());
    EXPECT_EQ(journal, (std::vector<std::string>{"click sound", "open https://example.com/privacy",
                                                 "open https://example.com/terms", "banner"}));
    // Reports just the bound texts, in binding order; the two plain listeners add no empty
    // entries.
    EXPECT_EQ(
        button->on_click.arguments(),
        (std::vector<std::string>{"https://example.com/privacy", "https://example.com/terms"}));
}

// An exception stops at the listener that threw it: the click still counts as fired, and the log
// line carries the object's name, the event and the exception's text.
TEST(Button, AFailingListenerIsLoggedAndTheOthersStillRun) {
    SceneFixture f;
    Button* button = nullptr;
    int after = 0;
    f.load([&](Scene& s) { button = &s.create("Next").add_component<Button>(); });
    button->on_click.add_listener([] { throw std::runtime_error("null panel"); });
    button->on_click.add_listener([&] { ++after; });
    engine::LogCapture log;
    EXPECT_TRUE(button->click());
    EXPECT_TRUE(log.contains("Button 'Next' on_click: listener failed: null panel"));
    EXPECT_EQ(after, 1);
}

// A click works through the listeners bound when it began. The first click therefore runs first,
// second, third although second is removed and late is added on the way; the next one runs first,
// third, late.
TEST(Button, BindingChangesDuringAClickTakeEffectFromTheNextClick) {
    SceneFixture f;
    Button* button = nullptr;
    std::vector<std::string> journal;
    f.load([&](Scene& s) { button = &s.create("Next").add_component<Button>(); });
    // Declared before the first listener because that lambda captures it by reference; the real id
    // is stored further down, before any click reads it.
    int second = 0;
    bool rebound = false;
    button->on_click.add_listener([&] {
        journal.push_back("first");
        // Makes the rebinding happen once. Without it the second click would bind another late
        // listener.
        if (rebound) return;
        rebound = true;
        button->on_click.remove_listener(second);
        button->on_click.add_listener([&] { journal.push_back("late"); });
    });
    second = button->on_click.add_listener([&] { journal.push_back("second"); });
    button->on_click.add_listener([&] { journal.push_back("third"); });
    button->click();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third"}));
    journal.clear();
    button->click();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "third", "late"}));
}

TEST(WidgetLookup, FindsWhatAPlayerCouldSeeAndPress) {
    SceneFixture f;
    Button* shown_next = nullptr;
    Button* locked = nullptr;
    Button* persistent = nullptr;
    f.load([&](Scene& s) {
        // The hidden panel is created first and holds a button of the same name, so a lookup that
        // stopped at the first match would return the wrong one.
        engine::Object& pause = s.create("PausePanel");
        pause.add_child("Next").add_component<Button>();
        pause.set_active(false);
        engine::Object& complete = s.create("CompletePanel");
        engine::Object& next = complete.add_child("Next");
        shown_next = &next.add_component<Button>();
        next.add_child("label").add_component<engine::Text>("NEXT LEVEL");
        locked = &complete.add_child("Level5").add_component<Button>();
        locked->set_interactable(false);
        engine::Object& overlay = s.create("AdOverlay");
        persistent = &overlay.add_component<Button>();
        // Marks the overlay to outlive scene loads; both lookups must still include it.
        overlay.set_survives_scene_load();
    });
    EXPECT_EQ(engine::find_button(f.world, "Next"), shown_next)
        << "an inactive object of the same name does not hide the shown one";
    EXPECT_EQ(engine::find_button(f.world, "Level5"), locked) << "found, though not clickable";
    EXPECT_EQ(engine::find_button(f.world, "AdOverlay"), persistent);
    EXPECT_EQ(engine::find_button(f.world, "Missing"), nullptr);
    EXPECT_EQ(engine::clickable_buttons(f.world), (std::vector<Button*>{shown_next, persistent}));
    // The label comes from the child's text; Level5 has no text below it, so its object name is
    // used instead.
    EXPECT_EQ(shown_next->label(), "NEXT LEVEL");
    EXPECT_EQ(locked->label(), "Level5");
}
