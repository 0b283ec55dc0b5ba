/*
 * Links the sequences of one component into chains that run as one. Awaiting a sequence makes it
 * the chain's innermost and transfers control to it; when it ends, hand_back makes its parent
 * innermost and resumes that. The owner is asked at both switches, and a refusal ends the chain
 * there.
 */
#include "engine/sequence.h"

#include <exception>
#include <string>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/type_name.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled just to read its text; one not derived from
        // std::exception keeps the default wording.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log_error((owner ? type_name_of(*owner) : std::string("sequence")) +
              ": a delayed sequence stopped on an error: " + what);
    // The sequences awaiting this one end with it.
    if (owner) owner->stop_by_id(id);
}

std::coroutine_handle<> Sequence::hand_back(Handle self) noexcept {
    promise_type& p = self.promise();
    // A chain being stopped ends here; its owner erases it from this sequence out.
    return p.owner->make_innermost(p.id, p.parent) ? std::coroutine_handle<>(p.parent)
                                                   : std::noop_coroutine();
}

std::coroutine_handle<> Sequence::Awaiter::await_suspend(Handle outer) {
    promise_type& o = outer.promise();
    promise_type& in = inner_.promise();
    if (in.owner && in.owner != o.owner) {
        log_error(type_name_of(*o.owner) + ": a sequence awaited a sequence of " +
                  type_name_of(*in.owner) + " on '" + in.owner->object().name() +
                  "'; only its own component's sequences can be awaited, so that one does not " +
                  "run and this one goes on at once (start it with that component's " +
                  "start_sequence)");
        // Emptying inner_ first matters: outer resumes at once through await_resume, which would
        // otherwise destroy the same frame again.
        std::exchange(inner_, {}).destroy();
        return outer;
    }
    if (!o.owner->make_innermost(o.id, inner_)) {
        // Stopped while running: the chain ends at this co_await.
        std::exchange(inner_, {}).destroy();
        return std::noop_coroutine();
    }
    // Inner is still suspended at its start, so these are set before its body can reach a wait,
    // which reads owner and id.
    in.owner = o.owner;
    in.id = o.id;
    in.parent = outer;
    return inner_;
}

void Sequence::destroy_chain(Handle innermost) {
    for (Handle h = innermost; h;) {
        // Read before destroy, because the promise lives inside the frame being freed.
        const Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    if (p.owner) p.owner->schedule_resume(p.id, seconds);
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    if (p.owner) p.owner->schedule_next_frame(p.id);
}

}  // namespace engine
