#include "engine/physics/trigger_contacts.h"

#include <algorithm>

#include "engine/guard.h"
#include "engine/object.h"
#include "engine/physics/collider.h"

namespace engine {

void TriggerContacts::observe(Collider& a, std::uint32_t id_a, Collider& b, std::uint32_t id_b) {
    if (id_a == id_b) return;
    if (id_a < id_b) {
        seen_.push_back({{id_a, id_b}, &a, &b});
    } else {
        seen_.push_back({{id_b, id_a}, &b, &a});
    }
}

void TriggerContacts::end_step() {
    const auto by_key = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::sort(seen_.begin(), seen_.end(), by_key);
    seen_.erase(std::unique(seen_.begin(), seen_.end(),
                            [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                seen_.end());

    exits_.clear();
    enters_.clear();
    stays_.clear();
    next_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < pairs_.size() || j < seen_.size()) {
        const bool take_old =
            j == seen_.size() || (i < pairs_.size() && pairs_[i].key < seen_[j].key);
        const bool take_new =
            i == pairs_.size() || (j < seen_.size() && seen_[j].key < pairs_[i].key);
        if (take_old) {
            const Pair& p = pairs_[i++];
            exits_.push_back(
                {Kind::Exit, p.key, p.first, p.second, p.entered_first, p.entered_second});
        } else if (take_new) {
            const Pair& p = seen_[j++];
            next_.push_back(p);
            enters_.push_back({Kind::Enter, p.key, p.first, p.second, true, true});
        } else {
            const Pair& p = pairs_[i++];
            ++j;
            next_.push_back(p);
            stays_.push_back({Kind::Stay, p.key, p.first, p.second, true, true});
        }
    }
    pairs_.swap(next_);

    for (const Event& e : exits_) dispatch(e);
    for (const Event& e : enters_) dispatch(e);
    for (const Event& e : stays_) dispatch(e);
}

void TriggerContacts::remove_collider(const Collider& collider, std::uint32_t id, bool send_exits,
                                      bool notify_own_side) {
    std::vector<Event> ends;
    for (const Pair& p : pairs_) {
        if (p.key.first != id && p.key.second != id) continue;
        const bool own_first = p.first == &collider;
        ends.push_back({Kind::Exit, p.key, p.first, p.second,
                        p.entered_first && (!own_first || notify_own_side),
                        p.entered_second && (own_first || notify_own_side)});
    }
    if (ends.empty()) return;
    ++removals_;
    std::erase_if(pairs_, [id](const Pair& p) { return p.key.first == id || p.key.second == id; });
    if (!send_exits) return;
    for (const Event& e : ends) dispatch(e);
}

TriggerContacts::Pair* TriggerContacts::find(const Key& key) {
    const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                                     [](const Pair& p, const Key& k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

void TriggerContacts::dispatch(const Event& e) {
    const auto sides = {std::pair{true, e.to_first}, std::pair{false, e.to_second}};
    for (const auto& [first_side, wanted] : sides) {
        if (!wanted) continue;
        Collider* receiver = (first_side ? e.first : e.second).get();
        Collider* other = (first_side ? e.second : e.first).get();
        if (!receiver || !other) return;
        if (e.kind != Kind::Exit) {
            Pair* live = find(e.key);
            if (!live) return;
            bool& entered = first_side ? live->entered_first : live->entered_second;
            if (e.kind == Kind::Stay && !entered) continue;
            // Set before delivery: a handler that ends the contact at once owes this
            // side its exit.
            entered = true;
        }
        deliver(e, *receiver, *other);
    }
}

void TriggerContacts::deliver(const Event& e, Collider& receiver, Collider& other) {
    Object& object = receiver.object();
    const Ref<Object> object_ref(&object);
    const Ref<Collider> other_ref(&other);
    const char* where = e.kind == Kind::Enter  ? "on_trigger_enter"
                        : e.kind == Kind::Stay ? "on_trigger_stay"
                                               : "on_trigger_exit";
    // Objects are destroyed at the end of the frame, never during physics, but a
    // handler can add components: only those present at the start are called.
    const std::size_t count = object.components().size();
    const std::uint64_t removals = removals_;
    for (std::size_t i = 0; i < count; ++i) {
        if (!object_ref || !other_ref) return;
        if (e.kind != Kind::Exit && removals_ != removals && !find(e.key)) return;
        Component* c = object.components()[i].get();
        if (!c->is_active_and_enabled()) continue;
        guarded(c, where, [&] {
            switch (e.kind) {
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
    }
}

}  // namespace engine
