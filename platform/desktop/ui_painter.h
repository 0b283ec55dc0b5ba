#pragma once
// Draws the engine's UI widgets with Dear ImGui and lets the pointer use them.
//
// Everything is drawn at each widget's UiRect::screen_rect for the window size,
// in the order of ui_layout.h. What the pointer does to buttons, sliders and
// dials is ui_pointer.h's, the same piece a run without a window answers its
// pointer with; input fields are edited with ImGui's text box. An image whose sprite names a
// picture of the world's sprite library (engine/render/sprite_library.h) shows the picture, tinted
// by its colour. What the pointer did is applied after the frame is drawn (apply()), never while
// the widget list is being walked, so a handler may hide, destroy or load anything.

#include <string>
#include <vector>

#include "desktop/pointer_frame.h"
#include "desktop/ui_layout.h"
#include "desktop/ui_pointer.h"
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
    const std::vector<engine::Ref<engine::Button>>& clicked() const { return pointer_.clicked(); }
    // An input field has the keyboard: keys type, they do not drive.
    bool editing() const { return static_cast<bool>(active_field_); }
    std::size_t last_item_count() const { return last_item_count_; }
    UiPointer& pointer() { return pointer_; }
    // Text fields are shown, not edited: a program types into them (a replay's
    // or a bot's finished edits, UiPointer::type_into), and a text box of ImGui's
    // own would keep a text of its own over theirs.
    void set_fields_typed_by_program(bool on) { fields_typed_by_program_ = on; }

private:
    void draw(const std::vector<UiItem>& items, const UiTarget& hover, bool held);
    void draw_field(const UiItem& item, bool hovered);
    void use_pictures_of(engine::World& world);

    const FontSet& fonts_;
    UiPointer pointer_;
    bool fields_typed_by_program_ = false;
    engine::Ref<engine::InputField> active_field_;
    std::size_t last_item_count_ = 0;
    const engine::SpriteLibrary* sprites_ = nullptr;  // this frame's pictures
};

template <class Blocked>
void UiPainter::frame(engine::World& world, engine::Vec2 window, const PointerFrame& pointer,
                      Blocked&& pointer_blocked) {
    const std::vector<UiItem> items = layout_ui(world, window);
    last_item_count_ = items.size();
    use_pictures_of(world);
    pointer_.answer(items, pointer, pointer_blocked);
    const UiTarget hover =
        pointer_blocked(pointer.position) ? UiTarget{} : hit_test(items, pointer.position);
    draw(items, hover, pointer.held);
}

}  // namespace desktop
