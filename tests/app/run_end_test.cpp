// How a headless run ends: its time limit, a bot that gives up saying what it
// waited for, and progress that could not be saved told in the run's last line
// and its exit status.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/task_runner.h"
#include "app/headless.h"
#include "app/options.h"
#include "content/content_paths.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A one-scene world ("Test") with a button "Locked" that cannot be pressed.
struct TestWorld {
    // The zero-length step lets the world take the load in without moving its clock, so the times
    // checked below count from zero.
    TestWorld() {
        world.scenes().set_build_list(engine::BuildList({"Test"}));
        world.scenes().register_simple_builder("Test", [](engine::Scene& s) {
            s.create("Locked").add_component<engine::Button>().set_interactable(false);
        });
        world.scenes().load("Test");
        world.step(0);
    }
    // Declared before the world, so it is built first and destroyed last and is there for whatever
    // the world logs at either end.
    engine::LogCapture log;
    engine::World world;
};

RunOptions headless(double max_seconds) {
    RunOptions o;
    o.headless = true;
    o.max_game_seconds = max_seconds;
    o.max_time_given = true;
    return o;
}

struct Ended {
    int status;
    std::string err;
    std::string last_line;
};

// Captured stdout is fetched and dropped, because a capture left open would break the next call;
// the tests read stderr and the status.
Ended run(engine::World& world, const RunOptions& o, autoplay::Autoplay* bot = nullptr) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = run_headless(world, o, bot);
    ::testing::internal::GetCapturedStdout();
    Ended e{status, ::testing::internal::GetCapturedStderr(), {}};
    std::string text = e.err;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // With trailing newlines trimmed, the last line starts after the last newline left: for "a",
    // newline, "b" that newline is at 1, so the text from 2 is taken. Without a newline the whole
    // text counts, and empty output gives an empty line.
    e.last_line = text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    return e;
}

TEST(RunEnd, ProgressThatCannotBeSavedIsTheLastLineAndANonZeroExit) {
    test_support::TempDir dir;
    const fs::path pipe = dir.path() / "pipe.json";
    // Opening a pipe for reading normally blocks until a writer comes, so a store that opened this
    // path without looking first would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // A regular file in the place of a parent folder makes creating that folder fail. The
    // temporary stream closes with this statement, so the file exists before the runs.
    std::ofstream(dir.path() / "a-file") << "not a folder";
    const struct {
        const char* name;
        fs::path prefs;
        std::string reason;
    } cases[] = {
        {"refused at the start", pipe, "it is a named pipe, not a save file"},
        {"every save fails", dir.path() / "a-file" / "prefs.json",
         "create the folder failed: Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        t.world.prefs().open(c.prefs);
        t.world.prefs().set_int("TotalCash", 500);
        const Ended e = run(t.world, headless(2.0));
        EXPECT_EQ(e.status, kExitNotSaved);
        EXPECT_EQ(e.last_line, "progress NOT saved to " + c.prefs.string() + ": " + c.reason)
            << e.err;
    }
    // The same steps with a writable path must end as done, which ties the failures above to the
    // path.
    TestWorld t;
    t.world.prefs().open(dir.path() / "prefs.json");
    t.world.prefs().set_int("TotalCash", 500);
    const Ended e = run(t.world, headless(2.0));
    EXPECT_EQ(e.status, kExitDone);
    EXPECT_EQ(e.err.find("NOT saved"), std::string::npos) << e.err;
}

TEST(RunEnd, ARunWithoutABotEndsAtItsTimeLimit) {
    TestWorld t;
    const Ended e = run(t.world, headless(5.0));
    EXPECT_EQ(e.status, kExitDone);
    // The run may end up to one frame of 1/60 s away from the limit; the tiny extra absorbs
    // rounding.
    EXPECT_NEAR(t.world.time().unscaled_time(), 5.0, 1.0 / 60.0 + 1e-9);
}

// A bot with one errand on the test scene.
class OneErrand : public autoplay::ScenePlayer {
public:
    explicit OneErrand(std::string button) : button_(std::move(button)) {}
    bool plays(const std::string& scene) const override { return scene == "Test"; }
    // Clearing first makes a second entry start the errand over instead of queueing another press.
    void enter(autoplay::Context&) override {
        tasks_.clear();
        tasks_.press(button_);
    }
    void tick(autoplay::Context& ctx) override {
        if (!tasks_.tick(ctx)) ctx.bot.give_up();
    }

private:
    std::string button_;
    autoplay::TaskRunner tasks_;
};

TEST(RunEnd, AStuckBotSaysWhichButtonItWaitedForAndHowLongInGameTime) {
    const struct {
        const char* button;
        const char* what;
    } cases[] = {
        {"Nowhere", "for the button 'Nowhere', which never showed"},
        {"Locked", "for the button 'Locked', which is on screen but cannot be pressed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TestWorld t;
        t.world.scenes().load("Test");  // the bot sees the scene arrive
        autoplay::Autoplay bot(t.world, content::ContentPaths{}, /*quiet=*/true);
        bot.add_player(std::make_unique<OneErrand>(c.button));
        // Ten hours of game time is far past the bot's patience, so the time limit cannot be what
        // ends this run.
        const Ended e = run(t.world, headless(36000), &bot);
        EXPECT_EQ(e.status, kExitNotDone);
        const double patience = autoplay::TaskRunner::kPatience;
        EXPECT_LT(t.world.time().unscaled_time(), patience + 1.0) << "it gave up, not timed out";
        // The text stops at the decimal point to leave the fraction free: 40.0 and 40.02 both
        // match. The 40 is written out, so it has to follow any change to kPatience.
        EXPECT_NE(e.err.find("busgame: stuck at 40."), std::string::npos) << e.err;
        EXPECT_NE(e.err.find(" s of game time on Test: waited 40."), std::string::npos) << e.err;
        EXPECT_NE(e.err.find(std::string(" s of game time ") + c.what), std::string::npos) << e.err;
        EXPECT_EQ(e.err.find("within 36000 s"), std::string::npos) << e.err;
    }
}

}  // namespace
