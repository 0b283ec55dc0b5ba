#pragma once
// The world: the engine's services and the frame loop.
//
// One frame, `step(dt)` with dt in unscaled seconds, in this fixed order:
//   1. unscaled time moves on; platform ticks run (the ads SDK's own clock). While
//      the app is paused (a full-screen ad is up, the window lost focus) the frame
//      ends here: no game time passes and no callbacks run, as on a phone.
//   2. scaled time moves on by dt x time scale.
//   3. on_start of every component enabled since the last frame.
//   4. physics: for each 0.02 s of scaled time owed, on_fixed_update, then one
//      physics step with its trigger enter / stay / exit events.
//   5. on_update.
//   6. timers: scheduled calls, sequence resumptions and delayed destroys that are
//      due, in deadline order; then next-frame resumptions; then posted callbacks.
//   7. on_late_update.
//   8. deferred destroys.
//   9. scene switch (a load requested this frame) or a background load's share of
//      building, counted in builder steps and objects (LoadBudget).
//  10. the preferences file is written if anything changed.
//
// The virtual clock is `step` itself: tests and the headless game call it with
// the frame length they want, and nothing reads the wall clock.
//
// A world presents (a window draws it) unless told otherwise. A world that does
// not present (the headless game, its benches) runs the same game to the bit, but
// work whose only effect is the picture may skip itself: a component that checks
// presents() must write nothing that a game rule, trigger, physics, audio or the
// bot reads, so the story and the game time are the same either way.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/lifecycle.h"
#include "engine/render/render_settings.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/timers.h"

namespace engine {

class PrefsStore;
class SoundLibrary;
class PhysicsSystem;

// Globals of the audio and render models that no single component owns.
struct AudioSettings {
    float listener_volume = 1.0f;
    // False until a front end plays or records the sound: work that only makes
    // sound may skip itself, and a headless run pays nothing for it.
    bool heard = false;
    // Null until the game registers its sounds: a front end then plays nothing.
    std::shared_ptr<const SoundLibrary> sounds;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    Timers& timers() { return timers_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    SceneManager& scenes() { return scenes_; }
    PrefsStore& prefs() { return *prefs_; }
    Application& app() { return app_; }
    Input& input() { return input_; }
    AudioSettings& audio() { return audio_; }
    RenderSettings& render_settings() { return render_settings_; }
    const RenderSettings& render_settings() const { return render_settings_; }

    // False for a world nobody draws: visual-only work may skip itself (see above).
    bool presents() const { return presents_; }
    void set_presents(bool presents) { presents_ = presents; }

    PhysicsSystem* physics() { return physics_.get(); }
    void set_physics(std::unique_ptr<PhysicsSystem> physics);

    // One frame of `dt` unscaled seconds (see the frame order above).
    void step(double dt);
    // Frames of `frame` seconds until `seconds` have passed (the last one shorter).
    void run_for(double seconds, double frame = 1.0 / 60.0);
    // Frames until `done()` holds or `max_seconds` have passed; true if it held.
    bool run_until(const std::function<bool()>& done, double max_seconds,
                   double frame = 1.0 / 60.0);

    // A callback for the main loop's next timer phase; SDK callbacks arrive this way.
    void post(std::function<void()> fn) { timers_.post(std::move(fn)); }
    // Runs every frame with the unscaled dt, also while the app is paused.
    int add_platform_tick(std::function<void(double)> tick);
    void remove_platform_tick(int id);

    // The app lost (true) or regained (false) the foreground: on_app_paused /
    // on_app_resumed go to every live component, and the preferences are written.
    void set_app_paused(bool paused);
    bool app_paused() const { return app_paused_; }

    // Saves the preferences now if they changed (also done at quit and pause).
    void flush_prefs();

    // The first object of that name, in the active scene then the persistent root.
    Object* find_object(std::string_view name, bool include_inactive = false) const;

private:
    void run_physics_steps();

    Time time_;
    Timers timers_{time_};
    Lifecycle lifecycle_;
    std::unique_ptr<PrefsStore> prefs_;
    Application app_;
    Input input_;
    AudioSettings audio_;
    RenderSettings render_settings_;
    std::unique_ptr<PhysicsSystem> physics_;
    using TickFn = std::shared_ptr<const std::function<void(double)>>;
    struct Tick {
        int id;
        TickFn fn;
    };
    std::vector<Tick> ticks_;
    std::vector<TickFn> ticks_running_;  // kept for its capacity: a frame allocates nothing
    int next_tick_id_ = 1;
    bool app_paused_ = false;
    bool presents_ = true;
    // Declared last: destroyed first, while the services above still exist.
    SceneManager scenes_{*this};
};

}  // namespace engine
