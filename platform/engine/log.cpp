/*
 * Sends each message to stderr if its level is high enough, to an optional file, and then to the
 * registered sinks. `LogCapture` is built on the same sink list: it adds a sink on construction,
 * gathers entries that can be searched by fragment, and removes the sink when it ends.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Log& Log::get() {
    static Log instance;
    return instance;
}

static const char* level_prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

void Log::write(LogLevel level, std::string_view text) {
    if (to_stderr_ && level >= stderr_level_) {
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", level_prefix(level), static_cast<int>(text.size()),
                     text.data());
    }
    if (file_) {
        std::fprintf(file_, "%s%.*s\n", level_prefix(level), static_cast<int>(text.size()),
                     text.data());
        // Flushed per line, so that what was logged survives if the process dies soon after.
        std::fflush(file_);
    }
    if (sinks_.empty()) return;
    const LogEntry entry{level, std::string(text)};
    // A sink may remove itself while it runs; iterate over a copy of the ids.
    const auto snapshot = sinks_;
    // A sink removed by an earlier one during this loop still receives this entry, since the copy
    // holds it.
    for (const auto& s : snapshot) s.sink(entry);
}

int Log::add_sink(Sink sink) {
    const int id = next_id_++;
    sinks_.push_back({id, std::move(sink)});
    return id;
}

void Log::remove_sink(int id) {
    std::erase_if(sinks_, [id](const SinkEntry& s) { return s.id == id; });
}

bool Log::set_file(const std::string& path) {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    // An empty path just closes the current file and counts as success.
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

LogCapture::LogCapture(bool keep_stderr) : previous_stderr_(Log::get().stderr_enabled()) {
    if (!keep_stderr) Log::get().set_stderr(false);
    sink_id_ = Log::get().add_sink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
    Log::get().remove_sink(sink_id_);
    // Restores the setting found at construction, so nested captures must end in reverse order.
    Log::get().set_stderr(previous_stderr_);
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

int LogCapture::count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine
