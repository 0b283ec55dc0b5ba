#pragma once
// The level controller every level of both campaigns stands on: what a level does
// the same way whichever campaign it belongs to. Map:
//   1. the selection: the level number the level list left in the statics
//   2. one result per level
//   3. leaving: one transition at a time behind the level's cover, then a reload,
//      the next level (home after the last one) or home
//   4. the bus: its pose, drag and body
//   5. the HUD: horn and input modes
//
// What tells one campaign's levels from another's is a row (LevelRules) and the
// few accessors below. The bus campaign adds its own rows in BusLevelController;
// Gameplay and Gameplay2 derive from this directly.
//
// Invariants:
// - A level shows one result: once complete or failed has begun, a second result
//   is refused (a finish entered again would pay twice).
// - One transition at a time: a double tap on Next would raise the level number
//   twice.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "game/common/level_events.h"
#include "game/common/scene_array.h"
#include "game/common/transition_guard.h"

namespace kit {

struct LevelRules {
    const char* story;            // names the level in the game's story: "Mode 1", "Pick-up"
    int* level_no;                // the cross-scene static the level list wrote
    const char* home_scene;       // where Home, and Next on the last level, go
    bool stores_control = false;  // Steering / Touch also write "MyControl"
};

enum class LevelResult { None, Complete, Failed };

// Where a leaving button goes once its wait is over.
enum class Leave { Next, Restart, Home };

class LevelController : public LevelEvents {
public:
    // --- 1. the selection ---------------------------------------------------------
    int level() const override { return *rules_.level_no; }
    bool on_last_level() const { return level() >= level_count() - 1; }

    bool transition_running() const override { return guard_.busy(); }

    // --- 5. the HUD ---------------------------------------------------------------
    void HornPlay();
    void HornPlayStop();
    void Steering();
    void Touch();

protected:
    explicit LevelController(const LevelRules& rules) : rules_(rules) {}

    // How many levels the scene holds, and the objects the shared pieces work on.
    virtual int level_count() const = 0;
    // What a transition shows at its first press (the cover, the wait overlay).
    virtual engine::Object& cover() const = 0;
    virtual engine::AudioSource& horn() const = 0;

    // "Mode 1 level 3": the level as the game's story names it.
    std::string story_level() const;

    // --- 2. the result --------------------------------------------------------------
    // False when the level has shown a result already; else it now shows `result`.
    bool begin_result(LevelResult result);
    bool result_begun() const { return result_ != LevelResult::None; }

    // --- 3. leaving -------------------------------------------------------------------
    // A transition button's first step: false while another transition runs
    // (a double tap) or game time stands still (its waits would never end), else
    // the cover goes up and the transition has begun.
    bool begin_transition();
    // The same for the buttons that also give the level its normal game time back.
    bool begin_transition_unfreezing();
    // The transition's end where the screen stays (pause, resume); a freeze the
    // level asked for meanwhile takes hold now.
    void end_transition();
    // The level freezes game time from now on (transition_guard.h): true if it may
    // stop at once, false if it waits for the running transition's end.
    bool freeze_when_idle() { return guard_.freeze_when_idle(); }
    void leave(Leave where);
    void reload_level();
    void load_home();
    void next_level_number() { *rules_.level_no += 1; }

    // --- 4. the bus ---------------------------------------------------------------------
    void place_bus_at(const engine::Object& pose);
    engine::RigidBody& bus_body();
    void set_bus_drag(float drag);
    void set_bus_kinematic(bool kinematic);

private:
    LevelRules rules_;
    TransitionGuard guard_;
    LevelResult result_ = LevelResult::None;
};

}  // namespace kit
