#include "game/bus_frontend/auto_type_text.h"

#include <stdexcept>

#include "engine/object.h"

namespace {

// Bytes of the UTF-8 code point that starts at `i`: its lead byte and the
// continuation bytes after it, so a typed prefix never ends inside a character.
std::size_t code_point_length(const std::string& s, std::size_t i) {
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

}  // namespace

void AutoTypeText::on_enable() {
    text_ = get_component<engine::Text>();
    if (!text_) {
        throw std::runtime_error("AutoTypeText on '" + object().name() +
                                 "' has no Text on its object; put it on the text widget");
    }
    word = text_->text();
    text_->set_text("");
    start_sequence(TypeText());
}

engine::Sequence AutoTypeText::TypeText() {
    if (!music) co_return;
    const std::string full = word;  // the field may be changed while typing
    for (std::size_t i = 0; i < full.size();) {
        const std::size_t n = code_point_length(full, i);
        text_->set_text(text_->text() + full.substr(i, n));
        i += n;
        co_await engine::wait(letterPause);
    }
}
