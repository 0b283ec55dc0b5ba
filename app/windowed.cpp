#include "app/windowed.h"

#include "desktop/frontend.h"
#include "engine/application.h"
#include "engine/world.h"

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
    o.screenshot_dir = options.screenshot_dir;
    if (options.input_script) {
        o.input_script = *options.input_script;
        o.fixed_frame_seconds = 1.0 / 60.0;
    } else {
        world.app().set_url_launcher(engine::launch_with_xdg_open);
    }
    return desktop::run(world, o, before_frame);
}
