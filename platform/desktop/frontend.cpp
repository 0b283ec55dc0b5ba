/*
 * Runs the game in a window: open() brings up SDL, the window, the renderer, ImGui and the sound,
 * frame() takes one turn, and close() takes everything down. In a turn, the script's events are
 * pushed into SDL's queue, polled together with the player's and written to the world before it
 * steps. Scene and UI are drawn after the step, and what the UI was asked to do is applied once
 * the buffers are swapped, so a click reaches the game's logic in the next step.
 */
#include "desktop/frontend.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <chrono>
#include <cstring>
#include <thread>

#include "desktop/audio/al_mix.h"
#include "desktop/device_input.h"
#include "desktop/focus_keys.h"
#include "desktop/input_script.h"
#include "desktop/png_io.h"
#include "desktop/scene_renderer.h"
#include "desktop/text_draw.h"
#include "desktop/ui_painter.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/printable.h"
#include "engine/ui/dial.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget_lookup.h"
#include "engine/world.h"

namespace desktop {

namespace {

// Frames a minimised window still runs, for the SDK's clock and the pause state.
constexpr int kBackgroundFps = 20;

// Taken from the steady clock, so a change of the system's time cannot make a frame negative or
// huge. Its zero point is arbitrary: only differences between two calls mean something.
double wall_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The rect a player sees an object's widgets in: its own UiRect, else the nearest above.
std::optional<engine::Rect> screen_rect_of(const engine::Object& object, engine::Vec2 window) {
    for (const engine::Object* o = &object; o; o = o->parent()) {
        if (const auto* r = o->get_component<engine::UiRect>()) return r->screen_rect(window);
    }
    // No rect on the object or above it; the script's commands then use a default Rect's centre.
    return std::nullopt;
}

// Call it before the swap, as the back buffer's contents are undefined afterwards. The size is in
// drawable pixels, not window units.
RgbaImage read_back(int width, int height) {
    RgbaImage image{width, height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                              static_cast<std::size_t>(height) * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL's rows start at the bottom, PNG's at the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows in pairs from the outside in; with a height of 5, rows 0 and 4 and rows 1 and 3
    // trade places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = image.pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = image.pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Blending leaves arbitrary alpha in the buffer, which would make parts of the PNG
    // see-through.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

// What a frame cost: its times, and what the scene and the UI asked the GPU for.
FrameTimes frame_times(double logic_start, double draw_start, double draw_end,
                       const SceneRenderer* scene, const ImDrawData& ui) {
    FrameTimes t;
    // Logic ends at the moment drawing starts, so the two add up to the stretch from the
    // before-frame hook to the end of the swap. Polling events before it and the pacing sleep
    // after it count in neither.
    t.logic_ms = (draw_start - logic_start) * 1000.0;
    t.draw_ms = (draw_end - draw_start) * 1000.0;
    if (scene) {
        t.draw_calls = scene->last_draw_calls();
        t.triangles = scene->last_triangles();
    }
    // Every ImGui command counts as one draw call, and three indices as one triangle: 600 indices
    // add 200.
    for (int i = 0; i < ui.CmdListsCount; ++i) t.draw_calls += ui.CmdLists[i]->CmdBuffer.Size;
    t.triangles += static_cast<std::size_t>(ui.TotalIdxCount / 3);
    return t;
}

}  // namespace

struct Frontend::Impl {
    // A script's click from its press until it is seen to land or runs out of frames. run_script()
    // sends the release a frame after the press, and check_clicks() looks for the result.
    struct PendingClick {
        ScriptCommand command;
        engine::Ref<engine::Button> button;  // null for the overlay's buttons
        engine::Vec2 at;
        // Checks left once the release is sent; a click that landed is marked with -1.
        int frames_left;
        bool released = false;
    };

    Impl(engine::World& w, FrontendOptions o)
        : world(w), options(std::move(o)), input(options.bindings) {
        // The listener holds a bare pointer, which stays good because options, a member here,
        // keeps the tap. An exclusive tap is the sole source of input: the machine's own devices
        // are left out.
        if (InputTap* tap = options.input_tap.get()) {
            input.set_listener([tap](const InputEvent& e) { tap->heard(e); });
            input.leave_out_devices(tap->exclusive());
        }
    }

    // Borrowed: the world must outlive this object, since close() still flushes its prefs.
    engine::World& world;
    // Must stay declared before input, whose constructor reads the bindings from this member after
    // the argument has been moved into it.
    FrontendOptions options;
    bool sdl_up = false;
    std::unique_ptr<Window> window;
    std::unique_ptr<SceneRenderer> renderer;
    bool imgui_up = false;
    FontSet fonts;
    std::unique_ptr<UiPainter> ui;
    DeviceInput input;
    FocusKeys focus;
    std::unique_ptr<AlMix> audio;  // null: the game runs silent
    std::optional<InputScript> script;
    std::vector<PendingClick> clicks;
    engine::Vec2 script_pointer{};  // where the script's pointer last went
    std::vector<std::string> screenshots_due;
    std::vector<std::string> script_errors;
    FrameStats stats;
    // Ends the run after the current frame: frame() finishes its work and then returns false.
    bool quit = false;
    bool show_debug = false;
    bool focused = true;
    bool minimized = false;
    // The state update_background() last acted on, so that it reacts to changes alone.
    bool backgrounded = false;
    // The present pause was set because the window went to the background, so coming back may lift
    // it.
    bool paused_by_window = false;
    // Negative until the first frame, which has no earlier one to measure from.
    double last_frame_start = -1;
    bool closed = false;

    bool open(std::string& error);
    bool frame(const BeforeFrame& before_frame);
    void close();

    // Records and logs the error but lets the run go on; a list that is not empty makes
    // exit_code() report failure at the end.
    void script_error(const ScriptCommand& c, const std::string& what) {
        script_errors.push_back("input script line " + std::to_string(c.line) + ": " + what);
        engine::log_error(script_errors.back());
    }
    void push_mouse(engine::Vec2 at, std::optional<bool> press);
    void push_key(const ScriptCommand& c);
    void push_text(const std::string& text);
    void run_script();
    void run_command(const ScriptCommand& c, engine::Vec2 size);
    void script_click(const ScriptCommand& c, engine::Vec2 size);
    void script_press(const ScriptCommand& c, engine::Vec2 size);
    void push_window_event(const std::string& event);
    void take_tapped_input(engine::Vec2 size);
    void check_clicks();
    void handle(const SDL_Event& e);
    void update_background();
    void hand_the_keys_over();
    void work_the_focus(engine::Vec2 size, const PointerFrame& pointer);
    void draw_debug_overlay(engine::Vec2 size);
    void pace(double frame_start, int fps_limit = 0);
};

// On failure it returns false with `error` set and leaves what is already up in place; close()
// checks each part and takes down what there is.
bool Frontend::Impl::open(std::string& error) {
    // Loaded before anything else, so a script that cannot be read fails without a window flashing
    // up.
    if (!options.input_script.empty()) {
        script = InputScript::load(options.input_script, error);
        if (!script) return false;
    }
    // The click that brings the window to the front also counts as a click in the game, and a
    // fullscreen window stays up when it loses the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The second try leaves out game controllers: a machine where they cannot start still gets its
    // window.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0 &&
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL cannot start its video: ") + SDL_GetError() +
                " (is there a display? on a machine without one, run under xvfb-run)";
        return false;
    }
    sdl_up = true;
    // Without a display SDL falls back to drivers that draw nowhere; a player would
    // get an invisible game, so that counts as no window unless asked for by name.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A variable that is set but empty counts as not asking for a driver.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        error = "no display to open a window on (SDL found only its '" + std::string(driver) +
                "' driver); on a machine without one, run under xvfb-run";
        return false;
    }
    window = Window::open(options.window, error);
    if (!window) return false;
    // Comes after the window, whose GL context the renderer draws with. Its exceptions become the
    // error text, so that callers have one kind of failure to handle.
    try {
        renderer = std::make_unique<SceneRenderer>();
        renderer->set_quality(options.graphics);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without file names ImGui neither reads nor writes settings and logs in the working
    // directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!fonts.load(options.font_path)) {
        engine::log_warning(
            "UI font " + options.font_path +
            " not found; using ImGui's built-in font (install fonts-dejavu-core for DejaVu Sans)");
    }
    ImGui_ImplSDL2_InitForOpenGL(window->sdl(), window->gl_context());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Set only when the context and both backends are up, because close() shuts down all three on
    // this one flag.
    imgui_up = true;
    ui = std::make_unique<UiPainter>(fonts);
    if (InputTap* tap = options.input_tap.get()) {
        ui->set_fields_typed_by_program(tap->exclusive());
        // Edited fields reach the tap through this second listener, as the field's name and text,
        // beside the events the constructor's listener passes on.
        ui->pointer().set_edit_listener([tap](const std::string& field, const std::string& text) {
            tap->heard(InputEvent::typed(field, text));
        });
    }
    for (const auto& o : options.overlays) o->open(fonts);

    // Missing sound does not stop the game: it is logged, audio stays null and each use checks for
    // that.
    if (options.audio) {
        std::string audio_error;
        audio = AlMix::open_device(audio_error);
        if (!audio) engine::log_warning(audio_error);
    }
    return true;
}

// May be called more than once: run() calls it and the destructor does so again, which then does
// nothing. It also works after an open() that failed halfway.
void Frontend::Impl::close() {
    if (closed) return;
    closed = true;
    world.flush_prefs();
    if (options.print_frame_summary) {
        const FrameSummary s = stats.summary();
        engine::log_line("frames " + std::to_string(s.frames) + ": logic median " +
                         std::to_string(s.logic_median) + " ms, p99 " +
                         std::to_string(s.logic_p99) + " ms; draw median " +
                         std::to_string(s.draw_median) + " ms, p99 " + std::to_string(s.draw_p99) +
                         " ms");
    }
    audio.reset();
    // Game controllers have to be closed while SDL is still running, so well before SDL_Quit
    // below.
    input.close_pads();
    // The backends go in the reverse of the order they came up, before the context they belong to.
    // The OpenGL one frees GL objects and so needs the window's context alive.
    if (imgui_up) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imgui_up = false;
    }
    ui.reset();
    // The renderer goes before the window for the same reason, and SDL itself goes last.
    renderer.reset();
    window.reset();
    if (sdl_up) {
        SDL_Quit();
        sdl_up = false;
    }
}

// No `press` means a move, true the left button going down, false its coming up. The event joins
// SDL's queue and so takes the same way as a player's. SDL's mouse events carry whole numbers, so
// 100.6 becomes 101.
void Frontend::Impl::push_mouse(engine::Vec2 at, std::optional<bool> press) {
    SDL_Event e{};
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
    if (!press) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window->id();
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.type = *press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window->id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = *press ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void Frontend::Impl::push_key(const ScriptCommand& c) {
    const SDL_Keycode key = SDL_GetKeyFromName(c.argument.c_str());
    if (key == SDLK_UNKNOWN) {
        script_error(c, "'" + engine::printable(c.argument) +
                            "' is not an SDL key name (Left, Space, H, Escape, ...)");
        return;
    }
    // Zeroed, so the event's repeat count is 0 and handle() takes it as a fresh key press, F3 and
    // F11 included.
    SDL_Event e{};
    e.type = c.down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window->id();
    e.key.state = c.down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

void Frontend::Impl::push_text(const std::string& text) {
    // SDL carries at most 31 bytes a text event; cut between UTF-8 code points.
    std::size_t i = 0;
    while (i < text.size()) {
        // Steps back while the cut would fall inside a character. With 30 letters followed by a
        // two-byte one, 31 bytes would split it: byte 31 is a continuation byte, so 30 go now and
        // the last character goes whole in the next event.
        std::size_t n = std::min<std::size_t>(31, text.size() - i);
        while (n > 0 && i + n < text.size() &&
               (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            --n;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window->id();
        // The event was zeroed and its buffer holds 32 bytes, so the text stays null-terminated
        // even at the full 31.
        std::memcpy(e.text.text, text.data() + i, n);
        SDL_PushEvent(&e);
        i += n;
    }
}

void Frontend::Impl::run_script() {
    // Releases of last frame's clicks come first: a click spans two frames.
    for (PendingClick& c : clicks) {
        if (!c.released) {
            push_mouse(c.at, false);
            c.released = true;
        }
    }
    if (!script) return;
    const engine::Vec2 size = window->size();
    // Due commands are chosen by the world's time as the last step left it, since this runs before
    // the frame's own step.
    for (const ScriptCommand& c : script->take_due(world.time().unscaled_time()))
        run_command(c, size);
}

void Frontend::Impl::run_command(const ScriptCommand& c, engine::Vec2 size) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Click:
            script_click(c, size);
            break;
        case Kind::Key:
            push_key(c);
            break;
        case Kind::Pointer:
            // Remembered because Drag moves on from here and Release lets go here.
            script_pointer = c.position;
            // The move goes first, so the pointer is already in place when the button changes.
            push_mouse(c.position, std::nullopt);
            if (c.pointer != PointerAction::Move)
                push_mouse(c.position, c.pointer == PointerAction::Down);
            break;
        case Kind::Press:
            script_press(c, size);
            break;
        case Kind::Drag:
            // Drags are offsets and add up: from (100, 50), two drags of (20, 0) end at (140, 50).
            script_pointer = {script_pointer.x + c.position.x, script_pointer.y + c.position.y};
            push_mouse(script_pointer, std::nullopt);
            break;
        case Kind::Release:
            push_mouse(script_pointer, false);
            break;
        case Kind::Type:
            push_text(c.argument);
            break;
        case Kind::Screenshot:
            // Only noted here; the picture is taken once this frame is drawn. While the window is
            // minimised nothing is drawn, so the request waits until it is back.
            screenshots_due.push_back(c.argument);
            break;
        case Kind::Window:
            push_window_event(c.argument);
            break;
        case Kind::Graphics:
            // A name that is not a known quality falls back to the level the options started with.
            renderer->set_quality(render_quality(
                parse_graphics_quality(c.argument).value_or(options.graphics.level)));
            break;
        case Kind::Quit:
            // Commands due in the same frame still run, and so does the rest of the frame.
            quit = true;
            break;
    }
}

// Down and up at the centre of the named button (or an overlay's "@..." button),
// a frame apart, as a finger taps.
void Frontend::Impl::script_click(const ScriptCommand& c, engine::Vec2 size) {
    std::optional<engine::Vec2> at;
    engine::Ref<engine::Button> button;
    // Names starting with '@' belong to the overlays, and the first one that knows the button
    // gives its centre. Anything else is looked up among the world's buttons.
    if (!c.argument.empty() && c.argument[0] == '@') {
        for (const auto& o : options.overlays) {
            if ((at = o->button_centre(world, size, c.argument))) break;
        }
        if (!at) script_error(c, "'" + engine::printable(c.argument) + "' is not on screen now");
    } else if (engine::Button* b = engine::find_button(world, c.argument)) {
        at = screen_rect_of(b->object(), size).value_or(engine::Rect{}).center();
        button = b;
    } else {
        script_error(c,
                     "no button on an active object named '" + engine::printable(c.argument) + "'");
    }
    if (!at) return;
    push_mouse(*at, std::nullopt);
    push_mouse(*at, true);
    // Only the press is sent now. The release follows in the next frame's run_script(), and the 2
    // allows a check in that frame and one in the frame after.
    clicks.push_back({c, button, *at, 2});
}

// The pointer goes down on the named button or dial and stays down.
void Frontend::Impl::script_press(const ScriptCommand& c, engine::Vec2 size) {
    const engine::Object* widget = nullptr;
    // Buttons are looked up first, so a button wins over a dial of the same name.
    if (const engine::Button* b = engine::find_button(world, c.argument))
        widget = &b->object();
    else if (const auto* d = engine::find_widget<engine::Dial>(world, c.argument))
        widget = &d->object();
    if (!widget) {
        script_error(c, "no button or dial on an active object named '" +
                            engine::printable(c.argument) + "'");
        return;
    }
    // Setting the script's pointer lets later Drag and Release commands carry on from this widget.
    // Unlike a click, the press is not checked for having landed.
    script_pointer = screen_rect_of(*widget, size).value_or(engine::Rect{}).center();
    push_mouse(script_pointer, std::nullopt);
    push_mouse(script_pointer, true);
}

void Frontend::Impl::push_window_event(const std::string& event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->id();
    // Any name other than the three listed is sent as a restore.
    e.window.event = event == "focus-lost"     ? SDL_WINDOWEVENT_FOCUS_LOST
                     : event == "focus-gained" ? SDL_WINDOWEVENT_FOCUS_GAINED
                     : event == "minimize"     ? SDL_WINDOWEVENT_MINIMIZED
                                               : SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
}

void Frontend::Impl::take_tapped_input(engine::Vec2 size) {
    if (!options.input_tap) return;
    // Runs after SDL's events are handled and before input.write(), so the tap's events count in
    // the same frame. Text has to be handed to its field as well, since the world's input does not
    // fill in fields.
    for (const InputEvent& e : options.input_tap->inject(world, size)) {
        input.apply(e);
        if (e.kind == InputEvent::Kind::Text) ui->pointer().type_into(world, e.key, e.text);
    }
}

void Frontend::Impl::check_clicks() {
    for (PendingClick& c : clicks) {
        // The button is still down, so there is nothing to look for yet and the count must not
        // run.
        if (!c.released) continue;
        bool landed = false;
        // An overlay reports the name of its clicked button, while the game's own buttons are
        // found in the list of those the UI fired.
        if (c.command.argument[0] == '@') {
            landed =
                std::any_of(options.overlays.begin(), options.overlays.end(),
                            [&c](const auto& o) { return o->clicked() == c.command.argument; });
        } else {
            const auto& fired = ui->clicked();
            landed = std::find(fired.begin(), fired.end(), c.button) != fired.end();
        }
        if (landed) {
            // Either way the entry is erased below. A click not seen goes from 2 to 1 in its
            // release's frame and from 1 to 0 in the next, where it becomes an error.
            c.frames_left = -1;
        } else if (--c.frames_left == 0) {
            script_error(c.command,
                         "the click on '" + c.command.argument +
                             "' did not reach it (covered by another widget or an ad, or not "
                             "interactable)");
        }
    }
    std::erase_if(clicks, [](const PendingClick& c) { return c.released && c.frames_left <= 0; });
}

// ImGui sees each event first, as its text boxes depend on that. Quit and window events end here;
// keys, pointer and controllers go on to the device input.
void Frontend::Impl::handle(const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused = false;
                    input.release_keys();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                // A hidden window is treated like a minimised one: frame() then skips all drawing.
                case SDL_WINDOWEVENT_HIDDEN:
                    minimized = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimized = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit = true;
                    break;
                default:
                    break;
            }
            return;
        case SDL_KEYDOWN:
            // Key repeats are skipped, or holding F3 or F11 would keep switching back and forth.
            // Both keys still go on to the device input below.
            if (!e.key.repeat && e.key.keysym.sym == SDLK_F3) show_debug = !show_debug;
            if (!e.key.repeat && e.key.keysym.sym == SDLK_F11)
                window->set_fullscreen(!window->fullscreen());
            break;
        default:
            break;
    }
    input.handle(e, !ui->editing());
}

// Without a keys_drive callback the keys do not count as driving, so they work the UI whenever a
// control has the focus.
void Frontend::Impl::hand_the_keys_over() {
    // Last frame's screen decides who has the keys: the events of this one were made
    // by a player looking at it.
    focus.hand_over(input, options.keys_drive && options.keys_drive(world));
}

// Call it after ui->frame(), whose items of this frame become the focus candidates. A field picked
// with the keyboard is handed over once for editing.
void Frontend::Impl::work_the_focus(engine::Vec2 size, const PointerFrame& pointer) {
    focus.frame(world, size, ui->last_items(), options.overlays, pointer, input.nav_events());
    if (auto field = focus.take_field_to_edit()) ui->begin_edit(field);
}

void Frontend::Impl::update_background() {
    const bool background = minimized || (options.pause_on_focus_loss && !focused);
    if (background == backgrounded) return;
    backgrounded = background;
    if (background) {
        // A game that was paused already is left as it is and not marked, so coming back does not
        // undo a pause the window did not make.
        if (!world.app_paused()) {
            world.set_app_paused(true);
            paused_by_window = true;
        }
        return;
    }
    if (!paused_by_window) return;
    paused_by_window = false;
    // An overlay that holds the pause by now keeps it. The mark is already cleared, so lifting
    // that pause is no longer this function's job.
    const bool held = std::any_of(options.overlays.begin(), options.overlays.end(),
                                  [this](const auto& o) { return o->holds_pause(world); });
    if (!held) world.set_app_paused(false);
}

void Frontend::Impl::draw_debug_overlay(engine::Vec2 size) {
    // The times are the previous frame's, as this one is not finished; the renderer's counts are
    // from the scene just drawn.
    const FrameTimes& t = stats.last();
    // Five characters are enough to read: 16.683000 shows as 16.68.
    const std::string line = "logic " + std::to_string(t.logic_ms).substr(0, 5) + " ms   draw " +
                             std::to_string(t.draw_ms).substr(0, 5) + " ms   " +
                             std::to_string(renderer->last_draw_calls()) + " draw calls   " +
                             std::to_string(renderer->last_part_count()) + " parts of " +
                             std::to_string(renderer->last_renderer_count()) + " renderers   " +
                             std::string(graphics_quality_name(renderer->quality().level)) +
                             " graphics, " + std::to_string(renderer->last_msaa_samples()) +
                             "x MSAA   " + std::to_string(ui->last_item_count()) +
                             " widgets   pads " + std::to_string(input.pad_count()) +
                             (audio ? "" : "   no sound") + "   (F3: trigger volumes shown)";
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    dl->AddRectFilled(ImVec2(0, 0), ImVec2(size.x, 30), IM_COL32(0, 0, 0, 170));
    draw_text(dl, fonts, line, 18, {10, 0, size.x - 20, 30}, engine::TextAlignment::Left,
              IM_COL32(255, 255, 255, 255));
}

// The lowest positive limit wins and zero or less means none: with max_fps 60, a target of 30 and
// fps_limit 20, the result is 20.
void Frontend::Impl::pace(double frame_start, int fps_limit) {
    int fps = options.max_fps;
    if (fps_limit > 0 && (fps <= 0 || fps_limit < fps)) fps = fps_limit;
    const int target = world.app().target_frame_rate();
    if (target > 0 && (fps <= 0 || target < fps)) fps = target;
    if (fps <= 0) return;
    // Measured from the frame's start, so its work counts: at 50 fps a frame that took 8 ms sleeps
    // for 12. A late frame does not sleep at all.
    const double wait = frame_start + 1.0 / fps - wall_seconds();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

bool Frontend::Impl::frame(const BeforeFrame& before_frame) {
    // Stops a caller's loop after close() or when no window was opened.
    if (closed || !window) return false;
    const double start = wall_seconds();
    double dt = options.fixed_frame_seconds.value_or(
        last_frame_start < 0 ? 1.0 / 60 : start - last_frame_start);
    // A long stall moves the game by a tenth of a second at most: after 3 seconds of hanging the
    // step is 0.1. A fixed frame length is held to the same range.
    dt = std::clamp(dt, 0.0, 0.1);
    last_frame_start = start;

    // Before the polling, so that what the script pushes is handled in this frame. Who has the
    // keys must also be settled before the first event is handled.
    run_script();
    hand_the_keys_over();
    for (SDL_Event e; SDL_PollEvent(&e);) handle(e);
    // After the events, so that losing or regaining the window's focus already pauses or resumes
    // this frame's step.
    update_background();
    const engine::Vec2 size = window->size();
    take_tapped_input(size);
    input.write(world.input(), static_cast<float>(dt), size);

    const double logic_start = wall_seconds();
    // The hook runs with the frame's input already written, so it can still act on it before the
    // step.
    if (before_frame) before_frame(world);
    world.step(dt);
    const double draw_start = wall_seconds();
    if (minimized) {
        // Nothing to see: the game (paused) still gets its frames, the machine a rest.
        input.end_frame();
        if (audio) audio->update(world, true, dt);
        if (world.app().quit_requested()) quit = true;
        if (!quit) pace(start, kBackgroundFps);
        return !quit;
    }

    // After the step, so the overlays show the state it left. They must be in sync before anyone
    // asks which points they cover.
    for (const auto& o : options.overlays) o->sync(world, size);
    int dw = 0, dh = 0;
    // On a high-density screen the drawable has more pixels than the window has units: the scene
    // and the screenshots use pixels, the UI the window's units.
    window->drawable_size(dw, dh);
    renderer->draw(world, dw, dh, show_debug);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The pointer comes from the event stream (device_input.h), not from SDL's state.
    ImGuiIO& io = ImGui::GetIO();
    const PointerFrame& pointer = input.pointer();
    // Has to come after the SDL backend's NewFrame, which may set the mouse itself, and before
    // ImGui::NewFrame, which reads it. A negative x means no pointer, for which ImGui's own value
    // is -FLT_MAX.
    io.MousePos = pointer.position.x >= 0 ? ImVec2(pointer.position.x, pointer.position.y)
                                          : ImVec2(-FLT_MAX, -FLT_MAX);
    // A tap whose press and release fall in one frame still shows as down for that frame; going by
    // `held` alone, ImGui would miss it.
    io.MouseDown[0] = pointer.held || std::any_of(pointer.edges.begin(), pointer.edges.end(),
                                                  [](const PointerEdge& e) { return e.press; });
    ImGui::NewFrame();
    // One bare window without padding or border spans the whole screen, so positions inside it
    // equal window positions.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(size.x, size.y));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##ui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse);
    // The callback tells the UI which points lie under an overlay.
    ui->frame(world, size, pointer, [this, size](engine::Vec2 p) {
        return std::any_of(options.overlays.begin(), options.overlays.end(),
                           [&](const auto& o) { return o->covers(world, size, p); });
    });
    work_the_focus(size, pointer);
    ImGui::End();
    ImGui::PopStyleVar(2);
    // Order is depth: overlays are drawn after the widgets they cover, then the focus ring and the
    // debug line.
    for (const auto& o : options.overlays) o->draw(world, size, pointer);
    focus.draw(size, input.navigating());
    if (show_debug) draw_debug_overlay(size);
    ImGui::Render();
    ImDrawData* ui_draw = ImGui::GetDrawData();
    ImGui_ImplOpenGL3_RenderDrawData(ui_draw);

    for (const std::string& file : screenshots_due) {
        std::string error;
        // Done before the swap, while the back buffer still holds the scene with the UI over it. A
        // file that cannot be written counts as a script error and so changes the exit code.
        if (!write_new_png(options.screenshot_dir, file, read_back(dw, dh), error)) {
            script_errors.push_back(error);
            engine::log_error(script_errors.back());
        } else {
            engine::log_line("screenshot " + engine::printable_path(options.screenshot_dir / file));
        }
    }
    screenshots_due.clear();
    window->swap();
    const double draw_end = wall_seconds();

    // Widgets change only now that the frame is drawn and swapped, so nothing is altered halfway
    // through drawing it. The frame's presses are forgotten after that, and the script's clicks
    // are then checked against what was hit.
    ui->apply();
    focus.apply();
    for (const auto& o : options.overlays) o->apply(world);
    input.end_frame();
    check_clicks();
    if (audio) audio->update(world, world.app_paused(), dt);
    stats.add(frame_times(logic_start, draw_start, draw_end, renderer.get(), *ui_draw));
    // Read after the UI's actions, so a quit they request ends the run with this frame, without a
    // last sleep.
    if (world.app().quit_requested()) quit = true;
    if (!quit) pace(start);
    return !quit;
}

Frontend::Frontend(engine::World& world, FrontendOptions options)
    : impl_(std::make_unique<Impl>(world, std::move(options))) {}

// Covers callers that did not close; after an explicit close() it changes nothing.
Frontend::~Frontend() {
    close();
}

bool Frontend::open(std::string& error) {
    return impl_->open(error);
}
bool Frontend::frame(const BeforeFrame& before_frame) {
    return impl_->frame(before_frame);
}
void Frontend::close() {
    impl_->close();
}
int Frontend::exit_code() const {
    return impl_->script_errors.empty() ? kExitOk : kExitScriptFailed;
}
const std::vector<std::string>& Frontend::script_errors() const {
    return impl_->script_errors;
}
const FrameStats& Frontend::stats() const {
    return impl_->stats;
}
FrameStats& Frontend::stats() {
    return impl_->stats;
}
bool Frontend::audio_open() const {
    return impl_->audio != nullptr;
}
Window* Frontend::window() {
    return impl_->window.get();
}

// Blocks until the window closes, the game asks to quit or the script ends the run. The result is
// kExitNoWindow if nothing could be opened, else whether the script ran without errors.
int run(engine::World& world, const FrontendOptions& options, const BeforeFrame& before_frame) {
    Frontend frontend(world, options);
    std::string error;
    if (!frontend.open(error)) {
        engine::log_error("window: " + error);
        frontend.close();
        return kExitNoWindow;
    }
    // The body is empty because frame() does its own waiting.
    while (frontend.frame(before_frame)) {
    }
    frontend.close();
    // Still valid after close(), which leaves the list of script errors alone.
    return frontend.exit_code();
}

// Takes text such as "1280x720" or "1280X720" and gives {1280, 720}; without an x, or with either
// side invalid, it gives nothing.
std::optional<std::pair<int, int>> parse_window_size(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto parse = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The number must fill its whole side and be above zero. "720p" stops short of the end,
        // "0" and "-5" are too small, an empty side has no digits and a value too large for an int
        // sets `ec`; a second x fails as part of the height.
        if (ec != std::errc() || ptr != s.data() + s.size() || v <= 0) return std::nullopt;
        return v;
    };
    const auto w = parse(text.substr(0, x));
    const auto h = parse(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

}  // namespace desktop
