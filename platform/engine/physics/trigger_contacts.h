#pragma once
// Private to the physics world: the live trigger contacts and the dispatch of
// their events (the rules are in collider.h).
//
// Invariants:
// - `pairs_` is sorted by (first id, second id), first id < second id, and holds
//   only colliders that are in the world: a collider leaving takes its pairs out
//   (remove_collider) before it stops being registered.
// - A side hears stay and exit for a pair only after it heard the enter
//   (`entered` flags).
// - A step's pairs are gathered into `seen_` and its events into `exits_`,
//   `enters_` and `stays_`, all reused from step to step.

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
    // `notify_own_side`.
    void remove_collider(const Collider& collider, std::uint32_t id, bool send_exits,
                         bool notify_own_side);

    std::size_t size() const { return pairs_.size(); }

private:
    struct Pair {
        Key key;
        Collider* first;
        Collider* second;
        bool entered_first = false;
        bool entered_second = false;
    };
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Key key;
        Ref<Collider> first;
        Ref<Collider> second;
        bool to_first;
        bool to_second;
    };

    Pair* find(const Key& key);
    void dispatch(const Event& e);
    // Sends one event to the active components of `receiver`'s object, with
    // `other`. For enter and stay it stops as soon as the pair has ended.
    void deliver(const Event& e, Collider& receiver, Collider& other);

    // Grows whenever pairs are taken out between steps (a handler ended them), so
    // that a delivery re-checks its pair only when something was taken out.
    std::uint64_t removals_ = 0;
    std::vector<Pair> pairs_;
    std::vector<Pair> seen_;
    std::vector<Pair> next_;
    std::vector<Event> exits_;
    std::vector<Event> enters_;
    std::vector<Event> stays_;
};

}  // namespace engine
