#pragma once
// A typewriter for the text widget on its own object: each time the object
// becomes active, the text shown at that moment is cleared and typed again one
// character (one UTF-8 code point) at a time, `letterPause` seconds of game time
// apart; the first character shows at once. Deactivation stops the typing, so
// the next activation types only what was shown by then. With `music` false the
// widget is cleared and stays empty.

#include <string>

#include "engine/behaviour.h"
#include "engine/ui/text.h"

class AutoTypeText : public engine::Behaviour {
public:
    float letterPause = 0.2f;
    std::string word;
    bool music = true;

    void on_enable() override;
    engine::Sequence TypeText();

private:
    engine::Ref<engine::Text> text_;
};
