#include "game/second_campaign/splash.h"

#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/common/services.h"

namespace {
constexpr double kShowFor = 5.0;
}  // namespace

void Splash::on_start() {
    // Its wait runs in game time, which the screen before may have left frozen.
    time().set_time_scale(1.0f);
    start_sequence(Delay());
}

engine::Sequence Splash::Delay() {
    kit::ads().showAdmobAdpativeBannerTop();
    co_await engine::wait(kShowFor);
    scenes().load("main menu");
}
