/*
 * Resets volumes and time scale, then leaves the splash through a timed sequence.
 */
#include "game/bus_frontend/slpashbus.h"

#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/common/services.h"
#include "game/services/saved_keys.h"

namespace {
constexpr double kShowFor = 5.0;
}  // namespace

void Slpashbus::on_start() {
    time().set_time_scale(1.0f);
    SavedKeys::MY_music.set(prefs(), SavedValues::FullVolume);
    SavedKeys::MY_Sound.set(prefs(), SavedValues::FullVolume);
    // Starting the sequence does not block, so the banner is requested while the wait is still
    // running.
    start_sequence(Delay_Load());
    kit::ads().showAdmobAdpativeBannerTop();
}

engine::Sequence Slpashbus::Delay_Load() {
    co_await engine::wait(kShowFor);
    scenes().load("Main");
}
