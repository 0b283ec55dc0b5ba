#pragma once
// The SDL window and its OpenGL 3.3 core context. SDL's video subsystem must be
// initialised before open() and outlive the window.

#include <memory>
#include <string>

#include "engine/math.h"

struct SDL_Window;

namespace desktop {

struct WindowConfig {
    std::string title = "Game";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // the desktop's own resolution
    bool vsync = true;
};

class Window {
public:
    // Null, with `error` saying why, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    void* gl_context() const { return context_; }
    std::uint32_t id() const;

    // In window coordinates, the space of pointer events and of the UI's rects.
    engine::Vec2 size() const;
    // In framebuffer pixels (larger than size() on a high-density screen).
    void drawable_size(int& width, int& height) const;

    bool fullscreen() const;
    void set_fullscreen(bool on);
    // The size in window mode; a full-screen window keeps the desktop's.
    void set_size(int width, int height);
    void set_vsync(bool on);
    void swap();

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
};

}  // namespace desktop
