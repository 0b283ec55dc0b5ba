/*
 * Wraps an SDL window and its OpenGL context, which live and die together. open() builds both step
 * by step, undoing the earlier steps when a later one fails, and hands out a Window only once the
 * context has passed its check. The other methods pass straight to SDL and ask it for the current
 * state instead of keeping a copy.
 */
#include "desktop/window.h"

#include <SDL.h>

#include "desktop/gl_dialect.h"

namespace desktop {

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
    // SDL reads the context attributes when it creates the window, so they have to be requested
    // before it.
    request_gl_context();

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = config.width > 0 ? config.width : 1280;
    int height = config.height > 0 ? config.height : 720;
    // A fullscreen window is made at the desktop's size from the start: without a
    // window manager (a bare X server) nobody would resize it later.
    SDL_DisplayMode desktop{};
    // If the desktop mode cannot be read, the configured size stays in use.
    if (config.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        width = desktop.w;
        height = desktop.h;
    }
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError() +
                " (is there a display? under a headless machine run it with xvfb-run)";
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error =
            "cannot create an " + std::string(gl_context_name()) + " context: " + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // Runs after the context is made current, as OpenGL calls need one. On success this also
    // leaves `error` empty.
    error = gl_context_problem();
    if (!error.empty()) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return nullptr;
    }
    auto made = std::unique_ptr<Window>(new Window(window, context));
    made->set_vsync(config.vsync);
    return made;
}

void Window::set_vsync(bool on) {
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (on) {
        // An interval of -1 asks for adaptive vsync; SDL returns nonzero where it is not
        // supported.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

void Window::set_size(int width, int height) {
    if (width <= 0 || height <= 0) return;
    SDL_SetWindowSize(window_, width, height);
}

Window::~Window() {
    // The context goes first, while the window it was created for still exists.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(window_);
}

engine::Vec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::drawable_size(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

bool Window::fullscreen() const {
    // SDL's desktop fullscreen flag contains the plain fullscreen bit, so either mode counts.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::set_fullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace desktop
