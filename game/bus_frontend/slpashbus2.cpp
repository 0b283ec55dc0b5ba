/*
 * Shows a splash for a fixed time, then moves on by build index.
 */
#include "game/bus_frontend/slpashbus2.h"

#include "engine/scene_manager.h"
#include "engine/time.h"

namespace {
constexpr double kShowFor = 4.0;
// Depends on the build's scene order: reordering the scenes changes what opens.
constexpr int kMenuBuildIndex = 2;
}  // namespace

void Slpashbus2::on_start() {
    time().set_time_scale(1.0f);
    start_sequence(Loaod());
}

engine::Sequence Slpashbus2::Loaod() {
    co_await engine::wait(kShowFor);
    scenes().load(kMenuBuildIndex);
}
