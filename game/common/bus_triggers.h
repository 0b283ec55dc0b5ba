#pragma once
// The shared shape of the buses' trigger handlers: a contact tests the other
// collider's tag against the mode's branches in their order and starts the first
// that matches as a sequence of its own, so contacts run side by side; the
// sequences hold and release the bus by its drag.
//
//     void on_trigger_enter(engine::Collider& other) override {
//         start_branch(other, {{"Finish", &PlayerBusSim::finish},
//                              {"pas_UP", &PlayerBusSim::passenger_stop}});
//     }

#include <initializer_list>

#include "engine/behaviour.h"
#include "engine/physics/collider.h"
#include "game/common/level_events.h"
#include "game/common/scene_array.h"

namespace kit {

class BusTriggerHandler : public engine::Behaviour {
protected:
    template <class T>
    struct Branch {
        const char* tag;
        engine::Sequence (T::*run)(ObjectRef trigger);
    };

    // True when a branch started. With `switch_off_volume` the volume reacts once
    // per run of the level: its collider goes off before its branch runs.
    template <class T>
    bool start_branch(engine::Collider& other, std::initializer_list<Branch<T>> branches,
                      bool switch_off_volume = false) {
        engine::Object& o = other.object();
        for (const Branch<T>& b : branches) {
            if (o.compare_tag(b.tag)) {
                if (switch_off_volume) other.set_enabled(false);
                start_sequence((static_cast<T*>(this)->*b.run)(ObjectRef(&o)));
                return true;
            }
        }
        return false;
    }

    // The same for a table of events that share one routine (a mode's stops): the
    // first row whose `tag` the other collider carries starts `run` with that row,
    // which it gets by reference (the table outlives the level).
    //
    //     start_row(other, kStops, &Player_2::stop);
    template <class T, class Rows, class Row>
    bool start_row(engine::Collider& other, const Rows& rows,
                   engine::Sequence (T::*run)(ObjectRef trigger, const Row& row)) {
        engine::Object& o = other.object();
        for (const Row& r : rows) {
            if (o.compare_tag(r.tag)) {
                start_sequence((static_cast<T*>(this)->*run)(ObjectRef(&o), r));
                return true;
            }
        }
        return false;
    }

    // A traffic car the bus touches is made kinematic, so the bus cannot push it,
    // until the bus leaves it again.
    static void set_car_kinematic(engine::Object& car, bool kinematic);
    // Whether this bus crosses `volume` along the volume's forward axis (either
    // way, within kAlongRoadDegrees), judged by the bus's velocity, or by its
    // heading while it barely moves. A volume across the road (a toll plaza)
    // faces along it, so a bus sliding through it sideways is not crossing it.
    static constexpr float kAlongRoadDegrees = 45.0f;
    bool crosses_along(const engine::Collider& volume) const;
    static void set_bus_drag(const LevelEvents& level, float drag);
};

}  // namespace kit
