#pragma once
// A window run as the window tests play it: small and at low graphics, as software
// drawing is the slow part of these tests (a test that looks at the drawing itself
// switches the quality with its script's `graphics` command); unthrottled and silent; the input
// script and its screenshots in `dir`. `each_frame` runs after every frame (a bot's tick). Returns
// run_windowed's status (2: no window could be opened here).

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/windowed.h"
#include "desktop/lsan_options.h"
#include "engine/world.h"

namespace e2e_test {

// This run's own empty folder for a window test's script and screenshots:
// "busgame-<name>-<pid>" in the temporary folder, emptied first if an earlier run
// of the same process left it.
inline std::filesystem::path fresh_run_dir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("busgame-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline int run_scripted_window(engine::World& world, const std::filesystem::path& dir,
                               const std::function<void()>& each_frame = {}) {
    WindowedOptions w;
    w.width = 800;
    w.height = 450;
    w.vsync = false;
    w.fps_cap = 0;
    w.sound = false;
    w.graphics = desktop::GraphicsQuality::Low;
    w.input_script = dir / "script.txt";
    w.screenshot_dir = dir;
    bool drivers_kept = false;
    return run_windowed(world, w, [&](engine::World&) {
        if (!drivers_kept) {
            // The leak report at exit must still see the GL drivers (lsan_options.h).
            desktop_test::keep_loaded_libraries();
            drivers_kept = true;
        }
        if (each_frame) each_frame();
    });
}

}  // namespace e2e_test
