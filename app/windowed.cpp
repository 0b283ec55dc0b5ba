#include "app/windowed.h"

#include <memory>

#include "app/autoplay/level_player.h"
#include "app/controls.h"
#include "desktop/frontend.h"
#include "desktop_ads/ad_overlay.h"
#include "engine/application.h"
#include "engine/world.h"

// The overlay searches these rows by scene name and stops at the first match, so a scene listed
// twice would use its earlier row.
std::vector<road_help::LevelSource> road_help_sources(const content::ContentPaths& content) {
    std::vector<road_help::LevelSource> sources;
    for (const autoplay::LevelMode* m : autoplay::level_modes())
        sources.push_back({m->scene, content.level_file(m->level_file)});
    return sources;
}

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
    o.screenshot_dir = options.screenshot_dir;
    // The window with the game's controls, the road help over the levels and the
    // ads SDK's test ads over both (an overlay draws over the ones before it).
    o.bindings = game_controls();
    o.keys_drive = keys_drive_the_bus;
    if (options.road_help) {
        o.overlays.push_back(
            std::make_shared<road_help::RoadHelpOverlay>(road_help_sources(options.content)));
    }
    o.overlays.push_back(std::make_shared<desktop_ads::AdOverlay>());
    if (options.input_tap) {
        // The run is its input and nothing else: the window's focus, which a
        // replay does not keep, does not pause it.
        o.input_tap = options.input_tap;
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
    return desktop::run(world, o, before_frame);
}
