/*
 * Drives a frame by calling the time, lifecycle, physics, timer and scene services in sequence, so
 * each phase sees what the earlier ones left behind. Everything that advances the game goes
 * through step(); run_for() and run_until() only choose how often and with what length to call it.
 * Preferences are written through flush_prefs(), which does nothing unless the store is dirty.
 */
#include "engine/world.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/physics_system.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

World::World() : prefs_(std::make_unique<PrefsStore>()) {}

// Preferences are flushed last so that values changed while the scenes unload or queued destroys
// run are still saved.
World::~World() {
    scenes_.unload_all();
    lifecycle_.flush_destroys();
    flush_prefs();
}

void World::set_physics(std::unique_ptr<PhysicsSystem> physics) {
    physics_ = std::move(physics);
}

int World::add_platform_tick(std::function<void(double)> tick) {
    const int id = next_tick_id_++;
    ticks_.push_back({id, std::make_shared<const std::function<void(double)>>(std::move(tick))});
    return id;
}

void World::remove_platform_tick(int id) {
    std::erase_if(ticks_, [id](const Tick& t) { return t.id == id; });
}

void World::run_physics_steps() {
    const int due = time_.fixed_steps_due();
    for (int i = 0; i < due; ++i) {
        time_.enter_fixed_step();
        // The override stays set through the physics step, so timer calls made from fixed updates
        // or physics events use this step's time; it must be cleared before the next phase.
        timers_.set_event_time_override(time_.time());
        lifecycle_.run_fixed_updates();
        if (physics_) physics_->step(static_cast<float>(Time::kFixedStep));
        timers_.set_event_time_override(std::nullopt);
        time_.leave_fixed_step();
    }
}

void World::step(double dt) {
    // NaN fails the comparison too, so a negative or non-finite dt becomes a frame of zero length.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    time_.advance_unscaled(dt);
    // A tick may add or remove ticks (an ad closing): the ticks of the frame's
    // start all run, each kept alive while it does, and new ones wait a frame.
    std::vector<TickFn> running;
    running.swap(ticks_running_);  // a tick that steps the world gets a list of its own
    for (const Tick& t : ticks_) running.push_back(t.fn);
    for (const TickFn& fn : running) (*fn)(dt);
    // Clearing drops the shared callables but keeps the capacity that the swap hands back.
    running.clear();
    ticks_running_.swap(running);
    if (!app_paused_) {
        time_.advance_scaled();
        lifecycle_.run_starts();
        run_physics_steps();
        lifecycle_.run_updates();
        timers_.run_due(time_.frame_time());
        lifecycle_.run_late_updates();
        lifecycle_.flush_destroys();
        scenes_.finish_frame();
    }
    flush_prefs();
    input_.end_frame();
}

void World::run_for(double seconds, double frame) {
    if (!(frame > 0)) frame = 1.0 / 60.0;
    // The small addend absorbs rounding: 0.3 / 0.1 gives just under 3, yet three frames run and no
    // sliver remains.
    const auto whole = static_cast<long long>(std::floor(seconds / frame + 1e-9));
    for (long long i = 0; i < whole; ++i) step(frame);
    const double rest = seconds - static_cast<double>(whole) * frame;
    if (rest > 1e-9) step(rest);
}

bool World::run_until(const std::function<bool()>& done, double max_seconds, double frame) {
    if (!(frame > 0)) frame = 1.0 / 60.0;
    double elapsed = 0;
    while (!done()) {
        // Tested after done(), so success on the last frame counts. The limit can be overshot: 1 s
        // in 0.4 s frames runs three.
        if (elapsed >= max_seconds) return false;
        step(frame);
        elapsed += frame;
    }
    return true;
}

void World::set_app_paused(bool paused) {
    if (paused == app_paused_) return;
    app_paused_ = paused;
    // Roots are collected as Refs first because a callback may destroy objects or change the root
    // lists; dead ones are then skipped.
    std::vector<Ref<Object>> roots;
    for (const auto& r : scenes_.persistent().roots()) roots.emplace_back(r.get());
    if (Scene* s = scenes_.active()) {
        for (const auto& r : s->roots()) roots.emplace_back(r.get());
    }
    for (const auto& r : roots) {
        if (Object* o = r.get()) lifecycle_.broadcast_app_paused(*o, paused);
    }
    // A paused app may never come back: its last state is on disk before the pause ends.
    if (paused) {
        flush_prefs();
        prefs_->finish_writes();
    }
}

void World::flush_prefs() {
    if (prefs_->dirty()) prefs_->flush();
}

Object* World::find_object(std::string_view name, bool include_inactive) const {
    auto* self = const_cast<World*>(this);
    Scene* scenes[] = {self->scenes_.active(), &self->scenes_.persistent()};
    for (Scene* s : scenes) {
        if (!s) continue;
        if (Object* o = include_inactive ? s->find(name) : s->find_active(name)) return o;
    }
    return nullptr;
}

}  // namespace engine
