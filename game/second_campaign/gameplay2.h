#pragma once
// The level controller of the ten pick-up and drop-off levels ("SampleScene
// terrain"): one scene holds every level and the one bus that serves them all, and
// the controller shows the level LevelSelection_2::LevelNo names. Level 0 opens
// with a 30 s introduction that Skip can cut short (the picture only: the driving
// controls come back at 30 s whatever happens); the others start driving at once.
// Nothing here freezes game time: pause holds the bus by its drag, and only pause,
// fail and complete pass through an interstitial. The bus's trigger handler
// (player_2.h) runs the stops and cut-scenes and calls Complete or Fail. The
// result and transition guards (a double tap on Next would raise the level number
// twice; pause cannot start over a leaving button's wait, nor after a result),
// leaving and the horn are the shared level controller's (level_controller.h).
// Map of this file:
//   1. the level start, the introduction and Skip
//   2. pause and resume
//   3. the results: failed, complete
//   4. leaving: next, restart, home
//   5. the HUD: horn, input modes
//
// Scene arrays, by index:
//   Pasengers  two per stop (stop k: 2k, 2k + 1), each with a path follower and
//              an animator ("Manwalk")
//   Player     [0] the bus, with its rigid body and Player_2
//   pickpos    the pose the bus is held in at stop k
//   parking    the stop markers, two per stop (2k, 2k + 1)
//   levels, start_Position   per level
//   boxanim    [0]..[5] the markers of the six cut-scene triggers
//   anim       [0]..[4] the cut-scene objects (the fifth trigger's is cam8)
//   arrow      by ArrowAt
//
// Invariant: a last stop entered again cannot run the victory twice, and resume
// cannot drag-free a bus the level failed: both are refused once a result began.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "game/common/level_controller.h"

class Gameplay2 : public kit::LevelController {
public:
    static constexpr double kIntroSeconds = 30.0;
    static constexpr float kPauseDrag = 30.0f;
    static constexpr float kDriveDrag = 0.0f;
    static constexpr int kStops = 22;

    Gameplay2();

    engine::Ref<engine::AudioSource> AS;
    kit::ObjectArray Pasengers{"Pasengers"};
    kit::ObjectArray Player{"Player"};
    kit::ObjectArray pickpos{"pickpos"};
    kit::ObjectArray parking{"parking"};
    kit::ObjectArray levels{"levels"};
    kit::ObjectArray start_Position{"start_Position"};
    kit::ObjectArray boxanim{"boxanim"};
    kit::ObjectArray anim{"anim"};
    // The direction arrows the second pick-up of level 8 swaps.
    enum class ArrowAt { AfterSwap, BeforeSwap, Count };
    kit::ObjectArray arrow{"arrow"};
    kit::ObjectRef rcccam;
    kit::ObjectRef level1anim;
    kit::ObjectRef skip;
    kit::ObjectRef ui;
    kit::ObjectRef cam8;
    kit::ObjectRef dropman2;
    kit::ObjectRef failed;
    kit::ObjectRef Complet;
    kit::ObjectRef sound;
    kit::ObjectRef sound1;
    kit::ObjectRef man;
    kit::ObjectRef resume;
    kit::ObjectRef Loading;
    kit::ObjectRef victy;
    kit::ObjectRef ComerPan;  // not used
    // Under Skip, once it has ended level 1's picture: how long until the
    // controls come back at kIntroSeconds ("Controls in 12 s"). Optional.
    engine::Ref<engine::Text> controls_in;

    // --- 1. start and introduction
    void on_start() override;
    engine::Sequence Delayl1cam();
    void Skip();
    void on_update() override;

    // --- 2. pause
    void Pause();
    void Resume();
    engine::Sequence PauseDelay();

    // --- 3. results
    void Fail();
    void Complete();
    engine::Sequence FailDelay();
    engine::Sequence CompDly();

    // --- 4. leaving
    void Next();
    void Restart();
    void Home();
    engine::Sequence RestrtDly();
    engine::Sequence HomeDly();

    // --- 5. HUD
    void Playhorn() { HornPlay(); }
    void Stophorn() { HornPlayStop(); }

    // What the trigger handler and the bot ask of the level.
    engine::Object& bus() const override { return Player[0]; }
    int bus_index() const override { return 0; }
    void level_completed() override { Complete(); }
    void level_failed() override { Fail(); }
    bool driving() const override;
    engine::Object* result_panel() const override { return Complet.get(); }
    engine::Object* fail_panel() const override { return failed.get(); }

    // Problems with the scene's fields for `level_count` levels, one line each.
    std::vector<std::string> validate(std::size_t level_count) const;

protected:
    int level_count() const override { return levels.count(); }
    engine::Object& cover() const override { return *Loading; }
    engine::AudioSource& horn() const override { return *AS; }

private:
    // Restart and Home: the result and pause panels off, then `where` after the wait.
    void leave_after_wait(kit::Leave where);
    engine::Sequence wait_then_leave(kit::Leave where);

    bool started_ = false;
    double intro_ends_at_ = -1;  // game time; -1: no introduction running
};
