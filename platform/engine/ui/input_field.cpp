/*
 * Writes of the text from the game and from the player both end in assign(), which cuts the text,
 * stores it and mirrors it into the bound Text; its callers decide whether listeners hear of it.
 */
#include "engine/ui/input_field.h"

#include "engine/object.h"

namespace engine {

std::string_view InputField::limit_code_points(std::string_view text, std::size_t limit) {
    if (limit == 0) return text;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes are 10xxxxxx, so any other byte starts a character. With limit
        // 1, the bytes C3 A9 61 are cut at index 2, where the second character starts.
        const bool starts_code_point = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts_code_point && seen++ == limit) return text.substr(0, i);
    }
    return text;
}

bool InputField::assign(std::string_view text) {
    const std::string_view kept = limit_code_points(text, character_limit_);
    // Compared after the cut, so typing past a full field counts as no change.
    if (kept == text_) return false;
    text_ = std::string(kept);
    if (Text* shown = text_component_.get()) shown->set_text(text_);
    return true;
}

void InputField::set_text(std::string_view text) {
    if (assign(text)) {
        on_value_changed.invoke("InputField '" + object().name() + "' on_value_changed", text_);
    }
}

void InputField::set_text_without_notify(std::string_view text) {
    assign(text);
}

bool InputField::edit(std::string_view text) {
    if (!editable()) return false;
    set_text(text);
    return true;
}

bool InputField::end_edit() {
    if (!editable()) return false;
    on_end_edit.invoke("InputField '" + object().name() + "' on_end_edit", text_);
    return true;
}

void InputField::set_character_limit(std::size_t limit) {
    character_limit_ = limit;
    // Passes a copy, so the view does not point into text_ while assign() replaces it.
    set_text(std::string(text_));
}

void InputField::set_text_component(Ref<Text> text) {
    text_component_ = text;
    if (Text* shown = text_component_.get()) shown->set_text(text_);
}

}  // namespace engine
