#pragma once
// Says on the screen that a link did not open: a player who pressed "Privacy
// policy" or "Rate us" on a machine with no browser otherwise sees nothing happen.
// It watches the application's link outcomes, which a launcher may report from
// another thread a while after the press, and shows `notice` (a dialog the player
// closes) with the reason and the address, so that it can be typed elsewhere.
// Failures from before the scene started are not this screen's to report.

#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace kit {

class LinkFailedNotice : public engine::Behaviour {
public:
    engine::Ref<engine::Object> notice;
    engine::Ref<engine::Text> words;

    void on_start() override;
    void on_update() override;

    // The notice's words for a link that did not open, the address cut to a
    // readable length.
    static std::string words_for(const std::string& url);

private:
    std::uint64_t seen_ = 0;
};

}  // namespace kit
