#pragma once
// The window front end: one engine::World played in an SDL window.
//
// One frame:
//   1. the input script's due commands become SDL events (input_script.h);
//   2. SDL events: window state, keyboard, pointer, game controllers;
//   3. the program's input tap adds its events (input_tap.h), and the input goes
//      into engine::Input (device_input.h, input_map.h);
//   4. game logic: the caller's before-frame hook, then World::step(dt);
//   5. drawing: the 3D scene, the UI widgets, the overlays (overlay.h: the test
//      ads, when the program adds them), the debug overlay (F3, which also shows
//      trigger volumes); screenshots; buffer swap;
//   6. what the pointer did to the UI and the overlays is applied (clicks, values);
//   7. the audible sources go to the sound device (audio/al_mix.h);
//   8. the frame cap waits out the rest of the frame.
// dt is the wall-clock time since the previous frame (at most 0.1 s, so a stall
// does not fling a vehicle), or a fixed step for scripted runs.
//
// Losing the focus or being minimised pauses the app (World::set_app_paused),
// as a phone does when the game goes to the background; coming back resumes it,
// unless an overlay holds it paused (a full-screen ad). Closing the window, quitting the game
// or a script's `quit` ends the run; close() writes the preferences out.
//
// Keys of the window itself: F3 debug overlay and trigger volumes, F11 fullscreen.
// The game's own keys and gamepad buttons come from the program's binding table
// (FrontendOptions::bindings, input_map.h). Whenever a control can have the focus
// and the program does not say the keys drive (FrontendOptions::keys_drive), the
// arrow keys, Enter, Space, the d-pad, the left stick and A move and press the
// focus instead (focus_keys.h), drawn as a ring around the control.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/font_set.h"
#include "desktop/frame_stats.h"
#include "desktop/input_map.h"
#include "desktop/input_tap.h"
#include "desktop/overlay.h"
#include "desktop/render_quality.h"
#include "desktop/window.h"

namespace engine {
class World;
}

namespace desktop {

struct FrontendOptions {
    WindowConfig window;
    int max_fps = 60;  // frame cap; 0: none beyond vsync. A lower World target frame rate wins.
    // Each frame steps the game by exactly this much: reproducible scripted runs.
    std::optional<double> fixed_frame_seconds;
    std::filesystem::path input_script;  // empty: none
    std::filesystem::path screenshot_dir = ".";
    bool pause_on_focus_loss = true;
    bool audio = true;
    std::string font_path = kDefaultFontPath;
    bool print_frame_summary = false;  // at close, to the log
    InputBindings bindings;            // the game's controls by name
    std::vector<std::shared_ptr<Overlay>> overlays;
    std::shared_ptr<InputTap> input_tap;  // none: the devices alone
    // True while the keys drive (the program's rule, read once a frame): the arrow
    // keys, Enter, Space, the d-pad and A then reach the bindings, not the focus.
    // Unset: they always work the focus when there is one.
    std::function<bool(engine::World&)> keys_drive;
    // What the 3D drawing affords (render_quality.h): draw distance, shadows, sky, MSAA.
    RenderQuality graphics = render_quality(GraphicsQuality::Medium);
};

// Exit codes of a run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNoWindow = 2;
inline constexpr int kExitScriptFailed = 3;

using BeforeFrame = std::function<void(engine::World&)>;

class Frontend {
public:
    Frontend(engine::World& world, FrontendOptions options);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // The window, OpenGL, ImGui, sound (sound may fail: the run goes on silent).
    bool open(std::string& error);
    // One frame; false once the run is over.
    bool frame(const BeforeFrame& before_frame = {});
    // Writes the preferences and shuts everything down; also done by the destructor.
    void close();

    int exit_code() const;
    // What went wrong in the input script (missing buttons, clicks that did not land).
    const std::vector<std::string>& script_errors() const;
    const FrameStats& stats() const;
    FrameStats& stats();
    bool audio_open() const;
    Window* window();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Opens the window, plays frames until the run is over, closes. The exit code.
int run(engine::World& world, const FrontendOptions& options, const BeforeFrame& before_frame = {});

// "1280x720" -> {1280, 720}; empty unless both are positive integers.
std::optional<std::pair<int, int>> parse_window_size(std::string_view text);

}  // namespace desktop
