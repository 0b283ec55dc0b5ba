/*
 * Shows the locked-level line and hides it after a countdown, which another tap restarts at 2.5 s.
 */
#include "game/bus_frontend/locked_level_notice.h"

#include <string>

#include "engine/time.h"

void LockedLevelNotice::Tell(int level) {
    if (line) {
        line->set_text("Level " + std::to_string(level + 1) + " opens when you finish level " +
                       std::to_string(level));
    }
    if (notice) notice->set_active(true);
    left_ = kShownFor;
}

void LockedLevelNotice::on_update() {
    // Zero or less means idle, so the notice is hidden once per countdown.
    if (left_ <= 0) return;
    left_ -= time().unscaled_delta_time();
    if (left_ <= 0 && notice) notice->set_active(false);
}
