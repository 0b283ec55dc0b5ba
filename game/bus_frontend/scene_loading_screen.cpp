#include "game/bus_frontend/scene_loading_screen.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

const engine::InvokeTable& SceneLoadingScreen::invocables() const {
    static const auto table = engine::InvokeTable::of<SceneLoadingScreen>(
        {{"LoadingEnable", &SceneLoadingScreen::LoadingEnable}});
    return table;
}

void SceneLoadingScreen::on_created() {
    invoke("LoadingEnable", delay);
}

void SceneLoadingScreen::LoadingEnable() {
    start_sequence(AsynchronousLoad());
    cancel_invoke();
}

float SceneLoadingScreen::shown_progress(float load_progress) {
    // In float, as the bar is: 0.45f / 0.9f is exactly 0.5f and 0.1125f / 0.9f 0.125f.
    return std::clamp(load_progress / 0.9f, 0.0f, 1.0f);
}

std::string SceneLoadingScreen::label_for(float load_progress) {
    const float percent = shown_progress(load_progress) * 100.0f;
    // nearbyint rounds halves to even in the default rounding mode.
    return std::to_string(static_cast<int>(std::nearbyint(percent))) + " %";
}

engine::Sequence SceneLoadingScreen::AsynchronousLoad() {
    co_await engine::next_frame();
    const std::shared_ptr<engine::AsyncLoad> op = scenes().load_async(SceneName);
    if (!op) co_return;  // not in the build: logged, and the screen stays
    op->set_allow_scene_activation(false);
    while (!op->is_done() && !op->cancelled()) {
        progress = shown_progress(op->progress());
        precentage_lbl->set_text(label_for(op->progress()));
        loadingImg->set_fill_amount(progress);
        if (op->progress() == 0.9f && !op->allow_scene_activation()) {
            if (full_bar_seconds > 0) co_await engine::wait(full_bar_seconds);
            op->set_allow_scene_activation(true);
        }
        co_await engine::next_frame();
    }
}
