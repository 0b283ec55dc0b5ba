#pragma once
// The one trigger routine of the Gameplay buses, which Player and Player_MD run:
// each contact with a tagged volume starts its own sequence that holds the bus
// (drag 100), switches the level's objects and the bus's children in timed steps,
// and then releases the bus (drag 0.01) or ends the level through gamecomlete.
// The variants differ only in the level number they address the level's arrays
// with and in what they do in a fail zone.
//
// Tags, in the order they are tested, with how long each holds the bus:
//   "fail"  the fail zone               "chek"  a checkpoint (its effect 2 s)
//   "lv1"   level 0's finish, 13 s      "mid"   a passenger stop, 4.5 s
//   "lv2"   level 1's finish, 47.5 s    "mid3"  a passenger stop, 10 s
//   "lion"  the lion crossing, 10.5 s   "lv3"   level 2's finish, 8 s
//   "mid4"  a passenger stop, 5.5 s     "lv4"   level 3's finish, 8 s
//   "mid5"  the children's crossing, 6 s "lv5"  level 4's finish, 13 s
// A finish holds the bus until gamecomlete makes it kinematic.
//
// The bus's children and a checkpoint's are named by the enums below.
//
// No routine guards against a second contact: a stop or finish entered again runs
// again (a checkpoint cannot, its collider goes off at the first contact).

#include <array>
#include <optional>

#include "engine/handle.h"
#include "game/common/bus_triggers.h"
#include "game/second_campaign/gameplay.h"

class GameplayBusTriggers : public kit::BusTriggerHandler {
public:
    static constexpr float kHoldDrag = 100.0f;
    static constexpr float kDriveDrag = 0.01f;

    // The bus's children that the finishes and stops switch.
    enum class BusChild {
        DoorShut,      // hidden at the drop-offs of "lv1", "lv3", "lv4", "lv5", back after
                       // "mid4" and "mid5"
        DropOff,       // every finish but "lv2"
        DropOffCrowd,  // with the drop-off at "lv1" and "lv5"
        WalkingAway,   // the drop-off's second step there
    };
    // A checkpoint volume's children.
    enum class CheckpointChild {
        Arch,            // as first seen
        PassEffect,      // shown for 2 s when passed
        FloatingMarker,  // hidden once passed
    };

    // A drop-off finish, every finish but level 1's "lv2" (the rows are in the
    // .cpp): the arrival, then the drop-off, then gamecomlete.
    struct Finish {
        const char* tag;
        std::optional<Gameplay::TrafficAt> traffic_off;
        std::optional<Gameplay::DoorAt> door;  // its animator is switched on
        Gameplay::SoundAt music_off;
        bool walks_away;  // the drop-off's crowd, then the walk away (9 s), or 4 s
        std::optional<Gameplay::AssetAt> shown_at_end;
    };
    // A passenger stop, "mid", "mid3" or "mid4": the bus is put in its hold pose
    // and held while the passengers board, then the message, then the driving
    // HUD again.
    struct Stop {
        const char* tag;
        Gameplay::PosmidAt pose;
        Gameplay::StopAt passengers;
        std::optional<Gameplay::AssetAt> hold_view;  // shown while the bus is held
        double before_boarding;
        double boarding;
        // After the stop: one music off and one on, the traffic and checkpoints
        // that come with it, the shut door back.
        std::optional<Gameplay::SoundAt> music_off;
        std::optional<Gameplay::SoundAt> music_on;
        std::optional<Gameplay::TrafficAt> traffic_on;
        bool shows_checkpoints;
        bool door_shut_back;
    };

    engine::Ref<Gameplay> gameplay;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;

protected:
    // The level number the routine addresses `player`, `parking` and `chkpoint` with.
    virtual int level_no() const = 0;
    // What entering a fail zone does.
    virtual void fail_zone(Gameplay& g) = 0;
    void hold();
    void release();

private:
    engine::Sequence fail(kit::ObjectRef zone);
    engine::Sequence checkpoint(kit::ObjectRef marker);
    engine::Sequence finish(kit::ObjectRef volume, const Finish& row);
    engine::Sequence stop(kit::ObjectRef volume, const Stop& row);
    engine::Sequence lv2(kit::ObjectRef finish);
    // The camp finale's steps after the arrival, and its end, which a Skip runs
    // at once (once the finale has been seen to its end).
    void camp_begins(Gameplay& g) const;
    void camp_ends(Gameplay& g);
    engine::SequenceId camp_;
    engine::Sequence lion(kit::ObjectRef scene);
    engine::Sequence mid5(kit::ObjectRef stop);

    // Arrival at a finish: the arrival panel, the hold, the HUD off; the routine
    // then waits 4 s.
    void arrive(Gameplay& g);
    void move_bus_to(Gameplay& g, Gameplay::PosmidAt hold) const;
    engine::Object& bus_child(BusChild child) const;
};
