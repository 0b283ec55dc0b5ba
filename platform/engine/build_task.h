#pragma once
// A scene builder's work, cut into steps so that a background load can spread it
// over several frames. A builder is a coroutine that `co_yield`s its progress
// (0..1) between chunks of work; a load runs it step by step within a frame budget.
//
//     engine::BuildTask build_level_scene(engine::Scene& scene) {
//         make_ui(scene);
//         for (int i = 0; i < 10; ++i) {
//             make_level(scene, i);
//             co_yield (i + 1) / 10.0f;
//         }
//     }

#include <exception>
#include <utility>

#include "engine/std_compat.h"

namespace engine {

class BuildTask {
public:
    struct promise_type {
        float progress = 0.0f;
        std::exception_ptr error;
        BuildTask get_return_object() {
            return BuildTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(float p) noexcept {
            progress = p;
            return {};
        }
        void return_void() noexcept { progress = 1.0f; }
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    BuildTask() = default;
    explicit BuildTask(Handle h) : handle_(h) {}
    BuildTask(BuildTask&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    BuildTask& operator=(BuildTask&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~BuildTask() {
        if (handle_) handle_.destroy();
    }

    // Runs one step; false once the builder has finished. Rethrows a builder's error.
    bool step() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
        return !handle_.done();
    }
    void run_to_end() {
        while (step()) {
        }
    }
    bool done() const { return !handle_ || handle_.done(); }
    float progress() const { return handle_ ? handle_.promise().progress : 1.0f; }

private:
    Handle handle_{};
};

}  // namespace engine
