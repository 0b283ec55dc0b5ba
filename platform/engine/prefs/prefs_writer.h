#pragma once
// Where a store's durable writes run: on the caller (at once, inside the call
// that hands the state over) or on a writer thread of the store's own, so that
// a frame only hands over the encoded state and never waits for the disk.
// Private to the store.
//
// Handover is one slot guarded by one mutex: a state handed over while another
// is still waiting replaces it (only the newest state matters, and the files
// hold the whole old or the whole new one at every instant), and the writer
// takes the slot's state and writes it with the mutex released. Writes stay in
// the order the states were handed over. What a write found comes back as a
// report in a second field under the same mutex, taken by the store's thread.
// The writer thread touches the files only between taking a state and putting
// its report, so the store may use the files itself whenever idle() holds.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/prefs/prefs_files.h"

namespace engine {

// What one save found, copied out of the files on the thread that wrote it.
struct PrefsSaveReport {
    std::uint64_t state = 0;  // the handover number of the state written
    std::size_t bytes = 0;
    PrefsFiles::SaveFailure failure;
    std::string refusal;
    std::string refusal_line;
    std::string backup_problem;
    std::string notice;  // of every save since the last report was taken
    std::filesystem::path live;
};

class PrefsWriter {
public:
    enum class Mode { OnCaller, OnThread };

    PrefsWriter(PrefsFiles& files, Mode mode) : files_(files), mode_(mode) {}
    // Writes what is still waiting, then stops the thread.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    // Hands the encoded state `state` over to be written; a state still waiting
    // is dropped for it. On the caller it is written before this returns.
    void hand_over(std::uint64_t state, std::string text);
    // The report of the newest finished write, once; empty if none came since.
    std::optional<PrefsSaveReport> take_report();
    // Until nothing waits and nothing is being written.
    void wait_until_idle();
    bool idle();

private:
    bool start_thread();  // false where the platform has no threads
    void run();
    PrefsSaveReport write(std::uint64_t state, const std::string& text);
    void keep_report(PrefsSaveReport report);  // mutex_ held

    PrefsFiles& files_;
    Mode mode_;  // OnThread falls back to OnCaller, once, where no thread starts
    std::mutex mutex_;
    std::condition_variable work_;   // the slot filled, or stopping
    std::condition_variable ended_;  // a write ended
    // Guarded by mutex_:
    std::optional<std::pair<std::uint64_t, std::string>> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::optional<PrefsSaveReport> report_;
    // Started at the first handover, so a store that never saves has no thread.
    std::thread thread_;
};

}  // namespace engine
