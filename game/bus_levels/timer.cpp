#include "game/bus_levels/timer.h"

#include <cmath>
#include <cstdio>

#include "engine/time.h"
#include "engine/world.h"

namespace {

struct Shown {
    long long minutes;
    long long seconds;
};

Shown shown_at(float seconds) {
    return {static_cast<long long>(std::floor(seconds / 60.0f)),
            static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)))};
}

}  // namespace

std::string TIMER::format(float seconds) {
    const Shown s = shown_at(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", s.minutes, s.seconds);
    return buf;
}

// Only the picture shows the clock's text: a world that does not present keeps
// the count and leaves the text, and writes it the first frame it presents.
void TIMER::on_update() {
    if (counting) elapsedTime += time().delta_time();
    if (!world().presents()) {
        unshown_ = true;
        return;
    }
    if (counting || unshown_) show_time();
    unshown_ = false;
}

void TIMER::ResetTimer() {
    elapsedTime = 0.0f;
    show_time();
}

// The text changes once a second; formatting it every frame was a measurable
// part of a headless level. It is written again whenever it no longer reads
// what was last written (another writer, or another Text).
void TIMER::show_time() {
    const Shown s = shown_at(elapsedTime);
    engine::Text& text = *timeText;
    if (s.minutes == shown_minutes_ && s.seconds == shown_seconds_ && text.text() == shown_) {
        return;
    }
    shown_ = format(elapsedTime);
    shown_minutes_ = s.minutes;
    shown_seconds_ = s.seconds;
    text.set_text(shown_);
}
