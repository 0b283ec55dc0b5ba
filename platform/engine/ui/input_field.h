#pragma once
// A one-line text entry.
//
// Invariants:
// - The text never holds more than `character_limit` characters (0 = no limit);
//   characters are UTF-8 code points, so a cut never splits one.
// - on_value_changed hears every change of the text, from the game (set_text) or
//   from the player (edit), and nothing when the text stays the same;
//   on_end_edit hears the text when the player finishes editing.
// - The player can only edit a field that is interactable and active and enabled.
// - With a text component set, that Text always shows the field's text, as game
//   code reads the entered name from it.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

class InputField : public Component {
public:
    UiEvent<const std::string&> on_value_changed;
    UiEvent<const std::string&> on_end_edit;

    const std::string& text() const { return text_; }
    // Cut to the limit; notifies when the text changed.
    void set_text(std::string_view text);
    void set_text_without_notify(std::string_view text);

    // The player's side (the window's text box, the headless bot). Both return
    // false, and change nothing, on a field the player cannot edit.
    bool edit(std::string_view text);
    bool end_edit();
    bool editable() const { return interactable_ && is_active_and_enabled(); }

    std::size_t character_limit() const { return character_limit_; }
    // A lower limit cuts the present text (and notifies).
    void set_character_limit(std::size_t limit);

    const std::string& placeholder() const { return placeholder_; }
    void set_placeholder(std::string text) { placeholder_ = std::move(text); }

    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }

    Ref<Text> text_component() const { return text_component_; }
    void set_text_component(Ref<Text> text);

    // The longest prefix of `text` with at most `limit` code points (0 = all of it).
    static std::string_view limit_code_points(std::string_view text, std::size_t limit);

private:
    bool assign(std::string_view text);

    std::string text_;
    std::string placeholder_;
    std::size_t character_limit_ = 0;
    bool interactable_ = true;
    Ref<Text> text_component_;
};

}  // namespace engine
