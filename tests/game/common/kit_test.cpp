// The level kit's shared pieces, on the virtual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/ads/ads_manager.h"
#include "game/common/ad_break.h"
#include "game/common/game_events.h"
#include "game/common/scene_array.h"
#include "game/common/services.h"
#include "game/game_fixture.h"

namespace {

using game_test::GameFixture;
using game_test::kFrame;

// An empty component: a sequence needs a behaviour to run on, and this one adds nothing of its own
// to the timing.
class Host : public engine::Behaviour {};

// Looks at the error level alone, so warnings and plain messages do not count as a failure.
bool logged_an_error(const engine::LogCapture& log) {
    for (const auto& e : log.entries()) {
        if (e.level == engine::LogLevel::Error) return true;
    }
    return false;
}

// Reading a bad entry throws, while require collects messages in a list, so a scene builder's gaps
// can be reported together. The try blocks are there because the exact text matters as well as the
// type; FAIL is reached only if nothing was thrown.
TEST(SceneArray, ErrorsNameTheFieldAndTheIndexAndValidationListsEveryGap) {
    GameFixture f;
    engine::Object* a = nullptr;
    engine::Object* gone = nullptr;
    f.load("First", [&](engine::Scene& s) {
        a = &s.create("A");
        gone = &s.create("Gone");
    });
    kit::ObjectArray Panels{"Panels"};
    Panels = {a, gone, nullptr};
    gone->destroy();
    // After this frame the destroyed object's entry must read as empty, just like the null one
    // beside it.
    f.world.step(kFrame);

    EXPECT_EQ(&Panels[0], a);
    try {
        (void)Panels[5];
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        // An index past the end is an out_of_range, an entry with nothing behind it a
        // runtime_error. Neither type derives from the other, so a mix-up would not be caught by
        // the wrong handler.
        EXPECT_EQ(std::string(e.what()),
                  "Panels has 3 entries, no entry 5; fill it in the scene builder");
    }
    try {
        (void)Panels[1];
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Panels[1] is empty or was destroyed");
    }
    std::vector<std::string> problems;
    // Asking for 4 with 3 entries gives the length message first and then the gaps in index order;
    // the absent index 3 gets no line of its own.
    Panels.require(problems, 4);
    EXPECT_EQ(problems, (std::vector<std::string>{"Panels has 3 entries; the level needs 4",
                                                  "Panels[1] is empty", "Panels[2] is empty"}));
}

TEST(SceneArray, AnEnumNamesTheSlotsAndItsCountIsWhatValidationRequires) {
    // Count comes last and so equals the number of slots before it, here 3. A new slot must go in
    // front of it, or validation will not require it.
    enum class PanelAt { Pause, Complete, Loading, Count };
    GameFixture f;
    engine::Object* a = nullptr;
    f.load("First", [&](engine::Scene& s) { a = &s.create("A"); });
    kit::ObjectArray Panels{"Panels"};
    Panels = {a};

    EXPECT_EQ(&Panels[PanelAt::Pause], a);
    EXPECT_TRUE(Panels.has(PanelAt::Pause));
    // Asking about a slot past the end answers false, where indexing the same slot throws.
    EXPECT_FALSE(Panels.has(PanelAt::Loading));
    EXPECT_THROW((void)Panels[PanelAt::Loading], std::out_of_range);
    std::vector<std::string> problems;
    Panels.require<PanelAt>(problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"Panels has 1 entries; the level needs 3"}));

    // A builder that fills slots by name leaves the ones it forgot empty.
    kit::ObjectArray Filled{"Filled"};
    // Slot 2 is filled in an empty array, which has to grow to three entries; the length is then
    // right and the complaints are about slots 0 and 1.
    Filled.put(PanelAt::Loading, a);
    EXPECT_EQ(&Filled[PanelAt::Loading], a);
    problems.clear();
    Filled.require<PanelAt>(problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"Filled[0] is empty", "Filled[1] is empty"}));
}

// A level scene builds only the level it opens on: the other levels' entries
// keep the indices after them, pass validation, and say why they are missing.
TEST(SceneArray, AnEntryLeftOutPassesValidationAndSaysItWasNotBuilt) {
    GameFixture f;
    engine::Object* built = nullptr;
    f.load("First", [&](engine::Scene& s) { built = &s.create("Level 2"); });
    kit::ObjectArray LevelsBus{"LevelsBus"};
    // Without an argument leave_out appends a marked placeholder. The four calls give: 0 left out,
    // 1 built, 2 left out, 3 a plain null, which is a real gap.
    LevelsBus.leave_out();
    LevelsBus.emplace_back(built);
    LevelsBus.leave_out();
    LevelsBus.emplace_back(nullptr);

    EXPECT_EQ(LevelsBus.count(), 4);
    EXPECT_EQ(&LevelsBus[1], built);
    EXPECT_TRUE(LevelsBus.left_out(2));
    EXPECT_FALSE(LevelsBus.left_out(3));
    try {
        (void)LevelsBus[2];
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "LevelsBus[2] was not built: this scene builds only the level it opens on; load "
                  "it again with that level chosen");
    }
    std::vector<std::string> problems;
    // The length of 4 is met because placeholders count, and only the unmarked null at 3 is
    // reported.
    LevelsBus.require(problems, 4);
    EXPECT_EQ(problems, std::vector<std::string>{"LevelsBus[3] is empty"});
    // Filled afresh, nothing is left out any more.
    LevelsBus = {built};
    // Index 0 was left out before the assignment, so this shows that the old marks go together
    // with the old entries.
    EXPECT_FALSE(LevelsBus.left_out(0));

    // A named slot left out passes validation too.
    enum class LevelAt { First, Second, Count };
    kit::ObjectArray Named{"Named"};
    Named.put(LevelAt::First, built);
    Named.leave_out(LevelAt::Second);
    EXPECT_TRUE(Named.left_out(LevelAt::Second));
    EXPECT_FALSE(Named.has(LevelAt::Second));
    problems.clear();
    Named.require<LevelAt>(problems);
    EXPECT_TRUE(problems.empty());
}

TEST(LevelServices, WithoutManagersEveryCallIsQuietAndWithOneItArrives) {
    {
        // Declared before the fixture, the capture is already listening while the fixture is built
        // and is destroyed after it. The enclosing block ends this world before the second fixture
        // starts.
        engine::LogCapture log;
        GameFixture f;
        f.load("First", [](engine::Scene&) {});
        EXPECT_FALSE(kit::ads().live());
        EXPECT_FALSE(kit::sound_manager().live());
        kit::ads().showAdmobInterstitial();
        kit::ads().showAdmobAdpativeBannerTop();
        kit::ads().hideAdmobTopBanner();
        kit::sound_manager().PlaymenuSound();
        kit::sound_manager().set_music_volume(0.5f);
        // A second of frames gives a request that was wrongly passed on time to show an ad or log
        // an error.
        f.world.run_for(1.0);
        EXPECT_FALSE(f.sdk->full_screen_ad().has_value());
        EXPECT_FALSE(logged_an_error(log));
    }
    GameFixture f;
    f.initialised_ad_manager();
    EXPECT_TRUE(kit::ads().live());
    kit::ads().showAdmobInterstitial();
    // The ad need not be up when the call returns, so the world runs until it shows, for at most
    // half a second.
    EXPECT_TRUE(f.world.run_until([&] { return f.sdk->full_screen_ad().has_value(); }, 0.5));
}

TEST(AdBreak, TheLastStepRunsAfterOnePointFiveSecondsAndTheScreensOwnWait) {
    GameFixture f;
    Host* host = nullptr;
    f.load("First", [&](engine::Scene& s) { host = &s.create("Host").add_component<Host>(); });
    const double start = f.world.time().time();
    // Negative means not run yet, since the clock does not go below zero.
    double ran_at = -1;
    host->start_sequence(kit::ad_break(3.0, [&] { ran_at = f.world.time().time(); }));
    // The expected moment is 1.5 + 3.0 = 4.5 seconds. Stopping two frames short and then running
    // three brackets it from both sides.
    f.world.run_for(4.5 - 2 * kFrame);
    EXPECT_LT(ran_at, 0);
    f.world.run_for(3 * kFrame);
    EXPECT_NEAR(ran_at - start, 4.5, 1e-6);
}

TEST(GameEvents, ListenersHearEveryLineInOrderUntilTheyStop) {
    std::vector<std::string> heard;
    const int a =
        kit::listen_to_game_events([&](const std::string& l) { heard.push_back("a:" + l); });
    // The listener captures b by reference and needs it declared first; it reads the number only
    // when a line arrives, by which time the assignment has been made.
    int b = 0;
    b = kit::listen_to_game_events([&](const std::string& l) {
        heard.push_back("b:" + l);
        kit::stop_listening(b);  // stopping while hearing takes effect from the next line
    });
    kit::game_event("one");
    kit::game_event("two");
    // The listeners hold references to locals of this test, so both must be gone before it
    // returns. Line "one" reaches a and b, "two" a alone, "three" nobody.
    kit::stop_listening(a);
    kit::game_event("three");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:one", "b:one", "a:two"}));
}

}  // namespace
