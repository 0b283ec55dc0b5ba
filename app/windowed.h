#pragma once
// The windowed run: the game in an SDL window (platform/desktop) with the game's
// controls (controls.h), the road help over the levels (road_help/) and the test
// ads (platform/desktop_ads) put together, a person at the keyboard, mouse or
// gamepad, or the autoplay bot driving through `before_frame` while a person watches.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/road_help/road_help_overlay.h"
#include "app/settings.h"
#include "content/content_paths.h"
#include "desktop/gl_dialect.h"
#include "desktop/input_tap.h"
#include "desktop/render_quality.h"

namespace engine {
class World;
}

struct WindowedOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // the desktop's resolution; F11 toggles it in the window
    bool vsync = true;
    int fps_cap = 60;  // 0: no cap beyond vsync; a lower target frame rate of the game wins
    // Test-only input script (desktop/input_script.h). A scripted run steps the game
    // by exactly 1/60 s a frame, so that it plays the same on any machine.
    std::optional<std::filesystem::path> input_script;
    std::filesystem::path screenshot_dir = ".";  // where the script's screenshots go
    bool sound = true;
    desktop::GraphicsQuality graphics = desktop::default_graphics_quality();
    bool frame_stats = false;  // the frames' times in the log when the window closes
    std::string title = "Bus Game";
    // Where the road help reads the levels' layouts.
    content::ContentPaths content = content::default_content_paths();
    bool road_help = true;
    // The chaos player's, a recorder's or a replay's hand on the input; such a
    // run steps exactly 1/60 s a frame, as a headless one does.
    std::shared_ptr<desktop::InputTap> input_tap;
    // Whether a link opens a browser; otherwise it is only recorded. Only a
    // person's own run opens links: for a script, a replay or a bot (the chaos
    // player among them), whether the machine has a browser must not change the
    // run's story (a link that fails puts up a dialog).
    bool opens_links = false;
    // The player's bindings; the window's own fields above (size, full screen,
    // vsync, graphics) are the ones it opens with: the settings' own, unless the
    // command line changed them for the run.
    Settings settings;
    // The settings as the player left them on the Controls screen, after each
    // change: `before` and `after` tell which ones the player changed.
    std::function<void(const Settings& before, const Settings& after)> settings_changed;
};

// The road help's level scenes and their layout files, from the bot's mode rows.
std::vector<road_help::LevelSource> road_help_sources(const content::ContentPaths& content);

// Runs until the window is closed, the game quits, or the script says `quit`.
// `before_frame` runs before each frame's World::step (the bot's tick). Returns 0,
// 2 when no window could be opened (the log says why), 3 when the input script
// could not do what it says.
int run_windowed(engine::World& world, const WindowedOptions& options,
                 const std::function<void(engine::World&)>& before_frame = {});
