#pragma once
// The level controller of the five Gameplay levels ("MOde_Raxo"): one scene holds
// every level and one bus per level, and the controller shows the level
// LevelSelection_D::LevelNo names. It never freezes game time: it holds the bus
// by making its body kinematic (complete, fail, pause), and the trigger handler
// (gameplay_bus_triggers.h) holds it by drag. Map of this file:
//   1. the level start and the five introductions
//   2. the results: complete, failed
//   3. pause and resume
//   4. leaving: next, restart, home
//   5. the HUD: brake, horn, input modes, volume
//
// Scene arrays, by index (per level: indexed by the level number L):
//   player, Levels, anim, Posstart, parking, mansit, chkpoint   per level
//   Asset   [0] the driving camera (off during introductions)  [1] driving HUD,
//           off while the bus is held  [2] level 0's objective  [3] [4] [5] the
//           steps of level 1's finish scene  [6] the "mid3" hold  [7] the lion
//           scene  [8] the "mid4" hold  [9] hidden, [10] shown when level 3's
//           introduction ends  [11] the "mid5" hold
//   posmid  [0] where level 0's bus appears after its introduction; [1] [2] [3]
//           the holds at "mid", "mid3", "mid4"
//   standman, upman  [0] [1] [2] waiting and boarding passengers of "mid",
//           "mid3", "mid4"
//   sound   [0] level 0's music  [1] the music of levels 1 to 3 and of the stops
//           [2] level 4's music (each an audio source)
//   door    [0] level 0's door  [2] level 4's door (each an animator)
//   trfic   [0] [1] [3] the traffic of levels 0, 1, 4  [2] of level 2, after "mid3"
//   panles  [0] arrival  [1] complete  [2] failed  [3] message  [4] pause
//           [6] wait overlay
//
// Invariants:
// - A level shows one result: once complete or failed has begun, a second result
//   and the pause button are refused (a finish entered again would pay twice,
//   and resume would let a failed bus drive on).
// - One leaving transition at a time (a double tap on Next would raise the level
//   number twice).
// - Releasing the brake gives the bus its driving drag back only from the
//   brake's own drag: a brake held into a stop cannot free the bus the stop holds.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "game/common/level_events.h"
#include "game/common/scene_array.h"
#include "game/common/transition_guard.h"

class Gameplay : public kit::LevelEvents {
public:
    static constexpr float kBrakeDrag = 0.19f;
    static constexpr float kDriveDrag = 0.01f;
    static constexpr int kCompletePay = 500;
    // How long each level's introduction keeps the driving camera off (level 0:
    // its 25 s flight, then 1 s of its message); its introduction object's flight
    // lasts as long.
    static constexpr std::array<double, 5> kIntroSeconds{26.0, 17.0, 6.0, 24.0, 8.0};

    kit::ObjectArray player{"player"};
    kit::ObjectArray Asset{"Asset"};
    kit::ObjectArray Levels{"Levels"};
    kit::ObjectArray anim{"anim"};
    kit::ObjectArray Posstart{"Posstart"};
    kit::ObjectArray posmid{"posmid"};
    kit::ObjectArray posdrop{"posdrop"};  // not used
    kit::ObjectArray parking{"parking"};
    kit::ObjectArray mansit{"mansit"};
    kit::ObjectArray standman{"standman"};
    kit::ObjectArray chkpoint{"chkpoint"};
    kit::ObjectArray upman{"upman"};
    kit::ObjectArray sound{"sound"};
    kit::ObjectArray door{"door"};
    kit::ObjectArray trfic{"trfic"};
    kit::ObjectArray panles{"panles"};
    kit::ObjectArray Assets_2gb{"Assets_2gb"};  // not used
    engine::Ref<engine::AudioSource> Horn;
    std::shared_ptr<engine::Material> skybox;

    // --- 1. start and introductions
    void on_start() override;
    engine::Sequence DelayForL0Anim();
    engine::Sequence DelayForL1Anim();
    engine::Sequence DelayForL2Anim();
    engine::Sequence DelayForL3Anim();
    engine::Sequence DelayForL4Anim();

    // --- 2. results
    void gamecomlete();
    void fail1();
    engine::Sequence com();
    engine::Sequence delay_Fail1();

    // --- 3. pause
    void gmpuse();
    void resume();
    engine::Sequence Pause();

    // --- 4. leaving
    void Next();
    void Restart();
    void home();
    engine::Sequence Delay_Next();
    engine::Sequence Delay_Restart();
    engine::Sequence delay_HOme();

    // --- 5. HUD
    void BrakeDown();
    void BrakeUp();
    void busHorn();
    void busHornstop();
    void Steering();
    void Touch();
    void tilt();
    void ChangeVolume();
    void ChangeVolume1();

    // What the trigger handlers and the bot ask of the level.
    engine::Object& bus() const override { return player[level()]; }
    int level() const override;
    int bus_index() const override { return level(); }
    void level_completed() override { gamecomlete(); }
    void level_failed() override { fail1(); }
    bool driving() const override;
    bool transition_running() const override { return leaving_.busy(); }
    engine::Object* result_panel() const override { return panles.at(1).get(); }
    engine::Object* fail_panel() const override { return panles.at(2).get(); }

    // Problems with the scene's arrays for `level_count` levels, one line each.
    std::vector<std::string> validate(std::size_t level_count) const;

private:
    enum class Result { None, Complete, Failed };

    void begin_introduction() const;
    void end_introduction() const;
    void set_driving_camera(bool on) const;
    void move_bus_to(const engine::Object& pose) const;
    void set_kinematic(bool kinematic) const;
    void stop_music() const;
    void play_level_music() const;
    bool begin_leaving();

    Result result_ = Result::None;
    kit::TransitionGuard leaving_;
};
