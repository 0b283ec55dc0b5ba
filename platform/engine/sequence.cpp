#include "engine/sequence.h"

#include <exception>
#include <string>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/type_name.h"

namespace engine {

namespace {
std::string component_named(const Behaviour& b) {
    return type_name_of(b) + " on '" + b.object().name() + "'";
}
}  // namespace

void Sequence::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log_error((owner ? type_name_of(*owner) : std::string("sequence")) +
              ": a delayed sequence stopped on an error: " + what);
    root->stop_requested = true;  // the sequences awaiting this one end with it
}

std::coroutine_handle<> Sequence::Awaiter::await_suspend(Handle outer) {
    promise_type& o = outer.promise();
    promise_type& in = inner_.promise();
    promise_type& root = *o.root;
    if (root.stop_requested) {
        // Stopped while running: the chain ends at this co_await.
        std::exchange(inner_, {}).destroy();
        return std::noop_coroutine();
    }
    if (in.creator && o.owner && in.creator != o.owner) {
        log_error(type_name_of(*o.owner) + ": a sequence awaited a sequence of " +
                  component_named(*in.creator) + "; only its own component's sequences can " +
                  "be awaited, so that one does not run and this one goes on at once (start " +
                  "it with that component's start_sequence)");
        std::exchange(inner_, {}).destroy();
        return outer;
    }
    in.owner = o.owner;
    in.id = o.id;
    in.root = &root;
    in.parent = outer;
    root.leaf = inner_;
    return inner_;
}

void Sequence::destroy_chain(Handle root) {
    Handle h = root.promise().leaf ? root.promise().leaf : root;
    while (h) {
        const Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    if (p.root->stop_requested || !p.owner) return;
    p.owner->schedule_resume(p.id, seconds);
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    if (p.root->stop_requested || !p.owner) return;
    p.owner->schedule_next_frame(p.id);
}

}  // namespace engine
