// The chaos player's rules on small screens of their own: a frozen screen whose
// controls all do nothing is stuck, and one with a way on is not; Esc that does
// nothing on a menu is a fault, and a menu whose Esc goes back is fine; a save
// that no longer loads ends the run. The player presses through the window's
// input, as a person would, so each run is the same for its seed.

#include "app/autoplay/chaos_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/controls.h"
#include "content/content_paths.h"
#include "desktop/windowless_input.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/common/back_key.h"

namespace {

using engine::Object;

// Takes x and y from the parent's top left corner with y growing downward, hence the minus sign.
// The two anchors coincide, so the size delta is the size itself: a button at 300, 400 covers 300
// to 500 across and 400 to 480 down.
engine::UiRect& place(Object& o, float x, float y, float w, float h) {
    auto& r = o.add_component<engine::UiRect>();
    r.set_anchors({0, 1}, {0, 1});
    r.set_pivot({0, 1});
    r.set_anchored_position({x, -y});
    r.set_size_delta({w, h});
    return r;
}

// Without on_click the button gets no listener, and a press on it changes nothing, which is what
// the stuck screens are made of. The name matters, since the expected fault texts quote it.
engine::Button& button(Object& parent, const std::string& name, float x, float y,
                       std::function<void()> on_click = {}) {
    Object& o = parent.add_child(name);
    place(o, x, y, 200, 80);
    o.add_component<engine::Image>();
    auto& b = o.add_component<engine::Button>();
    if (on_click) b.on_click.add_listener(std::move(on_click));
    return b;
}

// Returns the panel rather than its canvas, so a test can add buttons to it and switch it on or
// off as a whole. Its size matches the 1280 by 720 window that play sets up.
Object& panel(engine::Scene& s, const std::string& name) {
    Object& canvas = s.create(name + " Canvas");
    canvas.add_component<engine::Canvas>();
    Object& p = canvas.add_child(name);
    place(p, 0, 0, 1280, 720);
    p.add_component<engine::Image>();
    return p;
}

// One scene of the name given, built by `build`, played by the chaos player.
class ChaosScreen {
public:
    // The step at the end runs a first frame at normal speed, before a test sets the time scale to
    // 0.
    ChaosScreen(const std::string& scene, std::function<void(engine::Scene&)> build) {
        world.scenes().set_build_list(engine::BuildList({scene}));
        world.scenes().register_simple_builder(scene, std::move(build));
        world.scenes().load(scene);
        world.step(1.0 / 60);
    }

    // Until the player finds a fault or `seconds` of unscaled time have passed.
    std::optional<std::string> play(std::uint64_t seed, double seconds,
                                    const std::function<void()>& each_frame = {}) {
        auto chaos =
            std::make_shared<autoplay::ChaosPlayer>(seed, content::default_content_paths());
        desktop::WindowlessInput input(game_controls(), chaos, {}, {1280, 720});
        // Unscaled time keeps running on a frozen screen, where scaled time would never reach the
        // limit. It is the world's own clock, so `seconds` counts from the start of the world and
        // not from this call.
        while (world.time().unscaled_time() < seconds && !chaos->fault()) {
            // The input goes in before the step so that this frame sees it. The hook runs last, so
            // what it changes is first met by the player in the next frame.
            input.before_step(world, 1.0f / 60);
            world.step(1.0 / 60);
            input.after_step(world);
            if (each_frame) each_frame();
        }
        // Copied out because the player is local to this call, while tests read the count
        // afterwards.
        actions = chaos->actions_done();
        return chaos->fault();
    }

    // Declared before the world, so it is destroyed after it and still captures what the world
    // logs while shutting down.
    engine::LogCapture log;
    engine::World world;
    int actions = 0;
};

TEST(ChaosPlayer, AFrozenScreenWhoseControlsAllDoNothingIsStuck) {
    ChaosScreen screen("Level", [](engine::Scene& s) {
        Object& p = panel(s, "Complete Panel");
        button(p, "Next", 300, 400);
        button(p, "Home", 700, 400);
    });
    screen.world.time().set_time_scale(0);
    const auto fault = screen.play(7, 200);
    ASSERT_TRUE(fault) << "the chaos player found nothing in 200 s";
    EXPECT_NE(fault->find("stuck: the time scale has been 0"), std::string::npos) << *fault;
    // Both buttons and Esc have to be tried before the screen counts as stuck. The names come in
    // alphabetical order, not in the order they were built.
    EXPECT_NE(fault->find("pressed: Home, Next; and Esc"), std::string::npos) << *fault;
}

TEST(ChaosPlayer, AFrozenScreenWithAWayOnIsNotStuck) {
    // Several seeds, because the seed decides what the player does, and the way on has to be found
    // on each of these runs.
    for (const std::uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ChaosScreen screen("Level", [](engine::Scene& s) {
            Object& p = panel(s, "Pause Panel");
            button(p, "Home", 300, 400);
            button(p, "Resume", 700, 400, [&world = s.world()] { world.time().set_time_scale(1); });
        });
        screen.world.time().set_time_scale(0);
        const auto fault = screen.play(seed, 200);
        // gtest evaluates the streamed message just when the expectation fails, so the empty
        // optional is not dereferenced on a pass.
        EXPECT_FALSE(fault) << *fault;
        EXPECT_EQ(screen.world.time().time_scale(), 1.0f);
        // Guards against an empty pass: a player that pressed nothing would report no fault
        // either. The time scale of 1 above shows that Resume was really pressed.
        EXPECT_GT(screen.actions, 20);
    }
}

TEST(ChaosPlayer, EscThatDoesNothingOnAMenuIsAFault) {
    // The scene has no BackKey, so nothing here answers Esc. Time runs normally, which leaves the
    // frozen-screen rule out of it.
    ChaosScreen screen("main menu", [](engine::Scene& s) {
        Object& p = panel(s, "Main Panel");
        button(p, "Play", 300, 400);
    });
    const auto fault = screen.play(4, 300);
    ASSERT_TRUE(fault) << "the chaos player found nothing in 300 s";
    EXPECT_NE(fault->find("Esc did nothing on main menu: Play"), std::string::npos) << *fault;
}

TEST(ChaosPlayer, AMenuWhoseEscGoesBackIsFine) {
    ChaosScreen screen("main menu", [](engine::Scene& s) {
        Object& main = panel(s, "Main Panel");
        Object& settings = panel(s, "Settings Panel");
        // Starts hidden, and each click below hides one panel as it shows the other, so exactly
        // one of them is active at a time.
        settings.set_active(false);
        button(main, "Settings", 300, 400, [&] {
            main.set_active(false);
            settings.set_active(true);
        });
        button(settings, "Settings Back", 700, 400, [&] {
            settings.set_active(false);
            main.set_active(true);
        });
        // Sits on an object of its own, outside both panels, so hiding a panel does not switch it
        // off. The list names one control from each panel, which gives Esc something to press on
        // either.
        auto& back = s.create("Keys").add_component<kit::BackKey>();
        back.controls = {"Settings Back", "Settings"};
    });
    const auto fault = screen.play(4, 300);
    EXPECT_FALSE(fault) << *fault;
}

TEST(ChaosPlayer, ASaveThatNoLongerLoadsEndsTheRun) {
    // The process id keeps test processes that run side by side out of each other's saves.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("busgame-chaos-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        ChaosScreen screen("Garage", [](engine::Scene& s) {
            button(panel(s, "Garage Panel"), "Garage Next", 300, 400);
        });
        screen.world.prefs().open(dir / "prefs.json");
        screen.world.prefs().set_int("TotalCash", 500);
        // Puts a valid save on disk first, so the run starts from a file that loads and the later
        // damage is the one thing that changes.
        ASSERT_TRUE(screen.world.prefs().save_now());
        const auto fault = screen.play(5, 120, [&] {
            // The window of 0.02 s is wider than a frame of about 0.0167 s, so at least one frame
            // falls inside it; a second would just write the same text again. The JSON lacks its
            // closing brace, and the temporary stream closes the file at the end of the statement.
            if (screen.world.time().unscaled_time() > 30 &&
                screen.world.time().unscaled_time() < 30.02)
                std::ofstream(dir / "prefs.json") << "{\"format\": \"busgame-prefs\"";
        });
        ASSERT_TRUE(fault) << "the chaos player found nothing in 120 s";
        EXPECT_NE(fault->find("prefs.json) does not load"), std::string::npos) << *fault;
        // A fault before the 30 s mark would have some other cause than the damaged file.
        EXPECT_GT(screen.world.time().unscaled_time(), 30);
    }
    // Runs after the block above has destroyed the world, so the save is no longer in use when its
    // directory goes.
    std::filesystem::remove_all(dir);
}

}  // namespace
