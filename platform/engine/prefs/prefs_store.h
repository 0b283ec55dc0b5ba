#pragma once
// The durable preferences store: int, 32-bit float and string values by key,
// held in memory and saved to one file (format: prefs_file_format.h).
//
// A save never writes the live file in place: it writes a new temporary file
// beside it, fsyncs and closes it, keeps the current live file as the backup
// (a hard link, or a fsynced copy where links are unsupported), renames the
// temporary file over the live file and fsyncs the folder. A crash at any
// point leaves the old or the new state loadable. A failed save changes
// nothing in memory, is logged once per run of failures, and is retried from
// memory by the next flush().

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/file_ops.h"
#include "engine/prefs/prefs_file_format.h"

namespace engine {

class PrefsFiles;

class PrefsStore {
public:
    // Real file operations; until open() names a file the store is memory only and
    // flush() has nowhere to write (and succeeds).
    PrefsStore();
    explicit PrefsStore(std::unique_ptr<FileOps> ops);
    ~PrefsStore();
    PrefsStore(PrefsStore&&) noexcept;
    PrefsStore& operator=(PrefsStore&&) noexcept;

    // Replaces the values in memory by those of `path`: the live file if it is
    // valid, else its backup, else none. Damaged files are moved aside and
    // logged in one line. Never throws.
    void open(const std::filesystem::path& path);

    // $XDG_DATA_HOME/<app_dir>/prefs.json, else $HOME/.local/share/<app_dir>/
    // prefs.json (HOME from the user database when unset); an empty or relative
    // XDG_DATA_HOME counts as unset.
    static std::filesystem::path default_path(std::string_view app_dir);

    // A missing key, or a key holding another type, reads as the fallback.
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = {}) const;
    bool has_key(std::string_view key) const;

    // A key holds one value of one type; setting it again replaces both.
    void set_int(std::string_view key, int v);
    void set_float(std::string_view key, float v);
    void set_string(std::string_view key, std::string_view v);

    // Changed since the last successful save.
    bool dirty() const { return dirty_; }
    // Saves now if dirty; false if the save failed (the values stay in memory
    // and dirty, and the next flush tries again with a new temporary file).
    bool flush();

    const std::filesystem::path& path() const { return path_; }

private:
    void set_value(std::string_view key, PrefsValue v);
    void report_failure(const char* step, int error);

    std::unique_ptr<FileOps> ops_;
    std::unique_ptr<PrefsFiles> files_;
    std::filesystem::path path_;
    PrefsValues values_;
    bool dirty_ = false;
    // A failure was logged and no save has succeeded since: stay quiet, the
    // engine flushes every changed frame while the disk may stay full.
    bool failing_ = false;
};

}  // namespace engine
