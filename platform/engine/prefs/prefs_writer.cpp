#include "engine/prefs/prefs_writer.h"

#include <string>
#include <system_error>
#include <utility>

#include "engine/log.h"

namespace engine {

PrefsWriter::~PrefsWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    // The thread writes what is waiting before it leaves: a quit keeps the last state.
    if (thread_.joinable()) thread_.join();
}

void PrefsWriter::hand_over(std::uint64_t state, std::string text) {
    if (mode_ == Mode::OnThread && !thread_.joinable() && !start_thread()) mode_ = Mode::OnCaller;
    if (mode_ == Mode::OnCaller) {
        PrefsSaveReport report = write(state, text);
        const std::lock_guard lock(mutex_);
        keep_report(std::move(report));
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        waiting_.emplace(state, std::move(text));
    }
    work_.notify_one();
}

std::optional<PrefsSaveReport> PrefsWriter::take_report() {
    const std::lock_guard lock(mutex_);
    return std::exchange(report_, std::nullopt);
}

void PrefsWriter::wait_until_idle() {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return !waiting_ && !writing_; });
}

bool PrefsWriter::idle() {
    const std::lock_guard lock(mutex_);
    return !waiting_ && !writing_;
}

bool PrefsWriter::start_thread() {
    try {
        thread_ = std::thread([this] { run(); });
        return true;
    } catch (const std::system_error& e) {
        // A page that is not cross-origin isolated has no threads: the saves are
        // written on the caller instead, every one of them.
        log_line(std::string("prefs: no writer thread (") + e.what() +
                 "), the saves are written at once");
        return false;
    }
}

void PrefsWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) return;  // stopping, and nothing left to write
        auto [state, text] = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        PrefsSaveReport report = write(state, text);
        lock.lock();
        // One step under the lock: whoever sees the writer idle finds its report.
        writing_ = false;
        keep_report(std::move(report));
        ended_.notify_all();
    }
}

PrefsSaveReport PrefsWriter::write(std::uint64_t state, const std::string& text) {
    PrefsSaveReport r;
    r.state = state;
    r.bytes = text.size();
    r.failure = files_.save(text);
    r.refusal = files_.refusal();
    r.refusal_line = files_.refusal_line();
    r.backup_problem = files_.backup_problem();
    r.notice = files_.take_notice();
    r.live = files_.live();
    return r;
}

void PrefsWriter::keep_report(PrefsSaveReport report) {
    // An older report nobody took is superseded, but what it had to say once is kept.
    if (report_ && !report_->notice.empty()) {
        report.notice =
            report.notice.empty() ? report_->notice : report_->notice + "; " + report.notice;
    }
    report_ = std::move(report);
}

}  // namespace engine
