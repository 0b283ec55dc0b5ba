#pragma once
// A keyboard drawn in the window for a player with a gamepad and no keyboard at
// hand: a text field pressed by the pad's A opens it over the lower half of the
// window (focus_keys.h). Its keys are the only controls the focus reaches while it
// is open, a dialog over everything; the d-pad or the stick moves between them, A
// types the focused one, Done writes the text into the field and ends the edit as
// Enter in the text box does, and B drops the edit. It starts from the field's
// text, capitalises the first letter of each word (Shift flips the next one), keeps
// to the field's character limit and deletes whole UTF-8 characters.

#include <string>
#include <string_view>
#include <vector>

#include "desktop/overlay.h"
#include "engine/handle.h"
#include "engine/math.h"

struct ImDrawList;

namespace engine {
class InputField;
}

namespace desktop {

class OnScreenKeyboard {
public:
    // Every key's name starts with this, apart from an overlay's own ("@...").
    static constexpr std::string_view kPrefix = "key:";
    static constexpr std::string_view kDone = "key:Done";

    enum class Outcome { Typed, Done };

    void open(engine::Ref<engine::InputField> field);
    void close() { field_ = {}; }
    // Open, and its field still takes an edit.
    bool is_open() const;
    engine::Ref<engine::InputField> field() const { return field_; }
    const std::string& text() const { return text_; }

    // The keys in window pixels, a letter first (where the focus starts).
    std::vector<OverlayControl> keys(engine::Vec2 window) const;
    Outcome press(std::string_view name);
    void draw(ImDrawList* dl, engine::Vec2 window) const;

private:
    struct Key {
        std::string name;   // "key:Q", "key:Space", ...
        std::string label;  // as drawn now
        engine::Rect rect;
    };
    std::vector<Key> layout(engine::Vec2 window) const;
    void type(std::string_view characters);
    void delete_last();

    engine::Ref<engine::InputField> field_;
    std::string text_;
    bool capital_ = true;
};

}  // namespace desktop
