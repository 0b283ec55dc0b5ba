// The window front end for real, under a virtual X display: the demo scene is
// played through an input script, and its screenshots are read back.

#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include "demo_scene.h"
#include "desktop/frontend.h"
#include "desktop/png_io.h"
#include "desktop/scene_renderer.h"
#include "desktop/window.h"
#include "desktop_ads/ad_layout.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dial.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"
#include "lsan_options.h"
#include "virtual_display.h"

namespace {

using desktop::RgbaImage;
using desktop_demo::DemoGame;
using engine::Rect;
using engine::Vec2;

// The helpers below lay out and project for this size unless told otherwise, so their boxes fit a
// screenshot only when the window was this big.
constexpr Vec2 kWindow{1280, 720};

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& display = desktop_test::VirtualDisplay::get();
        // Skipping here leaves dir_ empty, and TearDown still runs after a skipped SetUp; that is
        // why it checks dir_ before removing anything.
        if (!display.available()) GTEST_SKIP() << display.reason();
        // BUSGAME_TEST_SCREENSHOTS=<dir> keeps the screenshots there to look at.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const char* keep = std::getenv("BUSGAME_TEST_SCREENSHOTS");
        keep_ = keep != nullptr;
        // The process id keeps test processes running at once out of each other's files. A kept
        // directory has a fixed name instead, so the next run replaces it.
        dir_ = keep_ ? std::filesystem::path(keep) / info->name()
                     : std::filesystem::temp_directory_path() /
                           ("busgame_desktop_" + std::string(info->name()) + "_" +
                            std::to_string(getpid()));
        // Clears what an earlier run left, so that an old screenshot cannot be read as a new one.
        // Only this test's own subdirectory goes, not the rest of the kept ones.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // A failed test leaves its script and screenshots behind to look at.
        if (!HasFailure() && !keep_ && !dir_.empty()) std::filesystem::remove_all(dir_);
    }

    desktop::FrontendOptions options(const std::string& script) const {
        const auto path = dir_ / "script.txt";
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the front end opens it.
        std::ofstream(path) << script;
        desktop::FrontendOptions o = desktop_demo::demo_frontend_options();
        o.window.vsync = false;
        o.max_fps = 0;
        // With a fixed step the script's times follow the frame count and not the machine's speed:
        // 0.5 seconds is about 30 frames, however long they take to draw.
        o.fixed_frame_seconds = 1.0 / 60;
        o.input_script = path;
        o.screenshot_dir = dir_;
        o.audio = false;
        return o;
    }

    // Plays the script to its end; skips the test when no window can be had.
    std::vector<std::string> play(DemoGame& game, const desktop::FrontendOptions& o,
                                  int& exit_code) {
        desktop::Frontend frontend(game.world, o);
        std::string error;
        // GTEST_SKIP returns without a value, so it cannot be used in this function. The reason is
        // left in skipped_ and exit_code stays untouched; callers must look at skipped_ before
        // they check anything else.
        if (!frontend.open(error)) {
            skipped_ = error;
            return {};
        }
        audio_open_ = frontend.audio_open();
        window_size_ = frontend.window()->size();
        desktop_test::keep_loaded_libraries();
        int frames = 0;
        // Stops a script that never quits: 2000 frames are about 33 seconds at 1/60 each, while
        // the longest script here quits at 3.4 seconds, near frame 204.
        while (frontend.frame() && ++frames < 2000) {
        }
        frontend.close();
        exit_code = frontend.exit_code();
        return frontend.script_errors();
    }

    RgbaImage screenshot(const std::string& name) const {
        auto image = desktop::read_png(dir_ / name);
        EXPECT_TRUE(image) << name;
        return image.value_or(RgbaImage{});
    }

    std::filesystem::path dir_;
    bool keep_ = false;
    std::string skipped_;
    bool audio_open_ = false;
    Vec2 window_size_{};
};

// The box in pixels of a window of the given size. A name that is not found gives an empty Rect;
// an object that is found must have a UiRect.
Rect rect_of(engine::World& world, const char* name, Vec2 window = kWindow) {
    engine::Object* o = world.find_object(name);
    return o ? o->get_component<engine::UiRect>()->screen_rect(window) : Rect{};
}

// Colours counted at 5 bits a channel, so that dithering and antialiasing do not count.
std::size_t distinct_colours(const RgbaImage& image) {
    std::set<int> seen;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        // Packs the three 5-bit values into one int: (200, 100, 50) becomes 25, 12, 6 and so 25600
        // + 384 + 6 = 25990. Red 201 gives the same number and is not a new colour.
        seen.insert((image.pixels[i] >> 3) << 10 | (image.pixels[i + 1] >> 3) << 5 |
                    (image.pixels[i + 2] >> 3));
    }
    return seen.size();
}

// The share of the box's pixels that pred accepts. The box is first clipped to the image, so
// pixels outside it count neither as hits nor in the total.
template <class Pred>
double fraction(const RgbaImage& image, const Rect& r, Pred pred) {
    int hits = 0, total = 0;
    for (int y = std::max(0, int(r.y)); y < std::min(image.height, int(r.y + r.height)); ++y) {
        for (int x = std::max(0, int(r.x)); x < std::min(image.width, int(r.x + r.width)); ++x) {
            const std::uint8_t* p = image.at(x, y);
            hits += pred(p[0], p[1], p[2]);
            ++total;
        }
    }
    // An empty box, or one wholly off the image, gives 0. That fails a check for more than some
    // share but passes a check for less, so a less-than check alone does not prove the box was on
    // screen.
    return total ? double(hits) / total : 0;
}

// Text on a dark panel: some bright strokes, most of the box still panel, and
// many bright-dark edges along its rows.
bool looks_like_text(const RgbaImage& image, const Rect& r) {
    const auto bright = [](int red, int green, int blue) {
        return red > 190 && green > 190 && blue > 190;
    };
    const double ink = fraction(image, r, bright);
    int edges = 0;
    // These loops do not clip as fraction() does: the box must lie inside the image.
    for (int y = int(r.y); y < int(r.y + r.height); ++y) {
        bool last = false;
        for (int x = int(r.x); x < int(r.x + r.width); ++x) {
            const std::uint8_t* p = image.at(x, y);
            const bool now = bright(p[0], p[1], p[2]);
            // A stroke crossed by a row counts twice, going in and coming out. The edge count is
            // what tells text from a plain bright block, which has at most two edges a row: 80 for
            // a block 40 rows high.
            edges += now != last;
            last = now;
        }
    }
    return ink > 0.015 && ink < 0.6 && edges > 100;
}

// Where the bus is on screen: its renderer's box through the camera.
Rect projected_bus(engine::World& world) {
    const desktop::SceneView view = desktop::scene_view(world, kWindow.x / kWindow.y);
    engine::Object* bus = world.find_object("Bus");
    const engine::Renderer* r = bus->get_component<engine::Renderer>();
    // Starts inside out, so that the first corner projected sets all four sides.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign on each axis, which gives the box's eight corners:
        // i = 5 is +x, -y, +z.
        const engine::Vec3 corner{(i & 1 ? 0.5f : -0.5f) * r->size().x,
                                  (i & 2 ? 0.5f : -0.5f) * r->size().y,
                                  (i & 4 ? 0.5f : -0.5f) * r->size().z};
        const auto p = desktop::project_to_window(
            view.view_projection, bus->transform().transform_point(corner + r->local_offset()),
            kWindow);
        // A corner with no place in the window is left out, and the box is drawn round the others.
        if (!p) continue;
        x0 = std::min(x0, p->x), y0 = std::min(y0, p->y), x1 = std::max(x1, p->x),
        y1 = std::max(y1, p->y);
    }
    x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f), x1 = std::min(x1, kWindow.x),
    y1 = std::min(y1, kWindow.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// `text` with each placeholder replaced by its value.
std::string with(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [key, value] : values) {
        // The search goes on after the inserted value, so a value that contains its own key is not
        // replaced again without end. Keys must not be empty.
        for (auto at = text.find(key); at != std::string::npos;
             at = text.find(key, at + value.size())) {
            text.replace(at, key.size(), value);
        }
    }
    return text;
}

// Counts pixels whose three channel differences add up to more than 60: 20 on each channel is
// still the same pixel, 21 on each is not. The box must lie inside both images, as nothing is
// clipped here.
int differing_pixels(const RgbaImage& a, const RgbaImage& b, const Rect& r) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y) {
        for (int x = int(r.x); x < int(r.x + r.width); ++x) {
            const std::uint8_t *p = a.at(x, y), *q = b.at(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
        }
    }
    return n;
}

}  // namespace

// The whole window path: the scene drawn from the camera, the UI and a test banner
// over it, a click through the pointer reaching the button's handler (which opens a
// test interstitial, closed by its button), a press let go off its button releasing
// it without a click, a locked button refusing the pointer,
// keys reaching the game by name, the road scrolling, focus loss pausing the game.
TEST_F(WindowRun, PlaysTheDemoThroughItsInputScript) {
    // SDL's disk driver writes the mixed sound to a file instead of a device. Both variables must
    // be set before play() opens the audio.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    const auto audio_file = dir_ / "audio.raw";
    setenv("SDL_DISKAUDIOFILE", audio_file.c_str(), 1);
    DemoGame game;
    // Script coordinates are worked out before the run, so these widgets must not move while it
    // plays.
    const auto centre = [&](const char* name) {
        const Vec2 c = rect_of(game.world, name).center();
        return std::to_string(int(c.x)) + " " + std::to_string(int(c.y));
    };
    // A quarter along the slider's track (the knob's radius in from each end).
    const Rect slider = rect_of(game.world, "VolumeSlider");
    // This has to agree with the slider's own track, or the volume checked below is off. For a
    // slider 300 by 40 the knob is min(16.8, 30) = 16.8, and the press lands 16.8 + 0.25 * 266.4 =
    // 83.4 pixels from the left.
    const float knob = std::min(slider.height * 0.42f, slider.width * 0.1f);
    const std::string slider_quarter =
        std::to_string(int(slider.x + knob + 0.25f * (slider.width - 2 * knob))) + " " +
        std::to_string(int(slider.center().y));
    // The order carries the checks. The press at 700 150 ends the typing; scene.png comes before
    // the first press on PlayButton, so it shows the state before the click; the interstitial is
    // closed before the focus goes, so the two pauses stay apart; F3 is pressed just before
    // after.png.
    const std::string script = with(R"(
        at 0.2 key Up down
        at 0.2 key H down
        at 0.5 key H up
        at 0.5 key Up up
        at 0.6 pointer down {field}
        at 0.65 pointer up {field}
        at 0.7 type Alice
        at 0.75 pointer down 700 150
        at 0.8 pointer up 700 150
        at 0.85 pointer down {slider}
        at 0.87 pointer up {slider}
        at 0.9 screenshot scene.png
        at 0.92 pointer down {play}
        at 0.95 pointer up 700 150
        at 1.0 click PlayButton
        at 1.1 pointer down {locked}
        at 1.15 pointer up {locked}
        at 2.0 screenshot ad.png
        at 2.1 click @ad-close
        at 2.5 window focus-lost
        at 3.0 window focus-gained
        at 3.1 key F3 down
        at 3.15 key F3 up
        at 3.3 screenshot after.png
        at 3.4 quit
    )",
                                    {{"{field}", centre("NameField")},
                                     {"{slider}", slider_quarter},
                                     {"{locked}", centre("LockedButton")},
                                     {"{play}", centre("PlayButton")}});
    desktop::FrontendOptions o = options(script);
    o.audio = true;
    int exit_code = -1;
    engine::LogCapture log(true);
    const auto errors = play(game, o, exit_code);
    if (!skipped_.empty()) GTEST_SKIP() << skipped_;
    EXPECT_EQ(exit_code, desktop::kExitOk);
    // The message is built only when the check fails, and then there is a first error to show.
    EXPECT_TRUE(errors.empty()) << errors.front();

    const auto& st = game.state;
    EXPECT_EQ(st.clicks, 1);
    // Pressed twice; the first press was let go off the button: released, not clicked.
    EXPECT_EQ(st.presses, 2);
    EXPECT_EQ(st.releases, 2);
    EXPECT_EQ(st.locked_clicks, 0);
    EXPECT_TRUE(st.ad_shown);
    EXPECT_TRUE(st.ad_closed) << "closed by its button, well before it would close by itself";
    EXPECT_GT(st.max_vertical, 0.5f);
    EXPECT_TRUE(st.horn_seen);
    EXPECT_EQ(st.name, "Alice") << "typed into the field, ended by a press elsewhere";
    EXPECT_NEAR(game.world.audio().listener_volume, 0.25f, 0.01f)
        << "the slider's handler heard the press";
    EXPECT_EQ(st.pauses, 2) << "the interstitial, then the focus loss";
    EXPECT_EQ(st.resumes, 2);
    // The interstitial is up from 1.0 to 2.1 and the focus is away from 2.5 to 3.0, about 1.6
    // seconds together. The focus loss alone, 0.5 seconds, would not be enough to pass.
    EXPECT_LT(game.world.time().time(), game.world.time().unscaled_time() - 1.0);

    const RgbaImage scene = screenshot("scene.png");
    const RgbaImage ad = screenshot("ad.png");
    const RgbaImage after = screenshot("after.png");
    // The checks below read pixels at places worked out for this size, so another size has to end
    // the test here.
    ASSERT_EQ(scene.width, 1280);
    ASSERT_EQ(scene.height, 720);
    EXPECT_GT(distinct_colours(scene), 400u);
    // The box comes from the world as the run left it, not as it was at scene.png. It fits the
    // picture because the bus and the camera are expected to end where they were.
    const Rect bus = projected_bus(game.world);
    EXPECT_GT(bus.width * bus.height, 20000);
    EXPECT_GT(fraction(scene, bus,
                       [](int r, int g, int b) { return r > 150 && g > 90 && b < 90 && r > g; }),
              0.15)
        << "the yellow bus is in view";
    EXPECT_TRUE(looks_like_text(scene, rect_of(game.world, "Title")));
    EXPECT_TRUE(looks_like_text(scene, rect_of(game.world, "PlayButton")));

    const auto banners = game.ads->visible_banners();
    ASSERT_EQ(banners.size(), 1u);
    const Rect banner = desktop_ads::banner_rect(banners[0], kWindow);
    EXPECT_GT(
        fraction(scene, banner, [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; }),
        0.5);
    EXPECT_GT(fraction(scene, banner,
                       [](int r, int g, int b) { return r > 230 && g > 170 && g < 210 && b < 60; }),
              0.01)
        << "the yellow 'Test Ad' badge";

    const desktop_ads::FullScreenLayout card = desktop_ads::full_screen_layout(kWindow);
    EXPECT_GT(
        fraction(ad, card.card, [](int r, int g, int b) { return r > 235 && g > 235 && b > 240; }),
        0.6);
    // This corner of the window lies outside the card, so it shows the game behind it.
    EXPECT_GT(fraction(ad, {0, 0, 100, 60}, [](int r, int g, int b) { return r + g + b < 150; }),
              0.95)
        << "the game is darkened behind the ad";

    EXPECT_GT(differing_pixels(scene, after, rect_of(game.world, "Status")), 30)
        << "Clicks: 0 -> Clicks: 1";
    // The click also filled the bar from 0.65 to 0.75 of its width.
    const Rect bar = rect_of(game.world, "FillBack");
    // A strip 4 pixels wide round 70 percent, between the two fill levels. On a bar 200 wide it
    // covers 138 to 142, with the fill ending at 130 before the click and at 150 after it. The 4
    // pixels left off above and below keep clear of the bar's edges.
    const Rect at_70{bar.x + bar.width * 0.7f - 2, bar.y + 4, 4, bar.height - 8};
    const auto green = [](int r, int g, int b) { return g > 180 && r < 120 && b < 120; };
    EXPECT_LT(fraction(scene, at_70, green), 0.1);
    EXPECT_GT(fraction(after, at_70, green), 0.9);
    // A button the player cannot press is greyed out: not its own green (51, 153, 77).
    const Rect locked = rect_of(game.world, "LockedButton");
    EXPECT_LT(fraction(scene, {locked.x + 20, locked.y + 10, 30, 10},
                       [](int r, int g, int b) {
                           return std::abs(r - 51) + std::abs(g - 153) + std::abs(b - 77) < 60;
                       }),
              0.05);
    // Trigger volumes show only with the debug key (pressed before after.png).
    const auto trigger = desktop::project_to_window(
        desktop::scene_view(game.world, kWindow.x / kWindow.y).view_projection, {4.5f, 1, 14},
        kWindow);
    // The point must be in view before its coordinates are used for the box.
    ASSERT_TRUE(trigger);
    const Rect around{trigger->x - 6, trigger->y - 6, 12, 12};
    // Compares the channels with each other and not with a fixed colour, so a magenta tint over
    // the scene counts too: (120, 60, 120) passes, (100, 60, 100) does not.
    const auto magenta = [](int r, int g, int b) { return r > g + 50 && b > g + 50; };
    EXPECT_LT(fraction(scene, around, magenta), 0.1);
    EXPECT_GT(fraction(after, around, magenta), 0.5);
    const desktop::SceneView view = desktop::scene_view(game.world, kWindow.x / kWindow.y);
    int road_changes = 0;
    // Looks at 13 points along the middle of the road, 24 pixels at each, since any one spot may
    // look the same in both pictures. More than 20 changed pixels among the 312 are enough.
    for (float z = 4; z < 30; z += 2) {
        const auto p = desktop::project_to_window(view.view_projection, {0, 0.05f, z}, kWindow);
        if (p) road_changes += differing_pixels(scene, after, {p->x - 3, p->y - 2, 6, 4});
    }
    EXPECT_GT(road_changes, 20) << "the road's centre line scrolled";

    // A machine where the audio does not open still runs all the checks above.
    if (audio_open_) {
        std::ifstream in(audio_file, std::ios::binary);
        const std::string raw((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
        // The file is read as raw 32-bit floats in the machine's own byte order; bytes at the end
        // that do not fill a float are dropped. The copy gives the samples the alignment a float
        // needs.
        std::vector<float> pcm(raw.size() / sizeof(float));
        std::memcpy(pcm.data(), raw.data(), pcm.size() * sizeof(float));
        double energy = 0, peak = 0;
        for (const float s : pcm)
            energy += double(s) * s, peak = std::max(peak, double(std::fabs(s)));
        // Also keeps the division below from meeting an empty recording.
        ASSERT_GT(pcm.size(), 4800u);
        EXPECT_GT(std::sqrt(energy / double(pcm.size())), 0.005)
            << "the engine and the music are heard";
        // Full scale for float samples is 1.0, so the mix must not go over it.
        EXPECT_LE(peak, 1.0);
    }
}

// The window takes the size asked for, or the whole screen (1280 x 720 on the test
// display); the UI scales with it.
TEST_F(WindowRun, TakesTheAskedSizeOrTheWholeScreenAndScalesTheUi) {
    struct Case {
        const char* what;
        int width, height;
        bool fullscreen;
    };
    const Case cases[] = {{"640x360", 640, 360, false}, {"fullscreen", 800, 450, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoGame game;
        // Half a second: a resized window's buffers follow a few frames behind.
        // A screenshot never replaces one: each case has its own.
        const std::string shot_name = std::string("shot-") + c.what + ".png";
        desktop::FrontendOptions o = options("at 0.5 screenshot " + shot_name + "\nat 0.5 quit\n");
        o.window.width = c.width;
        o.window.height = c.height;
        o.window.fullscreen = c.fullscreen;
        int exit_code = -1;
        play(game, o, exit_code);
        if (!skipped_.empty()) GTEST_SKIP() << skipped_;
        EXPECT_EQ(exit_code, desktop::kExitOk);
        if (c.fullscreen) {
            EXPECT_NE(window_size_, (Vec2{800, 450})) << "the screen's size, not the one asked for";
        } else {
            EXPECT_EQ(window_size_, (Vec2{640, 360}));
        }
        const RgbaImage shot = screenshot(shot_name);
        ASSERT_EQ(shot.width, int(window_size_.x));
        ASSERT_EQ(shot.height, int(window_size_.y));
        const Rect play_button = rect_of(game.world, "PlayButton", window_size_);
        const Rect edge{play_button.x + 2, play_button.y + play_button.height * 0.4f,
                        play_button.width * 0.08f, 4};
        EXPECT_GT(
            fraction(shot, edge,
                     [](int r, int g, int b) { return r > 200 && g > 90 && g < 160 && b < 60; }),
            0.8)
            << "the orange Play button where the scaled layout puts it";
    }
}

// Held controls through the pointer, as a player drives with the mouse: a
// pedal held from its press to its release, a wheel turned by the drag from
// where it was grabbed (on past its rim, up to a full turn) and let go when the
// pointer comes up, which leaves it where it was turned.
TEST_F(WindowRun, ThePointerHoldsAPedalAndTurnsAWheel) {
    DemoGame game(/*with_content=*/false);
    // Filled by reference from the Probe and the pedal's listeners during play(). It is destroyed
    // before game, so nothing may write to it while the world is torn down.
    struct Seen {
        std::vector<float> turns;
        int presses = 0, releases = 0, clicks = 0;
        // Starts as true, so that the test fails if the Probe never runs.
        bool held_at_the_end = true;
    } seen;
    class Probe : public engine::Behaviour {
    public:
        Probe(Seen& s, engine::Dial& d) : seen_(s), dial_(&d) {}
        void on_update() override {
            // Notes the first value and then only changes, so the list does not depend on how many
            // frames each position lasted.
            if (dial_ && (seen_.turns.empty() || seen_.turns.back() != dial_->value()))
                seen_.turns.push_back(dial_->value());
            if (dial_) seen_.held_at_the_end = dial_->held();
        }

    private:
        Seen& seen_;
        engine::Ref<engine::Dial> dial_;
    };
    engine::Object& ui = game.world.scenes().active()->create("Controls");
    ui.add_component<engine::Canvas>();
    const auto widget = [&ui](const char* name, Vec2 at, Vec2 size) -> engine::Object& {
        engine::Object& o = ui.add_child(name);
        auto& r = o.add_component<engine::UiRect>();
        r.set_anchored_position(at);
        r.set_size_delta(size);
        return o;
    };
    auto& wheel = widget("Wheel", {-300, 0}, {200, 200}).add_component<engine::Dial>();
    engine::Object& pedal_object = widget("Pedal", {300, 0}, {100, 160});
    pedal_object.add_component<engine::Image>();
    auto& pedal = pedal_object.add_component<engine::Button>();
    pedal.on_press.add_listener([&seen] { ++seen.presses; });
    pedal.on_release.add_listener([&seen] { ++seen.releases; });
    pedal.on_click.add_listener([&seen] { ++seen.clicks; });
    ui.add_component<Probe>(seen, wheel);
    // Half a turn is half of three quarters of the wheel's width: 75 pixels.
    desktop::FrontendOptions o = options(R"(
        at 0.2 press Wheel
        at 0.3 drag 75 0
        at 0.5 drag 400 0
        at 0.6 release
        at 0.7 press Pedal
        at 0.9 drag 0 200
        at 1.0 release
        at 1.1 quit
    )");
    int exit_code = -1;
    const auto errors = play(game, o, exit_code);
    if (!skipped_.empty()) GTEST_SKIP() << skipped_;
    EXPECT_EQ(exit_code, desktop::kExitOk);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The wheel is 200 wide, so a full turn takes 150 pixels: 75 give 0.5, and the next 400 go far
    // past the end and stop at 1.0. A wheel that sprang back on release would add a further value.
    EXPECT_EQ(seen.turns, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_FALSE(seen.held_at_the_end) << "let go";
    EXPECT_EQ(seen.presses, 1);
    EXPECT_EQ(seen.releases, 1);
    // The pedal is 160 high, so the drag of 200 from its middle ends well outside it.
    EXPECT_EQ(seen.clicks, 0) << "let go off the pedal: released, not clicked";
}

// Each command fails in its own way, yet the script goes on to its quit line; the failure shows in
// the exit code and in one message.
TEST_F(WindowRun, AScriptThatCannotDoWhatItSaysFailsTheRun) {
    const std::pair<const char*, const char*> cases[] = {
        {"click NoSuchButton", "no button on an active object named 'NoSuchButton'"},
        {"click LockedButton", "the click on 'LockedButton' did not reach it"},
        {"click @ad-close", "'@ad-close' is not on screen now"},
        {"key Hyperdrive down", "'Hyperdrive' is not an SDL key name"},
    };
    for (const auto& [command, message] : cases) {
        SCOPED_TRACE(command);
        DemoGame game;
        int exit_code = -1;
        engine::LogCapture log;
        const auto errors =
            play(game, options(std::string("at 0.1 ") + command + "\nat 0.3 quit\n"), exit_code);
        if (!skipped_.empty()) GTEST_SKIP() << skipped_;
        EXPECT_EQ(exit_code, desktop::kExitScriptFailed);
        // Must hold before errors[0] is read.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("line 1"), std::string::npos);
    }
}

// Every surface's program compiles and links at each quality's surface detail:
// a GLSL mistake on the path one quality alone takes would otherwise first show on
// a player's machine, as a renderer that cannot be made.
TEST(SceneRendererPrograms, EverySurfaceLinksAtEveryQuality) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) GTEST_SKIP() << display.reason();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    {
        std::string error;
        const auto window =
            desktop::Window::open({.title = "programs", .width = 64, .height = 64}, error);
        if (!window) {
            SDL_Quit();
            GTEST_SKIP() << error;
        }
        desktop::SceneRenderer renderer;
        desktop_test::keep_loaded_libraries();
        // A frame builds the programs of the quality it is drawn at.
        engine::World world;
        for (const auto level : {desktop::GraphicsQuality::Low, desktop::GraphicsQuality::High,
                                 desktop::GraphicsQuality::Medium, desktop::GraphicsQuality::Low}) {
            renderer.set_quality(desktop::render_quality(level));
            EXPECT_NO_THROW(renderer.draw(world, 64, 64, false))
                << desktop::graphics_quality_name(level);
        }
    }
    SDL_Quit();
}
