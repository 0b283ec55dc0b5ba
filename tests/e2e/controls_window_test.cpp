// The Controls screen in a real window: reached from the menu's Settings, worked
// by the keyboard alone (the arrows to a box, Enter to capture, the new key),
// with a swap, a cancel and a reset; the settings file it leaves is read back by
// the next start, which changes one more binding on top of it by the pointer and
// one by a gamepad alone.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ads_sdk/mobile_ads.h"
#include "app/settings.h"
#include "content/content.h"
#include "desktop/png_io.h"
#include "desktop/virtual_display.h"
#include "engine/engine.h"
#include "screenshot_checks.h"
#include "scripted_window.h"

namespace {

using Strings = std::vector<std::string>;

// One start of the game at the menu of a returning player, with `script`; the
// player's settings come from and go to `settings`, as a person's run keeps them.
int start_the_game(const std::filesystem::path& dir, const std::filesystem::path& settings,
                   const std::string& script,
                   const std::function<void(engine::World&)>& each_frame = {}) {
    std::filesystem::remove(dir / "script.txt");
    std::ofstream(dir / "script.txt") << script;
    engine::LogCapture quiet;
    engine::World world;
    world.prefs().open(dir / "prefs.json");
    world.prefs().set_string("name", "Alex");
    world.prefs().set_int("PF_Panel", 10);
    content::register_scenes(world.scenes(), content::default_content_paths());
    ads_sdk::MobileAds sdk(world, ads_sdk::NetworkConfig{});
    world.scenes().load("Main");
    PlayerSettings player(settings);
    const auto frame = [&] {
        if (each_frame) each_frame(world);
    };
    return e2e_test::run_scripted_window(world, dir, frame, [&](WindowedOptions& w) {
        w.settings = player.stored();
        w.settings_changed = [&player](const Settings& before, const Settings& after) {
            player.keep_changes(before, after);
        };
    });
}

// A key tapped at `at`: down, and up a tenth of a second later.
std::string tap(double at, const std::string& key) {
    return "at " + std::to_string(at) + " key " + key + " down\nat " + std::to_string(at + 0.1) +
           " key " + key + " up\n";
}

// The keys in turn, a quarter second apart from `at` on.
std::string taps(double& at, const Strings& keys) {
    std::string out;
    for (const std::string& k : keys) {
        out += tap(at, k);
        at += 0.25;
    }
    return out;
}

// A gamepad's hands: SDL's virtual game controller, its buttons pressed at
// given times of the run (unscaled seconds), each held a tenth of a second.
class VirtualPad {
public:
    struct Press {
        double at;
        SDL_GameControllerButton button;
    };
    explicit VirtualPad(std::vector<Press> presses) : presses_(std::move(presses)) {}
    ~VirtualPad() {
        if (stick_) SDL_JoystickClose(stick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void frame(engine::World& world) {
        if (!stick_) {
            index_ =
                SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
            if (index_ >= 0) stick_ = SDL_JoystickOpen(index_);
            attached_ = stick_ != nullptr;
            if (!stick_) return;
        }
        const double now = world.time().unscaled_time();
        for (const Press& p : presses_) {
            const bool down = now >= p.at && now < p.at + 0.1;
            SDL_JoystickSetVirtualButton(stick_, p.button, down ? 1 : 0);
            if (down) break;
        }
    }
    bool attached() const { return attached_; }

private:
    std::vector<Press> presses_;
    int index_ = -1;
    SDL_Joystick* stick_ = nullptr;
    bool attached_ = false;
};

const ActionBinding& of(const Settings& s, std::string_view id) {
    return s.bindings[*find_action(id)];
}

TEST(ControlsWindow, KeysRebindSwapCancelAndResetAndTheNextStartReadsThemBack) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const auto dir = e2e_test::fresh_run_dir("controls");
    const auto settings = dir / "config" / "settings.json";
    double at = 2.2;
    // The focus opens on Throttle's first key; five rows down is the horn's.
    std::string script = "at 1.0 click Settings\nat 1.6 click Controls\n";
    script += taps(at, {"Down", "Down", "Down", "Down", "Down", "Return", "L"});  // swap
    script += taps(at, {"Return", "Escape"});                                     // cancel
    script += taps(at, {"Up", "Up", "Up", "Up", "Return", "K"});                  // the brake on K
    script += taps(at, {"Right", "Right", "Right", "Right", "Right", "Return"});  // its reset
    script += "at " + std::to_string(at) + " screenshot controls.png\n";
    at += 0.3;
    script += taps(at, {"Escape"});  // closes the screen: the menu's Settings again
    script += "at " + std::to_string(at + 0.5) + " quit\n";
    int status = start_the_game(dir, settings, script);
    if (status == 2) GTEST_SKIP() << "no window could be opened here";
    ASSERT_EQ(status, 0) << "a click of the script did not land";
    const Settings first = SettingsFile(settings).load();
    EXPECT_EQ(of(first, "Horn").keys, Strings{"L"});
    EXPECT_EQ(of(first, "Lights").keys, Strings{"H"}) << "the swap gave Lights the horn's H";
    EXPECT_EQ(of(first, "Brake"), default_binding(*find_action("Brake"))) << "not reset";
    EXPECT_EQ(of(first, "Camera"), default_binding(*find_action("Camera")));
    const auto shot = desktop::read_png(dir / "controls.png");
    ASSERT_TRUE(shot);
    // The screen's chosen tab and its blue boxes over the menu.
    EXPECT_GT(e2e_test::Shot{*shot}.count_near(250, 196, 40, 10), 800) << "no Controls screen";
    EXPECT_GT(e2e_test::Shot{*shot}.count_near(44, 92, 190, 10), 20000) << "no binding boxes";

    // The next start: one more key for Lights, by the pointer this time, over
    // what the file holds; then the gamepad alone: the d-pad to the lights' first
    // gamepad box, A to capture, Y (the camera's) in it, B to close the screen.
    std::filesystem::remove(dir / "controls.png");
    VirtualPad pad({{3.0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
                    {3.4, SDL_CONTROLLER_BUTTON_A},
                    {3.8, SDL_CONTROLLER_BUTTON_Y},
                    {4.3, SDL_CONTROLLER_BUTTON_B}});
    status = start_the_game(dir, settings,
                            "at 1.0 click Settings\nat 1.6 click Controls\n"
                            "at 2.2 click @controls-Lights-key1\n" +
                                tap(2.6, "K") + "at 4.6 click Settings Back\nat 5.0 quit\n",
                            [&pad](engine::World& world) { pad.frame(world); });
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ASSERT_EQ(status, 0) << "Settings Back was not reachable: B did not close the screen";
    const Settings next = SettingsFile(settings).load();
    EXPECT_EQ(of(next, "Horn").keys, Strings{"L"}) << "the first start's bindings were lost";
    EXPECT_EQ(of(next, "Lights").keys, (Strings{"H", "K"}));
    EXPECT_EQ(of(next, "Lights").pad, Strings{"Y"});
    EXPECT_EQ(of(next, "Camera").pad, Strings{"X"}) << "the camera gets the lights' X";
    std::filesystem::remove_all(dir);
}

}  // namespace
