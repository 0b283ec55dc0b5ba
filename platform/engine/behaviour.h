#pragma once
// The script component: a Component that owns delayed sequences and scheduled calls.
//
// Sequences (sequence.h) stop when the object stops being active in hierarchy or
// the component is destroyed. Scheduled calls (`invoke`) are different on purpose:
// they survive deactivation and die only with the component, and a time scale of 0
// holds both.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/invoke_table.h"
#include "engine/sequence.h"

namespace engine {

class Time;
class SceneManager;
class PrefsStore;
class Application;
class Input;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Runs `sequence` at once up to its first co_await. On an object that is not
    // active in hierarchy nothing runs and an error is logged, as a sequence there
    // would be stopped before it could do anything.
    void start_sequence(Sequence sequence);
    void stop_all_sequences();
    std::size_t running_sequences() const { return sequences_.size(); }

    // Calls the method registered under `name` in invocables() after `delay`
    // seconds of scaled game time. An unknown name is one error line in the log.
    void invoke(std::string_view name, double delay);
    void cancel_invoke(std::string_view name);
    void cancel_invoke();
    bool is_invoking(std::string_view name) const;
    bool is_invoking() const { return !invokes_.empty(); }

    virtual const InvokeTable& invocables() const;

    // Shortcuts to the world's services, for game code that reads like its design.
    Time& time() const;
    SceneManager& scenes() const;
    PrefsStore& prefs() const;
    Application& app() const;
    Input& input() const;

    // Engine side: called by the awaitables and the timer queue.
    void schedule_resume(std::uint64_t sequence_id, double delay);
    void schedule_next_frame(std::uint64_t sequence_id);
    void resume_sequence(std::uint64_t sequence_id, std::uint64_t token);
    void fire_invoke(std::uint64_t invoke_id);

protected:
    void on_deactivated_internal() override { stop_all_sequences(); }

private:
    struct RunningSequence {
        std::uint64_t id;
        Sequence::Handle handle;
        std::uint64_t token = 0;  // which pending resumption is the live one
        bool running = false;
    };
    struct PendingInvoke {
        std::uint64_t id;
        std::string name;
    };
    RunningSequence* find_sequence(std::uint64_t id);
    void run(std::uint64_t id);
    void erase_sequence(std::uint64_t id);

    std::vector<std::unique_ptr<RunningSequence>> sequences_;
    std::vector<PendingInvoke> invokes_;
    std::uint64_t next_sequence_id_ = 1;
};

}  // namespace engine
