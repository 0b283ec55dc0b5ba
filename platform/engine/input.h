#pragma once
// The input the game reads, as a model that a front end (the window, or the
// headless bot) fills before each frame: the primary pointer, named axes and
// named buttons. Down and up flags last exactly one frame.
//
// On-screen controls (a wheel, pedals) hold a share of an axis of their own,
// apart from the front end's, which rewrites its axes every frame: axis() is the
// sum of the two, kept within -1..1, so keys and the screen drive together. A
// share stays until it is set again; a control that goes away sets it to 0.

#include <map>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {

class Input {
public:
    bool pointer_down() const { return pointer_down_; }
    bool pointer_held() const { return pointer_held_; }
    bool pointer_up() const { return pointer_up_; }
    Vec2 pointer_position() const { return pointer_position_; }
    // Horizontal pointer movement this frame, in screen widths (the drag axis).
    float pointer_axis_x() const { return pointer_axis_x_; }

    float axis(std::string_view name) const;
    bool button_held(std::string_view name) const;
    bool button_down(std::string_view name) const;

    // Front end side.
    void press_pointer(Vec2 at);
    void move_pointer(Vec2 to, float axis_x);
    void release_pointer();
    void set_axis(std::string_view name, float value);
    void set_button(std::string_view name, bool held);
    void end_frame();

    // The on-screen controls' side.
    void set_screen_axis(std::string_view name, float value);
    float screen_axis(std::string_view name) const;

private:
    struct ButtonState {
        bool held = false;
        bool down = false;
    };
    Vec2 pointer_position_{};
    float pointer_axis_x_ = 0;
    bool pointer_down_ = false;
    bool pointer_held_ = false;
    bool pointer_up_ = false;
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, float, std::less<>> screen_axes_;
    std::map<std::string, ButtonState, std::less<>> buttons_;
};

}  // namespace engine
