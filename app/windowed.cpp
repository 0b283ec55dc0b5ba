#include "app/windowed.h"

#include <memory>

#include "app/autoplay/level_player.h"
#include "app/controls.h"
#include "app/controls_screen/controls_overlay.h"
#include "desktop/frontend.h"
#include "desktop_ads/ad_overlay.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/world.h"

std::vector<road_help::LevelSource> road_help_sources(const content::ContentPaths& content) {
    std::vector<road_help::LevelSource> sources;
    for (const autoplay::LevelMode* m : autoplay::level_modes())
        sources.push_back({m->scene, content.level_file(m->level_file)});
    return sources;
}

namespace {

// The Controls screen hears the window's input through the program's tap, which
// it wraps: a kept run's own tap (a replay, the chaos player) still does its work.
class ScreenHearing final : public desktop::InputTap {
public:
    ScreenHearing(engine::World& world, std::shared_ptr<ControlsOverlay> screen,
                  std::shared_ptr<desktop::InputTap> inner)
        : world_(world), screen_(std::move(screen)), inner_(std::move(inner)) {}

    std::vector<desktop::InputEvent> inject(engine::World& world, engine::Vec2 window) override {
        return inner_ ? inner_->inject(world, window) : std::vector<desktop::InputEvent>{};
    }
    void heard(const desktop::InputEvent& event) override {
        if (inner_) inner_->heard(event);
        screen_->hear(world_, event);
    }
    bool exclusive() const override { return inner_ && inner_->exclusive(); }

private:
    engine::World& world_;
    std::shared_ptr<ControlsOverlay> screen_;
    std::shared_ptr<desktop::InputTap> inner_;
};

desktop::WindowConfig window_config(const Settings& s, const std::string& title) {
    return {title, s.width, s.height, s.fullscreen, s.vsync};
}

// Carries what the player changes on the Controls screen into the running window
// between frames. While the screen is open the game hears no control at all: the
// key being bound must not also sound the horn or close the panel under it; nor,
// once it closed, the pad's B that closed it, which the game would read as held.
class SettingsInEffect {
public:
    SettingsInEffect(const WindowedOptions& options, std::shared_ptr<ControlsScreen> screen)
        : options_(options), screen_(std::move(screen)), applied_(screen_->settings()) {}

    void after_frame(desktop::Frontend& frontend) {
        if (screen_->is_open()) settling_ = true;
        if (settling_ && !screen_->is_open() && screen_->pad_at_rest()) settling_ = false;
        const bool hold_the_game = settling_;
        if (hold_the_game != game_held_) {
            game_held_ = hold_the_game;
            frontend.set_bindings(game_held_ ? desktop::InputBindings{}
                                             : input_bindings(screen_->settings().bindings));
        }
        if (screen_->changes() == seen_) return;
        seen_ = screen_->changes();
        const Settings& now = screen_->settings();
        if (now.quality != applied_.quality)
            frontend.set_quality(desktop::render_quality(now.quality));
        if (now.width != applied_.width || now.height != applied_.height ||
            now.fullscreen != applied_.fullscreen || now.vsync != applied_.vsync)
            frontend.set_window(window_config(now, options_.title));
        if (options_.settings_changed) options_.settings_changed(applied_, now);
        applied_ = now;
    }

private:
    const WindowedOptions& options_;
    std::shared_ptr<ControlsScreen> screen_;
    Settings applied_;
    bool game_held_ = false;
    bool settling_ = false;  // open, or closed with the pad not yet let go
    std::uint64_t seen_ = 0;
};

int play(engine::World& world, const desktop::FrontendOptions& o, SettingsInEffect& settings,
         const std::function<void(engine::World&)>& before_frame) {
    desktop::Frontend frontend(world, o);
    std::string error;
    if (!frontend.open(error)) {
        engine::log_error("window: " + error);
        frontend.close();
        return desktop::kExitNoWindow;
    }
    while (frontend.frame(before_frame)) settings.after_frame(frontend);
    frontend.close();
    return frontend.exit_code();
}

}  // namespace

int run_windowed(engine::World& world, const WindowedOptions& options,
                 const std::function<void(engine::World&)>& before_frame) {
    desktop::FrontendOptions o;
    o.window.title = options.title;
    o.window.width = options.width;
    o.window.height = options.height;
    o.window.fullscreen = options.fullscreen;
    o.window.vsync = options.vsync;
    o.max_fps = options.fps_cap;
    o.audio = options.sound;
    o.graphics = desktop::render_quality(options.graphics);
    o.print_frame_summary = options.frame_stats;
    o.screenshot_dir = options.screenshot_dir;
    // The window with the game's controls, the road help over the levels and the
    // ads SDK's test ads over both (an overlay draws over the ones before it).
    o.bindings = input_bindings(options.settings.bindings);
    o.keys_drive = keys_drive_the_bus;
    if (options.road_help) {
        o.overlays.push_back(
            std::make_shared<road_help::RoadHelpOverlay>(road_help_sources(options.content)));
    }
    o.overlays.push_back(std::make_shared<desktop_ads::AdOverlay>());
    // The Controls screen draws over everything, the test ads too.
    Settings opened = options.settings;
    opened.width = options.width;
    opened.height = options.height;
    opened.fullscreen = options.fullscreen;
    opened.vsync = options.vsync;
    opened.quality = options.graphics;
    auto screen = std::make_shared<ControlsScreen>(opened);
    auto controls = std::make_shared<ControlsOverlay>(screen);
    o.overlays.push_back(controls);
    o.input_tap = std::make_shared<ScreenHearing>(world, controls, options.input_tap);
    if (options.input_tap) {
        // The run is its input and nothing else: the window's focus, which a
        // replay does not keep, does not pause it.
        o.fixed_frame_seconds = 1.0 / 60.0;
        o.pause_on_focus_loss = false;
    }
    if (options.input_script) {
        o.input_script = *options.input_script;
        o.fixed_frame_seconds = 1.0 / 60.0;
    }
    if (options.opens_links) {
        world.app().set_url_launcher(
            [outcomes = world.app().link_outcomes()](const std::string& url) {
                return engine::launch_with_xdg_open(url, outcomes);
            });
    }
    SettingsInEffect settings(options, screen);
    return play(world, o, settings, before_frame);
}
