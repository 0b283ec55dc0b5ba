/*
 * Turns the overlaps of a physics step into enter, stay and exit calls on components. Observed
 * contacts gather in `seen_`, and end_step merges them with the live `pairs_`: a key only in the
 * old list is an exit, only in the new one an enter, in both a stay. Each event goes through
 * dispatch, which picks the sides, to deliver, which walks that side's components. A step needs
 * begin_step, then the observe calls, then end_step, which leaves `seen_` filled.
 */
#include "engine/physics/trigger_contacts.h"

#include <algorithm>

#include "engine/guard.h"
#include "engine/object.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

std::uint32_t component_count(const Collider& c) {
    return static_cast<std::uint32_t>(c.object().components().size());
}

}  // namespace

void TriggerContacts::observe(Collider& a, std::uint32_t id_a, Collider& b, std::uint32_t id_b) {
    if (id_a == id_b) return;
    // The smaller id goes first, its pointer with it, so ids (7, 3) and (3, 7) both give key {3,
    // 7} and end_step can drop the duplicate.
    if (id_a < id_b) {
        seen_.push_back({{id_a, id_b}, &a, &b});
    } else {
        seen_.push_back({{id_b, id_a}, &b, &a});
    }
}

TriggerContacts::Event TriggerContacts::make_event(Kind kind, const Pair& p, bool to_first,
                                                   bool to_second) {
    return {kind,
            p.first,
            p.second,
            to_first,
            to_second,
            component_count(*p.first),
            component_count(*p.second)};
}

void TriggerContacts::end_step() {
    const auto by_key = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    // Sorting serves both unique, which drops only adjacent duplicates, and the merge below, which
    // needs key order.
    std::sort(seen_.begin(), seen_.end(), by_key);
    seen_.erase(std::unique(seen_.begin(), seen_.end(),
                            [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                seen_.end());

    exits_.clear();
    enters_.clear();
    stays_.clear();
    ended_.clear();
    next_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < pairs_.size() || j < seen_.size()) {
        // With live {1,2}, {1,5} and seen {1,2}, {3,4}: {1,2} stays, {1,5} sorts before {3,4} and
        // exits, then the old list is used up and {3,4} enters.
        const bool take_old =
            j == seen_.size() || (i < pairs_.size() && pairs_[i].key < seen_[j].key);
        const bool take_new =
            i == pairs_.size() || (j < seen_.size() && seen_[j].key < pairs_[i].key);
        if (take_old) {
            exits_.push_back(make_event(Kind::Exit, pairs_[i++], true, true));
        } else if (take_new) {
            const Pair& p = seen_[j++];
            next_.push_back(p);
            enters_.push_back(make_event(Kind::Enter, p, true, true));
        } else {
            const Pair& p = pairs_[i++];
            ++j;
            next_.push_back(p);
            stays_.push_back(make_event(Kind::Stay, p, true, true));
        }
    }
    // Swapped before any handler runs, so a remove_collider from a handler edits the new live set;
    // swapping later would bring its pairs back.
    pairs_.swap(next_);

    dispatching_ = true;
    for (const Event& e : exits_) dispatch(e);
    for (const Event& e : enters_) dispatch(e);
    for (const Event& e : stays_) dispatch(e);
    // Exit handlers may end further contacts, which queue behind.
    for (std::size_t k = 0; k < ended_.size(); ++k) {
        // A copy, because a handler that ends another contact may grow `ended_` and move its
        // elements.
        const Event e = ended_[k];
        dispatch(e);
    }
    ended_.clear();
    dispatching_ = false;
}

void TriggerContacts::remove_collider(const Collider& collider, std::uint32_t id, bool send_exits,
                                      bool notify_own_side) {
    const auto touches = [id](const Pair& p) { return p.key.first == id || p.key.second == id; };
    if (send_exits) {
        std::vector<Event> now;
        std::vector<Event>& out = dispatching_ ? ended_ : now;
        for (const Pair& p : pairs_) {
            if (!touches(p)) continue;
            const bool own_first = p.first == &collider;
            out.push_back(make_event(Kind::Exit, p, !own_first || notify_own_side,
                                     own_first || notify_own_side));
        }
        // The pairs go before the exits are sent, so a handler that removes a collider in turn
        // cannot find them and send a second exit.
        std::erase_if(pairs_, touches);
        for (const Event& e : now) dispatch(e);
    } else {
        std::erase_if(pairs_, touches);
    }
}

void TriggerContacts::dispatch(const Event& e) {
    if (e.to_first) {
        Collider* receiver = e.first.get();
        Collider* other = e.second.get();
        if (!receiver || !other) return;
        deliver(e.kind, *receiver, *other, e.first_receivers);
    }
    if (e.to_second) {
        // The handles are read again, since the first side's handlers may have ended either
        // collider.
        Collider* receiver = e.second.get();
        Collider* other = e.first.get();
        if (!receiver || !other) return;
        deliver(e.kind, *receiver, *other, e.second_receivers);
    }
}

void TriggerContacts::deliver(Kind kind, Collider& receiver, Collider& other,
                              std::uint32_t receivers) {
    Object& object = receiver.object();
    const Ref<Object> object_ref(&object);
    const Ref<Collider> other_ref(&other);
    const char* where = kind == Kind::Enter  ? "on_trigger_enter"
                        : kind == Kind::Stay ? "on_trigger_stay"
                                             : "on_trigger_exit";
    const int heard = static_cast<int>(kind);
    // A component switched off (or whose object was deactivated) before its turn
    // hears nothing: it would never hear the exit either. Only a handler can end
    // either side, so the handles are checked after each call.
    for (std::size_t i = 0; i < receivers && i < object.components().size(); ++i) {
        // Looked up by index on each pass, because a handler may add components and so change the
        // list.
        Component* c = object.components()[i].get();
        if (!c->is_active_and_enabled() || !c->hears_trigger(heard)) continue;
        guarded(c, where, [&] {
            switch (kind) {
                case Kind::Enter:
                    c->on_trigger_enter(other);
                    break;
                case Kind::Stay:
                    c->on_trigger_stay(other);
                    break;
                case Kind::Exit:
                    c->on_trigger_exit(other);
                    break;
            }
        });
        // Leaves before the loop condition would read the components of an object that is gone.
        if (!object_ref || !other_ref) return;
    }
}

}  // namespace engine
