#pragma once
// The trigger handler on the bus of the pick-up levels (gameplay2.h). Each contact
// with a tagged volume starts its own sequence, tested in this order:
//   "failed"                       the fail zone: the level fails at once
//   "animation" .. "animation5"    a cut-scene: the shot plays while the bus is
//                                  slowed (drag 5) and the controls are away
//   "1level" .. "10leveld1"        the 22 stops of kStops, each holding the bus in
//                                  its pose while its two passengers walk
// A stop holds the bus by drag 5 or 30 with the door open. A pick-up or an
// intermediate drop-off gives the bus back (drag 0) after 7 s; a level's last
// stop ends with Delaybus, which completes the level 4 s later (a final drop-off
// 13 s after its contact, "1level" 12 s, "2level" 11 s).
//
// The bus's children it uses: kStopCamera, the bus's own view of its last stop
// (shown there and never hidden again: the level ends); kDoorChild, whose child 0
// four times down carries the door's animator ("Dooropner").
//
// No routine guards against a second contact: a volume entered again runs its
// event again (a cut-scene's marker went off at the first contact).

#include <array>

#include "engine/handle.h"
#include "game/common/bus_triggers.h"
#include "game/second_campaign/gameplay2.h"

class Player_2 : public kit::BusTriggerHandler {
public:
    static constexpr float kLevel0Drag = 0.1f;
    static constexpr float kCutSceneDrag = 5.0f;
    static constexpr float kReleaseDrag = 0.0f;
    static constexpr std::size_t kStopCamera = 0;
    static constexpr std::size_t kDoorChild = 14;
    static constexpr int kDoorDepth = 4;

    struct CutScene {
        const char* tag;
        int anim;    // anim[anim], or -1: the controller's cam8
        int marker;  // boxanim[marker]
        double wait;
    };
    static constexpr std::array<CutScene, 6> kCutScenes{{{"animation", 0, 0, 9.0},
                                                         {"animation1", 1, 1, 6.0},
                                                         {"animation2", 2, 2, 5.0},
                                                         {"animation3", 3, 3, 5.0},
                                                         {"animation4", -1, 4, 6.0},
                                                         {"animation5", 4, 5, 5.0}}};

    enum class Kind {
        Boarding,      // "1level": the passengers board, the level ends there
        Leaving,       // "2level": the passengers leave, the level ends there
        PickUp,        // the bus is given back
        DropOff,       // an intermediate drop-off: the bus is given back
        FinalDropOff,  // the level's last stop
    };
    // Stop k of the table: the bus is held in pose pickpos[k]; its passengers and
    // markers are 2k and 2k + 1.
    struct Stop {
        const char* tag;
        int level;
        Kind kind;
        float drag;
        bool second_leavers;  // the leaving passengers are dropman2
        bool swaps_arrows;    // also shows parking[32], [33] and arrow[0]
    };
    static constexpr std::array<Stop, 22> kStops{{
        {"1level", 0, Kind::Boarding, 5, false, false},
        {"2level", 1, Kind::Leaving, 5, false, false},
        {"3levelp", 2, Kind::PickUp, 5, false, false},
        {"3leveld", 2, Kind::FinalDropOff, 30, false, false},
        {"4levelp", 3, Kind::PickUp, 30, false, false},
        {"4leveld", 3, Kind::FinalDropOff, 30, false, false},
        {"5levelp", 4, Kind::PickUp, 30, false, false},
        {"5leveld", 4, Kind::FinalDropOff, 30, false, false},
        {"6levelp", 5, Kind::PickUp, 30, false, false},
        {"6leveld", 5, Kind::FinalDropOff, 30, false, false},
        {"7levelp", 6, Kind::PickUp, 30, false, false},
        {"7leveld", 6, Kind::FinalDropOff, 30, false, false},
        {"8levelp", 7, Kind::PickUp, 30, false, false},
        {"8leveld", 7, Kind::FinalDropOff, 30, false, false},
        {"9levelp", 8, Kind::PickUp, 30, false, false},
        {"9levelp1", 8, Kind::PickUp, 30, false, true},
        {"9leveld", 8, Kind::DropOff, 30, false, false},
        {"9leveld1", 8, Kind::FinalDropOff, 30, true, false},
        {"10levelp", 9, Kind::PickUp, 30, false, false},
        {"10levelp1", 9, Kind::PickUp, 5, false, false},
        {"10leveld", 9, Kind::DropOff, 30, false, false},
        {"10leveld1", 9, Kind::FinalDropOff, 30, true, false},
    }};
    // The markers the arrow stop shows: those of the drop-off after it.
    static constexpr std::array<int, 2> kRevealedMarkers{32, 33};

    static constexpr int index_of(const Stop& s) { return static_cast<int>(&s - kStops.data()); }

    kit::ObjectRef comp;  // not used
    kit::ObjectRef fire;
    kit::ObjectRef ui;
    kit::ObjectRef dropman;
    kit::ObjectRef bcam;
    engine::Ref<Gameplay2> game;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;
    engine::Sequence Delaybus();

private:
    engine::Sequence fail(kit::ObjectRef zone);
    engine::Sequence cut_scene(kit::ObjectRef trigger, const CutScene& row);
    engine::Sequence stop(kit::ObjectRef trigger, const Stop& row);

    void walk(int passenger) const;
    void door(bool open);
    void move_to_pose(int pose) const;
    void drag(float d) const;
    engine::Object& stop_camera() const { return object().child(kStopCamera); }
};
