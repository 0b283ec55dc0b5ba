#pragma once
// Delayed sequences: C++20 coroutines owned by a Behaviour.
//
//     engine::Sequence DelayNext() {
//         co_await wait(5.0);            // scaled game time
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
// - It stops, never to come back, when its object stops being active in hierarchy
//   or its component is destroyed. A sequence that deactivates its own object runs
//   on to its next co_await and ends there.
// - An exception escaping a sequence is logged with the owner's name; it ends only
//   that sequence.

#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

class Behaviour;

class Sequence {
public:
    struct promise_type {
        Behaviour* owner = nullptr;
        std::uint64_t id = 0;
        bool stop_requested = false;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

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

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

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
