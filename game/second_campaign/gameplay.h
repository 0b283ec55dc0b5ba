#pragma once
// The level controller of the five Gameplay levels ("MOde_Raxo"): one scene holds
// every level and one bus per level, and the controller shows the level
// LevelSelection_D::LevelNo names. It never freezes game time: it holds the bus
// by making its body kinematic (complete, fail, pause), and the trigger handler
// (gameplay_bus_triggers.h) holds it by drag. The result and transition guards,
// leaving and the horn are the shared level controller's (level_controller.h).
// Map of this file:
//   1. the level start and the five introductions
//   2. the results: complete, failed
//   3. pause and resume
//   4. leaving: next, restart, home, each through the ad break
//   5. the HUD: brake, horn, input modes, volume
//
// Per level (indexed by the level number): player, Levels, anim, Posstart,
// parking, mansit, chkpoint. The other arrays are indexed by the enums beside
// them.
//
// Invariant: releasing the brake gives the bus its driving drag back only from
// the brake's own drag: a brake held into a stop cannot free the bus the stop
// holds.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "game/common/level_controller.h"

class Gameplay : public kit::LevelController {
public:
    static constexpr float kBrakeDrag = 0.19f;
    static constexpr float kDriveDrag = 0.01f;
    static constexpr int kCompletePay = 500;

    Gameplay();
    // How long each level's introduction keeps the driving camera off (level 0:
    // its 25 s flight, then 1 s of its message); its introduction object's flight
    // lasts as long.
    static constexpr std::array<double, 5> kIntroSeconds{26.0, 17.0, 6.0, 24.0, 8.0};

    kit::ObjectArray player{"player"};
    enum class AssetAt {
        DrivingCamera,  // off during the introductions
        DrivingHud,     // off while the bus is held
        Level0Objective,
        Level1Finish1,  // the three steps of level 1's finish scene
        Level1Finish2,
        Level1Finish3,
        Mid3Hold,
        LionScene,
        Mid4Hold,
        Level3Hidden,  // hidden when level 3's introduction ends
        Level3Shown,   // shown then, and again at level 3's finish
        Mid5Hold,
        Count
    };
    kit::ObjectArray Asset{"Asset"};
    kit::ObjectArray Levels{"Levels"};
    kit::ObjectArray anim{"anim"};
    kit::ObjectArray Posstart{"Posstart"};
    // Where the bus is put: after level 0's introduction, and held at three stops.
    enum class PosmidAt { Level0AfterIntro, Mid, Mid3, Mid4, Count };
    kit::ObjectArray posmid{"posmid"};
    kit::ObjectArray posdrop{"posdrop"};  // not used
    kit::ObjectArray parking{"parking"};
    kit::ObjectArray mansit{"mansit"};
    // The waiting (standman) and boarding (upman) passengers of each stop.
    enum class StopAt { Mid, Mid3, Mid4, Count };
    kit::ObjectArray standman{"standman"};
    kit::ObjectArray chkpoint{"chkpoint"};
    kit::ObjectArray upman{"upman"};
    // Audio sources.
    enum class SoundAt {
        Level0Music,
        Music,  // levels 1 to 3 and the stops
        Level4Music,
        Count
    };
    kit::ObjectArray sound{"sound"};
    // Animators; the middle entry is not used.
    enum class DoorAt { Level0, Unused, Level4, Count };
    kit::ObjectArray door{"door"};
    enum class TrafficAt { Level0, Level1, Level2AfterMid3, Level4, Count };
    kit::ObjectArray trfic{"trfic"};
    enum class PanelAt { Arrival, Complete, Failed, Message, Pause, Unused, Wait, Count };
    kit::ObjectArray panles{"panles"};
    kit::ObjectArray Assets_2gb{"Assets_2gb"};  // not used
    engine::Ref<engine::AudioSource> Horn;
    std::shared_ptr<engine::Material> skybox;
    // Shown over a long scene the player has seen to its end before (a Restart
    // replays an introduction; level 2's camp finale): pressed, or Enter or Esc,
    // the scene ends there as its last second would. Optional.
    kit::ObjectRef skip_intro;

    // --- 1. start and introductions
    void on_start() override;
    void SkipIntro();
    // A scene that is running offers `skip` (its end, run at once) while it may be
    // skipped; withdrawn when the scene ends either way.
    void offer_skip(std::function<void()> skip);
    void withdraw_skip();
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
    void busHorn() { HornPlay(); }
    void busHornstop() { HornPlayStop(); }
    void tilt();
    void ChangeVolume();
    void ChangeVolume1();

    // What the trigger handlers and the bot ask of the level.
    engine::Object& bus() const override { return player[level()]; }
    int bus_index() const override { return level(); }
    void level_completed() override { gamecomlete(); }
    void level_failed() override { fail1(); }
    bool driving() const override;
    engine::Object* result_panel() const override { return panles.at(PanelAt::Complete).get(); }
    engine::Object* fail_panel() const override { return panles.at(PanelAt::Failed).get(); }

    // Problems with the scene's arrays for `level_count` levels, one line each.
    std::vector<std::string> validate(std::size_t level_count) const;

protected:
    int level_count() const override { return Levels.count(); }
    engine::Object& cover() const override { return panles[PanelAt::Wait]; }
    engine::AudioSource& horn() const override { return *Horn; }

private:
    void begin_introduction() const;
    void end_introduction() const;
    // What each level shows once its introduction is over, run through or skipped.
    void after_introduction();
    void set_driving_camera(bool on) const;
    void show_all(std::initializer_list<engine::Object*> objects) const;
    void stop_music() const;
    void play_level_music() const;
    // The ad break, the level music again, and `where`.
    engine::Sequence leave_after_break(kit::Leave where);

    engine::SequenceId intro_;
    std::function<void()> skip_;
};
