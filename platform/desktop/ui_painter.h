#pragma once
// Draws the engine's UI widgets with Dear ImGui and lets the pointer use them.
//
// Everything is drawn at each widget's UiRect::screen_rect for the window size,
// in the order of ui_layout.h. A press goes where ui_layout.h's hit test says;
// a button clicks when the pointer is released over the button it was pressed
// on, through Button::click(), the same call the headless bot makes. The pointer
// going down on a button also presses it (Button::press()), and coming up
// anywhere releases it (Button::release(), before the click). Sliders
// follow the pointer while it is held; a dial is grabbed by a press over it,
// turned by the pointer's horizontal drag from there and let go when the pointer
// comes up anywhere (engine/ui/dial.h); input fields are edited with ImGui's text
// box. An image whose sprite names a picture of the world's sprite library
// (engine/render/sprite_library.h) shows the picture, tinted by its colour.
// What the pointer did is applied after the frame is drawn (apply()), never
// while the widget list is being walked, so a handler may hide, destroy or load
// anything.

#include <string>
#include <vector>

#include "desktop/pointer_frame.h"
#include "desktop/ui_layout.h"
#include "engine/handle.h"

namespace engine {
class World;
class SpriteLibrary;
}  // namespace engine

namespace desktop {

class FontSet;

class UiPainter {
public:
    explicit UiPainter(const FontSet& fonts) : fonts_(fonts) {}

    // Inside an ImGui frame. The pointer is the UI's unless `pointer_blocked` says a
    // test ad covers that point.
    template <class Blocked>
    void frame(engine::World& world, engine::Vec2 window, const PointerFrame& pointer,
               Blocked&& pointer_blocked);
    // After ImGui has rendered: runs the clicks, slider changes and edits.
    void apply();

    // Buttons whose click fired in the last apply(), for the input script's check.
    const std::vector<engine::Ref<engine::Button>>& clicked() const { return clicked_; }
    // An input field has the keyboard: keys type, they do not drive.
    bool editing() const { return static_cast<bool>(active_field_); }
    std::size_t last_item_count() const { return last_item_count_; }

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
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::InputField> field;
        float value = 0;
        std::string text;
        engine::Ref<engine::Dial> dial;

        static Action click(engine::Ref<engine::Button> b) {
            return {Kind::Click, b, {}, {}, 0, {}, {}};
        }
        static Action button_edge(Kind k, engine::Ref<engine::Button> b) {
            return {k, b, {}, {}, 0, {}, {}};
        }
        static Action slide(engine::Ref<engine::Slider> s, float v) {
            return {Kind::SliderValue, {}, s, {}, v, {}, {}};
        }
        static Action turn(Kind k, engine::Ref<engine::Dial> d, float v = 0) {
            return {k, {}, {}, {}, v, {}, d};
        }
        static Action edit(engine::Ref<engine::InputField> f, std::string t) {
            return {Kind::Edit, {}, {}, f, 0, std::move(t), {}};
        }
        static Action end_edit(engine::Ref<engine::InputField> f) {
            return {Kind::EndEdit, {}, {}, f, 0, {}, {}};
        }
    };
    void answer(const std::vector<UiItem>& items, const PointerEdge& edge, bool blocked);
    void drag(const engine::Vec2& at);
    void turn(const engine::Vec2& at);
    void let_go_of_dial();
    void draw(const std::vector<UiItem>& items, const UiTarget& hover, bool held);
    void draw_field(const UiItem& item, bool hovered);
    void apply(const Action& action);
    void use_pictures_of(engine::World& world);

    const FontSet& fonts_;
    engine::Ref<engine::Button> pressed_button_;
    engine::Ref<engine::Slider> dragged_slider_;
    engine::Rect dragged_rect_{};
    engine::Ref<engine::Dial> grabbed_dial_;
    float grab_x_ = 0;
    float grab_value_ = 0;
    float grab_width_ = 1;
    engine::Ref<engine::InputField> active_field_;
    std::vector<Action> actions_;
    std::vector<engine::Ref<engine::Button>> clicked_;
    std::size_t last_item_count_ = 0;
    const engine::SpriteLibrary* sprites_ = nullptr;  // this frame's pictures
};

template <class Blocked>
void UiPainter::frame(engine::World& world, engine::Vec2 window, const PointerFrame& pointer,
                      Blocked&& pointer_blocked) {
    const std::vector<UiItem> items = layout_ui(world, window);
    last_item_count_ = items.size();
    use_pictures_of(world);
    for (const PointerEdge& e : pointer.edges) answer(items, e, pointer_blocked(e.at));
    if (pointer.held && dragged_slider_) drag(pointer.position);
    if (pointer.held && grabbed_dial_) turn(pointer.position);
    const UiTarget hover =
        pointer_blocked(pointer.position) ? UiTarget{} : hit_test(items, pointer.position);
    draw(items, hover, pointer.held);
}

}  // namespace desktop
