#pragma once
// The files of one prefs store: the live file, its backup, the temporary files
// of a save and the names that damaged files are moved to. Private to the
// store.
//
// Names beside the live file "prefs.json":
//   prefs.json.bak            the previous complete state (a hard link to it)
//   prefs.json.tmp-<pid>-<n>  a save in progress
//   prefs.json.bak.tmp-<pid>-<n>  the backup link in progress
//   prefs.json.damaged-<n>, prefs.json.bak.damaged-<n>  files that failed to load
//
// Invariant: the live and backup names only ever point at complete files that
// were fsynced before they got the name, and neither is ever written in place.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/file_ops.h"
#include "engine/prefs/prefs_file_format.h"

namespace engine {

class PrefsFiles {
public:
    PrefsFiles(FileOps& ops, std::filesystem::path live);

    struct Loaded {
        PrefsValues values;
        std::string report;  // one log line about damaged or missing files; empty if none
    };
    // The live file if valid, else the backup if valid, else nothing. Damaged
    // files are moved aside; leftover temporary files are removed.
    Loaded load();

    struct SaveFailure {
        const char* step = nullptr;  // null when the save succeeded
        int error = 0;
        explicit operator bool() const { return step != nullptr; }
    };
    // Replaces the live file by `text`, keeping the previous live file as the
    // backup. On failure the live file is what it was, unless only the final
    // folder fsync failed (then the new file is in place but maybe not durable).
    SaveFailure save(std::string_view text);

private:
    struct Attempt {
        bool present = false;  // there was something under the name
        std::string text;
        PrefsDecodeResult decoded;
        std::string problem;  // why it cannot be used; empty if it is good
    };
    Attempt read(const std::filesystem::path& file);
    std::string move_aside(const std::filesystem::path& file, std::set<std::string>& names);
    void remove_leftover_temps(std::set<std::string>& names);

    // Creates a new uniquely named file `prefix`<n>, writes, fsyncs and closes it.
    SaveFailure write_new_file(const std::string& prefix, std::string_view text,
                               std::filesystem::path& file);
    SaveFailure back_up_live();
    int open_unique(const std::string& prefix, std::filesystem::path& file, FileHandle& handle);
    int write_all(FileHandle handle, std::string_view text);

    FileOps& ops_;
    std::filesystem::path live_;
    std::filesystem::path backup_;
    std::filesystem::path dir_;
    // The live file holds a complete state that we loaded or wrote, so it may
    // become the backup; a damaged live file never replaces a good backup.
    bool live_is_good_ = false;
    std::string live_text_;        // its content, for the copy when links are unsupported
    bool backup_is_live_ = false;  // the backup names the same file as the live name
    bool folder_ready_ = false;
    unsigned temp_counter_ = 0;
};

}  // namespace engine
