#pragma once
// What the pointer does to the UI widgets, apart from drawing them: the window's
// painter (ui_painter.h) and a run with no window answer a frame's pointer with
// the same piece, so a button pressed in one is pressed in the other.
//
// A press goes where ui_layout.h's hit test says; a button clicks when the
// pointer is released over the button it was pressed on, through
// Button::click(). The pointer going down on a button also presses it
// (Button::press()), and coming up anywhere releases it (Button::release(),
// before the click). Sliders follow the pointer while it is held; a dial is
// grabbed by a press over it, turned by the pointer's horizontal drag from there
// and let go when the pointer comes up anywhere (engine/ui/dial.h). What the
// pointer did is applied later (apply()), never while the widget list is being
// walked, so a handler may hide, destroy or load anything.

#include <functional>
#include <string>
#include <vector>

#include "desktop/pointer_frame.h"
#include "desktop/ui_layout.h"
#include "engine/handle.h"

namespace engine {
class World;
}

namespace desktop {

// The radius of a slider's knob in its window rectangle.
float slider_knob_radius(const engine::Rect& r);

class UiPointer {
public:
    // The frame's pointer over `items`; `blocked(point)` is true where something
    // over the UI (a test ad) takes the press.
    template <class Blocked>
    void answer(const std::vector<UiItem>& items, const PointerFrame& pointer, Blocked&& blocked) {
        for (const PointerEdge& e : pointer.edges) answer_edge(items, e, blocked(e.at));
        if (pointer.held && dragged_slider_) drag(pointer.position);
        if (pointer.held && grabbed_dial_) turn(pointer.position);
    }
    // A text field's edits, queued with the pointer's actions.
    void edit(engine::Ref<engine::InputField> field, std::string text);
    void end_edit(engine::Ref<engine::InputField> field);
    // An edit that ends with `text` in the active field of that object name (a
    // kept run's): queued like a person's, and not told to the listener.
    void type_into(engine::World& world, const std::string& field, const std::string& text);
    // Hears each edit a person ended (the field's object name and its text).
    void set_edit_listener(std::function<void(const std::string&, const std::string&)> listener) {
        edit_listener_ = std::move(listener);
    }
    // Runs the clicks, presses, slider and dial values and edits, in their order.
    void apply();

    // Buttons whose click fired in the last apply().
    const std::vector<engine::Ref<engine::Button>>& clicked() const { return clicked_; }
    const engine::Button* pressed_button() const { return pressed_button_.get(); }
    // The slider being dragged was laid out at `rect` this frame.
    void slider_at(const engine::Slider* slider, const engine::Rect& rect) {
        if (dragged_slider_.get() == slider) dragged_rect_ = rect;
    }

private:
    struct Action {
        enum class Kind {
            Click,
            Press,
            Release,
            SliderValue,
            Grab,
            DialValue,
            LetGo,
            Edit,
            EndEdit
        } kind;
        engine::Ref<engine::Button> button{};
        engine::Ref<engine::Slider> slider{};
        engine::Ref<engine::InputField> field{};
        float value = 0;
        std::string text{};
        engine::Ref<engine::Dial> dial{};
        bool told = true;  // an ended edit goes to the edit listener
    };
    void answer_edge(const std::vector<UiItem>& items, const PointerEdge& edge, bool blocked);
    void drag(const engine::Vec2& at);
    void turn(const engine::Vec2& at);
    void let_go_of_dial();
    void apply(const Action& action);
    void end_edit_now(const Action& action);

    engine::Ref<engine::Button> pressed_button_;
    engine::Ref<engine::Slider> dragged_slider_;
    engine::Rect dragged_rect_{};
    engine::Ref<engine::Dial> grabbed_dial_;
    float grab_x_ = 0;
    float grab_value_ = 0;
    float grab_width_ = 1;
    std::vector<Action> actions_;
    std::vector<engine::Ref<engine::Button>> clicked_;
    std::function<void(const std::string&, const std::string&)> edit_listener_;
};

}  // namespace desktop
