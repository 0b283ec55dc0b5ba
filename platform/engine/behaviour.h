#pragma once
// The script component: a Component that owns delayed sequences and scheduled calls.
//
// Sequences (sequence.h) stop when the object stops being active in hierarchy or
// the component is destroyed; a sequence awaiting another counts, and stops, as
// one. Scheduled calls (`invoke`) are different on purpose: they survive
// deactivation and die only with the component, and a time scale of 0 holds both.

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

// Names one started sequence of one component; null by default. It goes stale
// when the sequence ends or is stopped, and a stale handle never reaches a later
// sequence, nor one of another component.
class SequenceId {
public:
    SequenceId() = default;
    bool is_null() const { return id_ == 0; }
    friend bool operator==(const SequenceId&, const SequenceId&) = default;

private:
    friend class Behaviour;
    SequenceId(std::uint32_t owner_index, std::uint32_t owner_generation, std::uint64_t id)
        : owner_index_(owner_index), owner_generation_(owner_generation), id_(id) {}
    std::uint32_t owner_index_ = 0;
    std::uint32_t owner_generation_ = 0;
    std::uint64_t id_ = 0;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Runs `sequence` at once up to its first co_await. On an object that is not
    // active in hierarchy nothing runs and an error is logged, as a sequence there
    // would be stopped before it could do anything (the handle is then null).
    SequenceId start_sequence(Sequence sequence);
    // Stops that one sequence (and any it awaits); a null, stale or other
    // component's handle does nothing. Like stop_all_sequences(), a sequence that
    // stops itself runs on to its next co_await and ends there.
    void stop_sequence(SequenceId sequence);
    void stop_all_sequences();
    // Started and neither ended nor stopped.
    bool is_running(SequenceId sequence) const;
    std::size_t running_sequences() const { return sequences_.live; }

    // Calls the method registered under `name` in invocables() after `delay`
    // seconds of scaled game time. An unknown name is one error line in the log.
    void invoke(std::string_view name, double delay);
    void cancel_invoke(std::string_view name);
    void cancel_invoke();
    bool is_invoking(std::string_view name) const;
    bool is_invoking() const { return invokes_.live > 0; }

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
    // A hint that the queue will resume this sequence soon: its slot is fetched
    // into the cache, and with `frame` (once the slot is there) its coroutine's
    // frame too. Changes nothing.
    void prefetch_resume(std::uint64_t sequence_id, bool frame) const;
    void fire_invoke(std::uint64_t invoke_id);

protected:
    void on_deactivated_internal() override { stop_all_sequences(); }

private:
    // Sequences and pending calls live in slot tables: an id is {slot, generation},
    // so the timer queue reaches its target in O(1) and a stale id (stopped sequence,
    // cancelled call) finds a newer generation and is ignored. A sequence slot holds
    // one chain: the sequence started and those it awaits, innermost last.
    struct RunningSequence {
        Sequence::Handle handle{};  // the innermost, which the timers resume
        std::uint32_t generation = 1;
        std::uint64_t token = 0;  // which pending resumption is the live one
        bool live = false;
        bool running = false;
        bool stop_requested = false;
    };
    struct PendingInvoke {
        std::string name;
        const InvokeTable::Call* call = nullptr;  // tables are static per class
        std::uint32_t generation = 1;
        bool live = false;
    };
    template <class Slot>
    struct SlotTable {
        std::vector<Slot> slots;
        std::vector<std::uint32_t> free;
        std::size_t live = 0;
        std::uint64_t acquire();
        Slot* find(std::uint64_t id);
        const Slot* find(std::uint64_t id) const;
        void release(std::uint64_t id);
    };
    bool owns_sequence(SequenceId sequence) const {
        return sequence.owner_index_ == handle_index() &&
               sequence.owner_generation_ == handle_generation();
    }
    void run(std::uint64_t id);
    void stop_by_id(std::uint64_t id);
    void erase_sequence(std::uint64_t id);
    // The awaiting and ending of sequences (sequence.cpp): false once the chain is
    // stopping, and then nothing changes.
    friend class Sequence;
    bool make_innermost(std::uint64_t id, Sequence::Handle innermost);

    SlotTable<RunningSequence> sequences_;
    SlotTable<PendingInvoke> invokes_;
};

}  // namespace engine
