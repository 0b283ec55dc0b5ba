#include "game/bus_levels/timer.h"

#include <cmath>
#include <cstdio>

#include "engine/time.h"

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

void TIMER::on_update() {
    if (!counting) return;
    elapsedTime += time().delta_time();
    show_time();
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
