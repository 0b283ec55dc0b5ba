#include "game/bus_levels/timer.h"

#include <cmath>
#include <cstdio>

#include "engine/time.h"

std::string TIMER::format(float seconds) {
    const auto minutes = static_cast<long long>(std::floor(seconds / 60.0f));
    const auto secs = static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, secs);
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

void TIMER::show_time() {
    timeText->set_text(format(elapsedTime));
}
