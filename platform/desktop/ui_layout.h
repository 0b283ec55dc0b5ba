#pragma once
// The UI as the window draws and presses it: every widget in play with its window
// rectangle, in drawing order, and the hit test that decides which widget a
// pointer press reaches.
//
// Drawing order: canvases by ascending sort order (a tie keeps tree order), and
// within a canvas depth first, an object's own graphics before its children, so
// children cover their parents and later siblings cover earlier ones. On one
// object: its image (or a button's own face when it has none), slider, dial,
// input field, then text. A canvas nested in another one is drawn as a canvas of its own.
//
// Hit test, the rule of a phone's UI: the topmost graphic under the pointer takes
// the press, and the press goes to the nearest object at or above that graphic
// that has a button, slider, dial or input field. A graphic with none above it blocks
// the press (a panel over the scene), and so does a widget the player cannot use.
//
// Pointers in the items last no longer than the frame that made them.

#include <vector>

#include "engine/math.h"
#include "engine/ui/button.h"
#include "engine/ui/dial.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace desktop {

enum class UiItemKind { Image, ButtonFace, Slider, Dial, InputField, Text };

struct UiItem {
    UiItemKind kind = UiItemKind::Image;
    engine::Rect rect;
    engine::Object* object = nullptr;
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;  // for Image and ButtonFace: the button on the same object
    engine::Slider* slider = nullptr;
    engine::Dial* dial = nullptr;
    engine::InputField* field = nullptr;
    engine::Text* text = nullptr;
    engine::Button* enclosing = nullptr;  // the nearest button at or above the object
    float scale = 1;                      // window pixels per reference pixel of its canvas
};

std::vector<UiItem> layout_ui(engine::World& world, engine::Vec2 window_size);

struct UiTarget {
    const UiItem* item = nullptr;  // the topmost graphic under the point; null: none
    engine::Button* button = nullptr;
    engine::Slider* slider = nullptr;
    engine::Dial* dial = nullptr;
    engine::InputField* field = nullptr;
    bool usable() const;
};

UiTarget hit_test(const std::vector<UiItem>& items, engine::Vec2 point);

// Whether a press at the item's centre reaches the item's own widget (nothing
// covers it there, and it can be used): what a player can press.
bool press_reaches(const std::vector<UiItem>& items, const UiItem& item);

}  // namespace desktop
