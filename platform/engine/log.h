#pragma once
// The debug log: one line per message, to stderr, to an optional log file, and
// to any number of capture sinks (tests read what the game wrote).
//
// The game writes fixed lines ("ok", "Game_Leevl", ...) with log_line(); engine
// code reports problems with log_warning() / log_error(), whose text always says
// what to do about them.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static Log& get();

    void write(LogLevel level, std::string_view text);

    // Returns an id for remove_sink(). Sinks run in the order they were added.
    int add_sink(Sink sink);
    void remove_sink(int id);

    // Appends to the log file `path` (created when missing); an empty path
    // closes it. Opened as the save is: only a regular file with one name, no
    // final link followed, never waiting on what is there, and not inherited by
    // programs the game starts. Anything else means no log file: false, with
    // `error` saying why.
    bool set_file(const std::string& path, std::string& error);
    void set_stderr(bool on) { to_stderr_ = on; }
    bool stderr_enabled() const { return to_stderr_; }
    // Lines below this level stay off stderr (a quiet run still shows its errors).
    void set_stderr_level(LogLevel level) { stderr_level_ = level; }

private:
    Log() = default;
    struct SinkEntry {
        int id;
        Sink sink;
    };
    std::vector<SinkEntry> sinks_;
    int next_id_ = 1;
    bool to_stderr_ = true;
    LogLevel stderr_level_ = LogLevel::Info;
    std::FILE* file_ = nullptr;
};

inline void log_line(std::string_view text) {
    Log::get().write(LogLevel::Info, text);
}
inline void log_warning(std::string_view text) {
    Log::get().write(LogLevel::Warning, text);
}
inline void log_error(std::string_view text) {
    Log::get().write(LogLevel::Error, text);
}

// Collects every entry written while it lives; for tests, and for the headless
// runner's summary. Silences stderr while it lives unless asked not to.
class LogCapture {
public:
    explicit LogCapture(bool keep_stderr = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;
    void clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sink_id_ = 0;
    bool previous_stderr_ = true;
};

}  // namespace engine
