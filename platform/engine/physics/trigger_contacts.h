#pragma once
// Private to the physics world: the live trigger contacts and the dispatch of
// their events (the rules are in collider.h).
//
// Invariants:
// - `pairs_` is sorted by (first id, second id), first id < second id, and holds
//   only colliders that are in the world: a collider leaving takes its pairs out
//   (remove_collider) before it stops being registered.
// - A step's events are all collected before the first goes out, each with the
//   number of components its two objects had then; a handler can only add
//   components, never remove them, so that count names exactly the receivers.
// - While a step's events go out, a contact that a handler ends queues its exit
//   in `ended_`, which is sent after the step's events: a side always hears the
//   step's enter of a contact before its exit.
// - A step's pairs are gathered into `seen_` and its events into `exits_`,
//   `enters_`, `stays_` and `ended_`, all reused from step to step.

#include <cstdint>
#include <vector>

#include "engine/handle.h"

namespace engine {

class Collider;

class TriggerContacts {
public:
    // The collider ids that make a pair; ids are unique for the world's lifetime.
    struct Key {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        friend bool operator==(const Key&, const Key&) = default;
        friend auto operator<=>(const Key&, const Key&) = default;
    };

    void begin_step() { seen_.clear(); }
    // The two colliders of a contact that overlaps in this step (any order,
    // duplicates allowed).
    void observe(Collider& a, std::uint32_t id_a, Collider& b, std::uint32_t id_b);
    // Compares the step's contacts with the live ones and sends the events.
    void end_step();
    // Ends every contact of `collider` (it leaves the world) and, if `send_exits`,
    // sends the exits: to the other side always, to its own side if
    // `notify_own_side`. During a step's dispatch they wait for the step's events.
    void remove_collider(const Collider& collider, std::uint32_t id, bool send_exits,
                         bool notify_own_side);

    std::size_t size() const { return pairs_.size(); }

private:
    struct Pair {
        Key key;
        Collider* first;
        Collider* second;
    };
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Ref<Collider> first;
        Ref<Collider> second;
        bool to_first;
        bool to_second;
        // Components of each side's object when the event was collected: the
        // only ones it goes to.
        std::uint32_t first_receivers;
        std::uint32_t second_receivers;
    };

    static Event make_event(Kind kind, const Pair& p, bool to_first, bool to_second);
    void dispatch(const Event& e);
    // Sends one event to the first `receivers` components of `receiver`'s object
    // that are active and enabled now, with `other`.
    void deliver(Kind kind, Collider& receiver, Collider& other, std::uint32_t receivers);

    bool dispatching_ = false;
    std::vector<Pair> pairs_;
    std::vector<Pair> seen_;
    std::vector<Pair> next_;
    std::vector<Event> exits_;
    std::vector<Event> enters_;
    std::vector<Event> stays_;
    std::vector<Event> ended_;
};

}  // namespace engine
