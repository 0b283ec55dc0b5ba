#pragma once
// Delayed sequences: C++20 coroutines owned by a Behaviour.
//
//     engine::Sequence DelayNext() {
//         co_await wait(5.0);            // scaled game time
//         co_await ShowResult();         // another sequence of this component
//         scenes().reload_active();
//     }
//     ...
//     start_sequence(DelayNext());
//
// Rules the game relies on:
// - A sequence runs at once, up to its first co_await, inside start_sequence().
// - `wait(s)` resumes it once `s` seconds of scaled game time have passed; the
//   deadline is chained from the moment the wait began in game time (for a sequence
//   resumed by an earlier wait, that wait's deadline), so "wait 1.5, wait 0.5" ends
//   at exactly 2.0 s whatever the frame length. A wait of zero or less, or one too
//   small to move the clock, is a wait for the next frame.
// - `next_frame()` resumes it in the next frame's timer phase, also at time scale 0.
// - `co_await Inner()` runs the sequence Inner at once, up to its first co_await,
//   and resumes the awaiting one as soon as Inner ends, in the same timer event, so
//   deadlines chain through it ("Inner waits 1.5, then the outer waits 0.5" ends at
//   exactly 2.0 s). The pair is one running sequence (one handle, one count):
//   stopping it in any way stops both, and an exception escaping Inner is logged
//   and ends the outer one too.
// - A sequence belongs to the component whose member function made it (for a free
//   function, the component passed as its first argument; a lambda's or a plain
//   function's belongs to nobody and joins whichever sequence awaits it). Awaiting
//   a sequence that belongs to another component is refused: that sequence never
//   runs, an error names both components, and the awaiting one goes on at once.
//   Running it here would tie its steps to the wrong component's lifetime; start it
//   with its own component's start_sequence() instead.
// - It stops, never to come back, when its object stops being active in hierarchy
//   or its component is destroyed. A sequence that deactivates its own object runs
//   on to its next co_await (or its end) and ends there.
// - An exception escaping a sequence is logged with the owner's name; it ends only
//   that sequence (and the sequences awaiting it).

#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/std_compat.h"

namespace engine {

class Behaviour;

namespace detail {
template <class T>
concept complete_type = requires {
    sizeof(T);
};
}  // namespace detail

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Hands control back to the awaiting sequence, if any, when a sequence ends.
    struct FinalStep {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) const noexcept;
        void await_resume() const noexcept {}
    };

    // Kept as small as it was before sequences could await one another: frames are
    // what a frame with thousands of pending waits walks through. The chain state
    // (which sequence of a chain runs now, whether the chain is stopping) lives in
    // the owner's slot for the chain.
    struct promise_type {
        // Before it starts, the component whose member function made it (or that a
        // free function took first), if any; from then on the component that runs
        // it. g++ 12 gets constraints on the implicit object argument wrong, and a
        // lambda's closure type is still incomplete here, hence the checks in the
        // body.
        Behaviour* owner = nullptr;
        std::uint64_t id = 0;  // the owner's slot for its chain
        Handle parent{};       // the sequence awaiting this one

        promise_type() = default;
        template <class Self, class... Args>
        explicit promise_type(Self& self, const Args&...) {
            using S = std::remove_cvref_t<Self>;
            if constexpr (detail::complete_type<S>) {
                if constexpr (std::is_base_of_v<Behaviour, S>) owner = const_cast<S*>(&self);
            }
        }

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalStep final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    // `co_await Inner()`: the awaiting sequence takes Inner over.
    class Awaiter {
    public:
        explicit Awaiter(Handle inner) : inner_(inner) {}
        bool await_ready() const noexcept { return !inner_; }
        std::coroutine_handle<> await_suspend(Handle outer);
        // Inner has ended and handed back; its frame goes now.
        void await_resume() noexcept {
            if (inner_) std::exchange(inner_, {}).destroy();
        }

    private:
        Handle inner_;
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }
    Awaiter operator co_await() && noexcept { return Awaiter(release()); }

    // Engine side: destroys a chain from its innermost sequence out.
    static void destroy_chain(Handle innermost);

private:
    static std::coroutine_handle<> hand_back(Handle self) noexcept;

    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

inline std::coroutine_handle<> Sequence::FinalStep::await_suspend(Handle self) const noexcept {
    // A chain's outermost sequence stays suspended here for its owner to erase.
    if (!self.promise().parent) return std::noop_coroutine();
    return hand_back(self);
}

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) {
    return {seconds};
}
inline NextFrame next_frame() {
    return {};
}

}  // namespace engine
