#include "engine/behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/guard.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/timers.h"
#include "engine/type_name.h"
#include "engine/world.h"

namespace engine {

Behaviour::~Behaviour() {
    for (auto& s : sequences_) s->handle.destroy();
}

const InvokeTable& Behaviour::invocables() const {
    static const InvokeTable empty;
    return empty;
}

Time& Behaviour::time() const { return world().time(); }
SceneManager& Behaviour::scenes() const { return world().scenes(); }
PrefsStore& Behaviour::prefs() const { return world().prefs(); }
Application& Behaviour::app() const { return world().app(); }
Input& Behaviour::input() const { return world().input(); }

void Behaviour::start_sequence(Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return;
    if (!object().active_in_hierarchy()) {
        h.destroy();
        log_error(type_name_of(*this) + ".start_sequence: '" + object().name() +
                  "' is not active, so the sequence would never run; start it from a component "
                  "on an object that stays active");
        return;
    }
    const std::uint64_t id = next_sequence_id_++;
    h.promise().owner = this;
    h.promise().id = id;
    sequences_.push_back(std::make_unique<RunningSequence>(RunningSequence{id, h}));
    run(id);
}

Behaviour::RunningSequence* Behaviour::find_sequence(std::uint64_t id) {
    for (auto& s : sequences_) {
        if (s->id == id) return s.get();
    }
    return nullptr;
}

void Behaviour::erase_sequence(std::uint64_t id) {
    const auto it = std::find_if(sequences_.begin(), sequences_.end(),
                                 [id](const auto& s) { return s->id == id; });
    if (it == sequences_.end()) return;
    (*it)->handle.destroy();
    sequences_.erase(it);
}

void Behaviour::run(std::uint64_t id) {
    RunningSequence* s = find_sequence(id);
    if (!s || s->running) return;
    s->running = true;
    const Sequence::Handle h = s->handle;
    h.resume();  // may start, stop or erase other sequences; `s` may be stale now
    s = find_sequence(id);
    if (!s) return;
    s->running = false;
    if (h.done() || h.promise().stop_requested) erase_sequence(id);
}

void Behaviour::stop_all_sequences() {
    for (auto& s : sequences_) s->handle.promise().stop_requested = true;
    // A sequence on the stack right now ends at its next suspension (run() erases it).
    std::vector<std::uint64_t> idle;
    for (const auto& s : sequences_) {
        if (!s->running) idle.push_back(s->id);
    }
    for (const auto id : idle) erase_sequence(id);
}

void Behaviour::schedule_resume(std::uint64_t sequence_id, double delay) {
    RunningSequence* s = find_sequence(sequence_id);
    if (!s) return;
    Timers& timers = world().timers();
    const double base = timers.event_time();
    const double deadline = base + delay;
    const std::uint64_t token = ++s->token;
    if (!(delay > 0) || deadline <= base) {
        timers.schedule_next_frame(Ref<Behaviour>(this), sequence_id, token);
    } else {
        timers.schedule_resume(Ref<Behaviour>(this), sequence_id, token, deadline);
    }
}

void Behaviour::schedule_next_frame(std::uint64_t sequence_id) {
    RunningSequence* s = find_sequence(sequence_id);
    if (!s) return;
    world().timers().schedule_next_frame(Ref<Behaviour>(this), sequence_id, ++s->token);
}

void Behaviour::resume_sequence(std::uint64_t sequence_id, std::uint64_t token) {
    RunningSequence* s = find_sequence(sequence_id);
    if (!s || s->token != token) return;  // stopped, or a stale resumption
    run(sequence_id);
}

void Behaviour::invoke(std::string_view name, double delay) {
    if (!invocables().find(name)) {
        log_error(type_name_of(*this) + ".invoke: no method named '" + std::string(name) +
                  "'; add it to " + type_name_of(*this) + "::invocables()");
        return;
    }
    static std::uint64_t next_invoke_id = 1;
    const std::uint64_t id = next_invoke_id++;
    invokes_.push_back({id, std::string(name)});
    Timers& timers = world().timers();
    timers.schedule_invoke(Ref<Behaviour>(this), id, timers.event_time() + std::max(0.0, delay));
}

void Behaviour::cancel_invoke(std::string_view name) {
    std::erase_if(invokes_, [&](const PendingInvoke& p) { return p.name == name; });
}

void Behaviour::cancel_invoke() { invokes_.clear(); }

bool Behaviour::is_invoking(std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const PendingInvoke& p) { return p.name == name; });
}

void Behaviour::fire_invoke(std::uint64_t invoke_id) {
    const auto it = std::find_if(invokes_.begin(), invokes_.end(),
                                 [&](const PendingInvoke& p) { return p.id == invoke_id; });
    if (it == invokes_.end()) return;  // cancelled
    const std::string name = it->name;
    invokes_.erase(it);
    if (const InvokeTable::Call* call = invocables().find(name)) {
        guarded(this, name.c_str(), [&] { (*call)(*this); });
    }
}

}  // namespace engine
