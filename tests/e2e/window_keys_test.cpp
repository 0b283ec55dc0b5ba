// The game in a real window played by the keyboard alone and by a gamepad alone
// (SDL's virtual game controller): screen after screen of both campaigns is
// entered, its main action (where the focus starts) or another control is reached
// with the arrows or the d-pad and pressed with Enter or A, and left with Esc or
// B. The walker below sends only key or pad events, as a player's hands would;
// nothing is clicked. A level of each mode is entered; the drive itself is the
// headless bots' (minutes of road), so the walker ends it by the level's own
// completion or failure once the bus is the player's, and presses the panel that
// comes up. The gamepad's player types the first-run name on the window's own
// keyboard. Screenshots of the focus are kept for a person.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads_sdk/mobile_ads.h"
#include "app/controls.h"
#include "content/content.h"
#include "desktop/png_io.h"
#include "desktop/virtual_display.h"
#include "engine/engine.h"
#include "game/common/level_events.h"
#include "game/services/saved_keys.h"
#include "scripted_window.h"

namespace {

enum class Act { Up, Down, Left, Right, Ok, Back, Pause, Finish, Fail };

constexpr const char* kAd = "ad";
constexpr const char* kNoAd = "!ad";

// One screen of the table: once `shown` is on screen, the acts, then `then` must show.
// "scene:NAME" waits for a scene, "!NAME" for an object to be gone, kAd for a
// full-screen test ad.
struct Step {
    const char* screen;
    const char* shown;
    std::vector<Act> acts;
    const char* then;
    const char* typed = nullptr;  // text typed after the first act (the keyboard only)
};

// Presses by events only, one act every kGap seconds, each held kHold seconds.
class Walker {
public:
    static constexpr double kSettle = 0.8;
    static constexpr double kGap = 0.3;
    static constexpr double kHold = 0.1;
    static constexpr double kPatience = 60.0;

    Walker(engine::World& world, std::vector<Step> steps, bool pad)
        : world_(world), steps_(std::move(steps)), pad_(pad) {}

    void tick() {
        if (done()) return;
        if (pad_ && !stick_ && !attach_pad()) return;
        const double now = world_.time().unscaled_time();
        if (releasing_ && now >= release_at_) release();
        const Step& s = steps_[step_];
        if (!started_) {
            if (!holds(s.shown)) return give_up_after(now, "its screen never showed");
            if (seen_at_ < 0) seen_at_ = now;
            if (now - seen_at_ < kSettle) return;
            started_ = true;
            next_act_at_ = now;
        }
        if (act_ < s.acts.size()) {
            if (now < next_act_at_ || releasing_) return;
            const Act a = s.acts[act_];
            if (a == Act::Finish || a == Act::Fail) {
                if (!keys_drive_the_bus(world_))
                    return give_up_after(now, "the bus never became the player's");
                end_level(a);
            } else {
                push(a, true);
                release_at_ = now + kHold;
                releasing_ = true;
                if (act_ == 0 && s.typed) type(s.typed);
            }
            ++act_;
            next_act_at_ = now + kGap;
            waiting_since_ = now;
            return;
        }
        if (releasing_) return;
        if (!holds(s.then)) return give_up_after(now, std::string("'") + s.then + "' never came");
        ++step_;
        started_ = false;
        act_ = 0;
        seen_at_ = -1;
        waiting_since_ = now;
    }
    bool done() const { return step_ >= steps_.size() || !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    const char* current() const { return step_ < steps_.size() ? steps_[step_].screen : "end"; }
    ~Walker() {
        if (stick_) {
            SDL_JoystickClose(stick_);
            SDL_JoystickDetachVirtual(index_);
        }
    }

private:
    bool holds(const std::string& what) const {
        if (what.starts_with("scene:")) return world_.scenes().active_name() == what.substr(6);
        if (what.starts_with("!")) return !holds(what.substr(1));
        if (what == kAd) {
            const ads_sdk::MobileAds* sdk = ads_sdk::MobileAds::of(world_);
            return sdk && sdk->full_screen_ad().has_value();
        }
        return shows(what);
    }
    bool shows(const std::string& name) const {
        const engine::Object* o = world_.find_object(name);
        return o && o->active_in_hierarchy();
    }
    // The level's own end, as its finish or a broken rule brings it.
    void end_level(Act a) {
        engine::Object* o = world_.find_object("GameController");
        auto* level = o ? o->get_component<kit::LevelEvents>() : nullptr;
        if (!level) {
            failure_ = std::string(current()) + ": no level to end";
            return;
        }
        if (a == Act::Finish) {
            level->level_completed();
        } else {
            level->level_failed();
        }
    }
    void give_up_after(double now, const std::string& why) {
        if (waiting_since_ < 0) waiting_since_ = now;
        if (now - waiting_since_ > kPatience) failure_ = std::string(current()) + ": " + why;
    }
    bool attach_pad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ < 0) {
            failure_ = std::string("no virtual pad: ") + SDL_GetError();
            return false;
        }
        stick_ = SDL_JoystickOpen(index_);
        return stick_ != nullptr;
    }
    void push(Act a, bool down) {
        last_ = a;
        if (pad_) {
            static constexpr SDL_GameControllerButton kButtons[] = {
                SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
                SDL_CONTROLLER_BUTTON_START};
            SDL_JoystickSetVirtualButton(stick_, kButtons[static_cast<int>(a)], down ? 1 : 0);
            return;
        }
        static constexpr SDL_Keycode kKeys[] = {SDLK_UP,     SDLK_DOWN,   SDLK_LEFT,  SDLK_RIGHT,
                                                SDLK_RETURN, SDLK_ESCAPE, SDLK_ESCAPE};
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window_id();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = kKeys[static_cast<int>(a)];
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        SDL_PushEvent(&e);
    }
    void release() {
        push(last_, false);
        releasing_ = false;
    }
    void type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window_id();
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        // The field takes the keyboard a frame or two after Enter comes up.
        pending_text_.push_back(e);
    }
    static Uint32 window_id() {
        SDL_Window* w = SDL_GL_GetCurrentWindow();
        return w ? SDL_GetWindowID(w) : 0;
    }

public:
    // Typed text goes out once the field has had time to take the keyboard.
    void flush_text() {
        if (pending_text_.empty() || releasing_) return;
        if (++text_wait_ < 10) return;
        for (SDL_Event& e : pending_text_) SDL_PushEvent(&e);
        pending_text_.clear();
        text_wait_ = 0;
    }

private:
    engine::World& world_;
    std::vector<Step> steps_;
    bool pad_;
    std::size_t step_ = 0, act_ = 0;
    bool started_ = false, releasing_ = false;
    double seen_at_ = -1, next_act_at_ = 0, release_at_ = 0, waiting_since_ = -1;
    Act last_ = Act::Ok;
    std::string failure_;
    SDL_Joystick* stick_ = nullptr;
    int index_ = -1;
    std::vector<SDL_Event> pending_text_;
    int text_wait_ = 0;
};

// The bus campaign from the first scene: every screen a new player passes to a
// level. The keyboard's player names themself in the text box, pauses Mode 1's
// level, ends it and goes home from its complete panel, then plays Mode 2 and
// presses its Next; the gamepad's player names themself on the window's keyboard
// ("Qwe": A types the focused key; from E four moves down end on Space, which
// Down cannot leave, and Done is two to its right) and plays Mode 3: its rule
// card, its pause and its fail panel.
std::vector<Step> bus_campaign(bool pad) {
    std::vector<Step> s = {
        {"privacy: Accept", "Privacy Accept", {Act::Ok}, "scene:Splash"},
        {"splash", "scene:Splash", {}, "scene:Main"},
    };
    if (!pad) {
        s.push_back({"first-run profile: name, then Start driving",
                     "First Run Name Field",
                     {Act::Ok, Act::Ok, Act::Down, Act::Ok},
                     "!First Run Panel",
                     "Kim"});
    } else {
        s.push_back({"first-run profile: a name on the window's keyboard",
                     "First Run Name Field",
                     {Act::Ok, Act::Ok, Act::Right, Act::Ok, Act::Right, Act::Ok, Act::Down,
                      Act::Down, Act::Down, Act::Down, Act::Right, Act::Right, Act::Ok},
                     "First Run Save"});
        s.push_back({"first-run profile: Start driving",
                     "First Run Save",
                     {Act::Down, Act::Ok},
                     "!First Run Panel"});
    }
    const std::vector<Step> menus = {
        {"home: Settings", "Play", {Act::Left, Act::Ok}, "Settings Back"},
        {"settings: left by Back", "Settings Back", {Act::Back}, "Play"},
        // Closing a panel gives the focus back to the button that opened it.
        {"home: Exit", "Play", {Act::Right, Act::Right, Act::Ok}, "Exit No"},
        {"exit question: No", "Exit No", {Act::Ok}, "Play"},
        {"home: profile",
         "Play",
         {Act::Left, Act::Left, Act::Up, Act::Up, Act::Ok},
         "Profile Close"},
        {"profile: left by Back", "Profile Close", {Act::Back}, "Play"},
        {"home: Play", "Play", {Act::Down, Act::Down, Act::Right, Act::Ok}, "Garage Select"},
        {"garage: Select", "Garage Select", {Act::Ok}, "scene:ModeSelectionBus"},
    };
    s.insert(s.end(), menus.begin(), menus.end());
    const std::vector<Step> keys_levels = {
        {"modes: Mode 1", "Mode 1", {Act::Ok}, "Mode 1 Level 1"},
        {"Mode 1 list: level 1", "Mode 1 Level 1", {Act::Ok}, "scene:GamePlayBus"},
        {"level: pause (Esc, Start)", "Pause", {Act::Pause}, "Resume"},
        {"pause panel: Resume", "Resume", {Act::Ok}, "!Resume"},
        {"Mode 1 level: the drive ends", "Pause", {Act::Finish}, "Next"},
        // Down lands on Replay or Home; Right from either is Home.
        {"complete panel: Home", "Next", {Act::Down, Act::Right, Act::Ok}, "scene:Main"},
        {"home again: Play", "Play", {Act::Ok}, "Garage Select"},
        {"garage: Select again", "Garage Select", {Act::Ok}, "scene:ModeSelectionBus"},
        {"modes: Mode 2", "Mode 1", {Act::Down, Act::Ok}, "Mode 2 Level 1"},
        {"Mode 2 list: level 1", "Mode 2 Level 1", {Act::Ok}, "scene:GamePlayBusMode2"},
        {"Mode 2 level: the drive ends", "Pause", {Act::Finish}, "Next"},
        {"complete panel: Next", "Next", {Act::Ok}, kAd},
        {"interstitial: Close", kAd, {Act::Ok}, kNoAd},
    };
    const std::vector<Step> pad_levels = {
        {"modes: Mode 3", "Mode 1", {Act::Down, Act::Down, Act::Ok}, "Mode 3 Level 1"},
        {"Mode 3 list: level 1", "Mode 3 Level 1", {Act::Ok}, "scene:MOde3"},
        {"Mode 3 rule card: Start driving", "Start Driving", {Act::Ok}, "!Start Driving"},
        {"level: pause (Start)", "Pause", {Act::Pause}, "Resume"},
        {"pause panel: Resume", "Resume", {Act::Ok}, "!Resume"},
        {"Mode 3 level: a rule broken", "Pause", {Act::Fail}, "Retry"},
        {"fail panel: Retry", "Retry", {Act::Ok}, "!Fail Panel"},
    };
    const auto& levels = pad ? pad_levels : keys_levels;
    s.insert(s.end(), levels.begin(), levels.end());
    return s;
}

// The second campaign's menu, its lists and its way back, then a pick-up level,
// failed (the keyboard's player) or ended by its finish (the gamepad's), home from
// its panel and into the first school-bus level.
std::vector<Step> second_campaign(bool pad) {
    std::vector<Step> s = {
        {"menu: Play", "Play", {Act::Ok}, "School Bus Mode"},
        {"modes: school bus", "School Bus Mode", {Act::Ok}, "School Bus Level 1"},
        {"school-bus list: left by Back", "School Bus Level 1", {Act::Back}, "School Bus Mode"},
        {"modes: pick-up", "School Bus Mode", {Act::Down, Act::Ok}, "Pick-up Level 1"},
        {"pick-up list: left by Back", "Pick-up Level 1", {Act::Back}, "Pick-up Mode"},
        {"modes: left by Back", "Pick-up Mode", {Act::Back}, "Play"},
        {"menu: Exit", "Play", {Act::Down, Act::Right, Act::Ok}, "Exit No"},
        {"exit question: No", "Exit No", {Act::Ok}, "Play"},
    };
    const std::vector<Step> to_pick_up = {
        // The exit question gave the focus back to Exit.
        {"menu: Play again", "Play", {Act::Left, Act::Up, Act::Ok}, "School Bus Mode"},
        {"modes: pick-up again", "School Bus Mode", {Act::Down, Act::Ok}, "Pick-up Level 1"},
        // Level 2: the first one's introduction holds the bus for 30 s, Skip or not.
        {"pick-up list: level 2",
         "Pick-up Level 2",
         {Act::Right, Act::Ok},
         "scene:SampleScene terrain"},
    };
    s.insert(s.end(), to_pick_up.begin(), to_pick_up.end());
    if (pad) {
        s.push_back({"pick-up level: the drive ends",
                     "scene:SampleScene terrain",
                     {Act::Finish},
                     "Home Complete"});
        // Down lands on Replay or Home; Right from either is Home.
        s.push_back(
            {"complete panel: Home", "Next", {Act::Down, Act::Right, Act::Ok}, "scene:main menu"});
    } else {
        s.push_back({"pick-up level: a rule broken",
                     "scene:SampleScene terrain",
                     {Act::Fail},
                     "Home Fail"});
        s.push_back({"fail panel: Home", "Retry", {Act::Right, Act::Ok}, "scene:main menu"});
    }
    s.push_back({"school-bus level 1", "Play", {Act::Ok, Act::Ok, Act::Ok}, "scene:MOde_Raxo"});
    return s;
}

struct Case {
    const char* name;
    const char* first_scene;
    bool pad;
    const char* typed_name;  // the first-run name the walk gives; none: a returning player
    std::vector<Step> steps;
    std::vector<std::pair<double, const char*>> shots;  // unscaled second, file
};

// A player who has named themself and won the first level (which opens the
// second pick-up level too: the lists share their keys).
void seed_returning_player(const std::filesystem::path& prefs) {
    engine::LogCapture quiet;
    engine::World world;
    world.prefs().open(prefs);
    world.prefs().set_string("name", "Pad Player");
    world.prefs().set_int("PF_Panel", SavedValues::NameSaved);
    SavedKeys::UnlockLevel(0).set(world.prefs(), SavedValues::Unlocked);
    world.flush_prefs();
}

std::filesystem::path kept(const std::string& name) {
    const std::filesystem::path dir = BUSGAME_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    return dir / name;
}

}  // namespace

class WindowKeys : public ::testing::TestWithParam<int> {};

TEST_P(WindowKeys, EveryScreenIsEnteredPressedAndLeftByTheKeysOrThePadAlone) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const Case cases[] = {
        {"keys-bus",
         "PrivacyPolicy",
         false,
         "Kim",
         bus_campaign(false),
         {{0.9, "focus-privacy.png"}, {9.5, "focus-settings.png"}}},
        {"pad-bus",
         "PrivacyPolicy",
         true,
         "Qwe",
         bus_campaign(true),
         {{9.0, "focus-pad-keyboard.png"}}},
        {"keys-second",
         "main menu",
         false,
         nullptr,
         second_campaign(false),
         {{1.2, "focus-second-modes.png"}}},
        {"pad-second", "main menu", true, nullptr, second_campaign(true), {}},
    };
    const Case& c = cases[GetParam()];
    SCOPED_TRACE(c.name);
    const auto dir = e2e_test::fresh_run_dir(std::string("keys-") + c.name);
    if (!c.typed_name) seed_returning_player(dir / "prefs.json");
    std::ofstream script(dir / "script.txt");
    for (const auto& [at, file] : c.shots) script << "at " << at << " screenshot " << file << "\n";
    script << "at 400 quit\n";
    script.close();

    std::string failure;
    std::string reached;
    {
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(dir / "prefs.json");
        content::register_scenes(world.scenes(), content::default_content_paths());
        ads_sdk::MobileAds sdk(world, ads_sdk::NetworkConfig{});
        world.scenes().load(c.first_scene);
        Walker walker(world, c.steps, c.pad);
        const int status = e2e_test::run_scripted_window(world, dir, [&] {
            walker.tick();
            walker.flush_text();
            if (walker.done()) world.app().quit();
        });
        if (status == 2) GTEST_SKIP() << "no window could be opened here";
        failure = walker.failure();
        reached = walker.current();
    }
    EXPECT_EQ(failure, "") << "stuck";
    EXPECT_EQ(reached, "end") << "the walk stopped at " << reached;
    if (c.typed_name) {
        engine::PrefsStore saved;
        saved.open(dir / "prefs.json");
        EXPECT_EQ(saved.get_string("name"), c.typed_name) << "the first-run name on disk";
    }
    for (const auto& [at, file] : c.shots) {
        const auto image = desktop::read_png(dir / file);
        ASSERT_TRUE(image) << file << " was not written";
        std::filesystem::copy_file(dir / file, kept(file),
                                   std::filesystem::copy_options::overwrite_existing);
        // The ring's yellow is on screen.
        int ring = 0;
        for (std::size_t i = 0; i + 3 < image->pixels.size(); i += 4) {
            const int r = image->pixels[i], g = image->pixels[i + 1], b = image->pixels[i + 2];
            if (r > 235 && g > 215 && b < 120) ++ring;
        }
        EXPECT_GT(ring, 200) << file << " shows no focus ring";
    }
}

INSTANTIATE_TEST_SUITE_P(BothCampaignsBothDevices, WindowKeys, ::testing::Range(0, 4));
