/*
 * Schedules the scene change by name, so the string given to invoke must match the entry in the
 * invocation table.
 */
#include "game/second_campaign/loading.h"

#include "engine/scene_manager.h"
#include "engine/time.h"

namespace {
constexpr double kDelay = 5.0;
}  // namespace

const engine::InvokeTable& Loading::invocables() const {
    static const auto table = engine::InvokeTable::of<Loading>({{"loading", &Loading::loading}});
    return table;
}

void Loading::on_start() {
    time().set_time_scale(1.0f);
    invoke("loading", kDelay);
}

void Loading::loading() {
    scenes().load("SampleScene terrain");
}
