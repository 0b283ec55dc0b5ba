/*
 * Drives coroutines and named calls through two slot tables addressed by generation-stamped ids. A
 * sequence runs inside start_sequence() until it suspends; schedule_resume() or
 * schedule_next_frame() then gives the timers its id and a fresh token, and they come back through
 * resume_sequence() into run(). Stopping or cancelling leaves the timer queue alone: the slot is
 * freed, and the late entry finds no match. Script code runs inside resume() and inside an invoked
 * call, and may grow either table, so no slot pointer may be kept across them.
 */
#include "engine/behaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/guard.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/timers.h"
#include "engine/type_name.h"
#include "engine/world.h"

namespace engine {

namespace {
// Generation in the high half, slot in the low: slot 3 at generation 2 is 0x200000003. Generations
// start at 1, so no id is 0, the value a null SequenceId holds.
constexpr std::uint64_t make_id(std::uint32_t index, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(generation) << 32) | index;
}
constexpr std::uint32_t id_index(std::uint64_t id) {
    return static_cast<std::uint32_t>(id);
}
constexpr std::uint32_t id_generation(std::uint64_t id) {
    return static_cast<std::uint32_t>(id >> 32);
}
}  // namespace

// Reuses the most recently freed slot before growing the table. Growth moves the slots, so
// pointers from an earlier find() are invalid after this call.
template <class Slot>
std::uint64_t Behaviour::SlotTable<Slot>::acquire() {
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].live = true;
    ++live;
    return make_id(index, slots[index].generation);
}

template <class Slot>
const Slot* Behaviour::SlotTable<Slot>::find(std::uint64_t id) const {
    const std::uint32_t index = id_index(id);
    if (index >= slots.size()) return nullptr;
    const Slot& s = slots[index];
    return (s.live && s.generation == id_generation(id)) ? &s : nullptr;
}

template <class Slot>
Slot* Behaviour::SlotTable<Slot>::find(std::uint64_t id) {
    return const_cast<Slot*>(std::as_const(*this).find(id));
}

template <class Slot>
void Behaviour::SlotTable<Slot>::release(std::uint64_t id) {
    Slot* s = find(id);
    if (!s) return;
    // Raising the generation is what makes old ids stale. On wrapping it skips 0, which would let
    // slot 0 produce the null id.
    const std::uint32_t generation = s->generation + 1 == 0 ? 1 : s->generation + 1;
    *s = Slot{};
    s->generation = generation;
    free.push_back(id_index(id));
    --live;
}

Behaviour::~Behaviour() {
    // Only live slots own a chain; release() has already reset the others.
    for (auto& s : sequences_.slots) {
        if (s.live) Sequence::destroy_chain(s.handle);
    }
}

const InvokeTable& Behaviour::invocables() const {
    static const InvokeTable empty;
    return empty;
}

Time& Behaviour::time() const {
    return world().time();
}
SceneManager& Behaviour::scenes() const {
    return world().scenes();
}
PrefsStore& Behaviour::prefs() const {
    return world().prefs();
}
Application& Behaviour::app() const {
    return world().app();
}
Input& Behaviour::input() const {
    return world().input();
}

SequenceId Behaviour::start_sequence(Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return {};
    if (!object().active_in_hierarchy()) {
        h.destroy();
        log_error(type_name_of(*this) + ".start_sequence: '" + object().name() +
                  "' is not active, so the sequence would never run; start it from a component "
                  "on an object that stays active");
        return {};
    }
    // The slot's handle and the promise's owner and id must be in place before run(), since the
    // body executes inside that call and its waits need them. If it finishes without suspending,
    // the id returned is already stale.
    const std::uint64_t id = sequences_.acquire();
    sequences_.find(id)->handle = h;
    h.promise().owner = this;
    h.promise().id = id;
    run(id);
    return SequenceId(handle_index(), handle_generation(), id);
}

void Behaviour::stop_sequence(SequenceId sequence) {
    if (owns_sequence(sequence)) stop_by_id(sequence.id_);
}

bool Behaviour::is_running(SequenceId sequence) const {
    if (!owns_sequence(sequence)) return false;
    const RunningSequence* s = sequences_.find(sequence.id_);
    // A sequence that has stopped itself counts as not running from that moment, though its slot
    // stays live until it suspends.
    return s && !s->stop_requested;
}

void Behaviour::erase_sequence(std::uint64_t id) {
    RunningSequence* s = sequences_.find(id);
    if (!s) return;
    Sequence::destroy_chain(s->handle);
    sequences_.release(id);
}

void Behaviour::run(std::uint64_t id) {
    RunningSequence* s = sequences_.find(id);
    // A sequence already on the stack must not be resumed again, as resuming a coroutine that is
    // not suspended is undefined.
    if (!s || s->running) return;
    s->running = true;
    // Copied out because make_innermost() can replace the slot's handle during the resume; the
    // check for done afterwards reads the slot's current one.
    const Sequence::Handle h = s->handle;
    h.resume();  // may start or stop other sequences and move the slot table
    s = sequences_.find(id);
    if (!s) return;
    s->running = false;
    // Done: the outermost has ended (an inner that ends hands the chain back to
    // the one awaiting it, unless the chain is stopping).
    if (s->stop_requested || s->handle.done()) erase_sequence(id);
}

bool Behaviour::make_innermost(std::uint64_t id, Sequence::Handle innermost) {
    RunningSequence* s = sequences_.find(id);
    if (!s || s->stop_requested) return false;
    s->handle = innermost;
    return true;
}

void Behaviour::stop_by_id(std::uint64_t id) {
    // A sequence on the stack right now ends at its next suspension (run() erases it).
    RunningSequence* s = sequences_.find(id);
    if (!s) return;
    s->stop_requested = true;
    // Destroying a coroutine's frame while it executes is undefined, so a running sequence is only
    // marked here.
    if (!s->running) erase_sequence(id);
}

void Behaviour::stop_all_sequences() {
    // Goes by index because destroying a frame runs the destructors of its locals, and one that
    // starts a sequence could move the slots.
    for (std::uint32_t i = 0; i < sequences_.slots.size(); ++i) {
        const RunningSequence& s = sequences_.slots[i];
        if (s.live) stop_by_id(make_id(i, s.generation));
    }
}

void Behaviour::schedule_resume(std::uint64_t sequence_id, double delay) {
    RunningSequence* s = sequences_.find(sequence_id);
    if (!s || s->stop_requested) return;  // a stopping chain ends at this wait
    Timers& timers = world().timers();
    const double base = timers.event_time();
    const double deadline = base + delay;
    // Each new wait outdates the one before: if token 4 is still queued when this makes it 5,
    // resume_sequence() ignores the entry with 4.
    const std::uint64_t token = ++s->token;
    // Written as a negation so that NaN also waits one frame. The second test catches delays lost
    // to rounding: at time 1e6, adding 1e-12 leaves the deadline equal to the base.
    if (!(delay > 0) || deadline <= base) {
        timers.schedule_next_frame(Ref<Behaviour>(this), sequence_id, token);
    } else {
        timers.schedule_resume(Ref<Behaviour>(this), sequence_id, token, deadline);
    }
}

void Behaviour::schedule_next_frame(std::uint64_t sequence_id) {
    RunningSequence* s = sequences_.find(sequence_id);
    if (!s || s->stop_requested) return;
    world().timers().schedule_next_frame(Ref<Behaviour>(this), sequence_id, ++s->token);
}

void Behaviour::resume_sequence(std::uint64_t sequence_id, std::uint64_t token) {
    RunningSequence* s = sequences_.find(sequence_id);
    if (!s || s->token != token) return;  // stopped, or a stale resumption
    run(sequence_id);
}

void Behaviour::prefetch_resume(std::uint64_t sequence_id, bool frame) const {
    const std::uint32_t index = id_index(sequence_id);
    // The generation is not compared, as a reused slot costs no more than a wasted fetch.
    if (index >= sequences_.slots.size()) return;
    const RunningSequence& s = sequences_.slots[index];
    if (!frame) {
        __builtin_prefetch(&s);
    } else if (s.handle) {
        __builtin_prefetch(s.handle.address());
    }
}

void Behaviour::invoke(std::string_view name, double delay) {
    const InvokeTable::Call* call = invocables().find(name);
    if (!call) {
        log_error(type_name_of(*this) + ".invoke: no method named '" + std::string(name) +
                  "'; add it to " + type_name_of(*this) + "::invocables()");
        return;
    }
    // Each request takes its own slot, so invoking a name twice makes two calls, and cancelling
    // that name drops both.
    const std::uint64_t id = invokes_.acquire();
    PendingInvoke& p = *invokes_.find(id);
    p.name = std::string(name);
    p.call = call;
    Timers& timers = world().timers();
    // A negative delay becomes 0, and so does NaN, because std::max returns its first argument
    // when the comparison fails.
    timers.schedule_invoke(Ref<Behaviour>(this), id, timers.event_time() + std::max(0.0, delay));
}

void Behaviour::cancel_invoke(std::string_view name) {
    for (std::uint32_t i = 0; i < invokes_.slots.size(); ++i) {
        const PendingInvoke& p = invokes_.slots[i];
        if (p.live && p.name == name) invokes_.release(make_id(i, p.generation));
    }
}

void Behaviour::cancel_invoke() {
    for (std::uint32_t i = 0; i < invokes_.slots.size(); ++i) {
        const PendingInvoke& p = invokes_.slots[i];
        if (p.live) invokes_.release(make_id(i, p.generation));
    }
}

bool Behaviour::is_invoking(std::string_view name) const {
    return std::any_of(invokes_.slots.begin(), invokes_.slots.end(),
                       [&](const PendingInvoke& p) { return p.live && p.name == name; });
}

void Behaviour::fire_invoke(std::uint64_t invoke_id) {
    PendingInvoke* p = invokes_.find(invoke_id);
    if (!p) return;  // cancelled
    // Call and name are taken out first, since release() resets the slot. The call pointer stays
    // good because it points into the class's table, not the slot.
    const InvokeTable::Call* call = p->call;
    // The slot is freed before the call, which may schedule (and reuse it) again.
    const std::string name = std::move(p->name);
    invokes_.release(invoke_id);
    guarded(this, name.c_str(), [&] { (*call)(*this); });
}

}  // namespace engine
