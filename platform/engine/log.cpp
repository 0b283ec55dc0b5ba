/*
 * Sends each message to stderr, then the log file, then the sinks, all held by one process-wide
 * Log. The file comes from set_file, which accepts only a regular file with a single name.
 * LogCapture ties a sink to a lifetime: it registers on construction, gathers entries, and on
 * destruction unregisters and restores the earlier stderr setting.
 */
#include "engine/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/printable.h"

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
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", level_prefix(level), static_cast<int>(text.size()),
                     text.data());
    }
    if (file_) {
        std::fprintf(file_, "%s%.*s\n", level_prefix(level), static_cast<int>(text.size()),
                     text.data());
        // Flushed per line, so a crash does not lose what was already logged in the stream's
        // buffer.
        std::fflush(file_);
    }
    if (sinks_.empty()) return;
    const LogEntry entry{level, std::string(text)};
    // A sink may remove itself while it runs; iterate over a copy of the ids.
    const auto snapshot = sinks_;
    // A sink removed by an earlier one during this loop still gets this entry; one added meanwhile
    // starts with the next.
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

bool Log::set_file(const std::string& path, std::string& error) {
    // The old file is closed before the new path is checked, so a refused path leaves no file log
    // at all.
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (path.empty()) return true;
    const std::string shown = "the debug log " + printable_path(path);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = shown + (S_ISLNK(st.st_mode) ? " is a symbolic link, which is not followed"
                                             : " is not a regular file");
        return false;
    }
    // Checked again on what was opened: the name may change hands meanwhile.
    const int fd = ::open(
        path.c_str(),
        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    // O_NOFOLLOW makes open fail with ELOOP on a final link, and O_NONBLOCK keeps it from waiting
    // on a pipe without a reader.
    if (fd < 0) {
        error = shown + (errno == ELOOP
                             ? " is a symbolic link, which is not followed"
                             : " cannot be opened (" + std::string(std::strerror(errno)) + ")");
        return false;
    }
    std::string problem;
    if (::fstat(fd, &st) != 0) {
        problem = " cannot be looked at (" + std::string(std::strerror(errno)) + ")";
    } else if (!S_ISREG(st.st_mode)) {
        problem = " is not a regular file";
    } else if (st.st_nlink != 1) {
        // Appending would write into the other name's file as well.
        problem = " is a hard link to another file";
    }
    if (problem.empty()) file_ = ::fdopen(fd, "a");
    // A successful fdopen hands fd to the stream; in every other case it must be closed here.
    if (!file_) {
        if (problem.empty())
            problem = " cannot be opened (" + std::string(std::strerror(errno)) + ")";
        ::close(fd);
        error = shown + problem;
        return false;
    }
    return true;
}

LogCapture::LogCapture(bool keep_stderr) : previous_stderr_(Log::get().stderr_enabled()) {
    if (!keep_stderr) Log::get().set_stderr(false);
    sink_id_ = Log::get().add_sink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
    Log::get().remove_sink(sink_id_);
    Log::get().set_stderr(previous_stderr_);
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

// Counts entries, not occurrences: a single entry "ok ok" adds 1 for "ok".
int LogCapture::count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine
