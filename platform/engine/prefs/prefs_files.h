#pragma once
// The files of one prefs store: the live file, its backup, the temporary files
// of a save, the names that damaged files are moved to and the lock. Private
// to the store.
//
// Names beside the live file "prefs.json":
//   prefs.json.bak            the previous complete state (a hard link to it)
//   prefs.json.tmp-<pid>-<n>  a save in progress
//   prefs.json.bak.tmp-<pid>-<n>  the backup link in progress
//   prefs.json.damaged-<n>, prefs.json.bak.damaged-<n>  files that failed to load
//   prefs.json.lock           held by the one running game that saves here
//
// Invariants:
// - The live and backup names only ever point at complete files that were
//   fsynced before they got the name, and neither is ever written in place.
// - Only a regular file (or nothing) at a name is read, replaced or moved
//   aside. Anything else there (a folder, a device, a pipe, a socket, a link
//   to one of them) is left alone, and a store whose live name holds one does
//   not save at all. The same goes for a live file that cannot be read: it may
//   be a good file of another user, so it is neither replaced nor moved.
// - Only a file this game recognises as one of its saves (looks_like_prefs_file:
//   its opening or its format marker, also when cut short) is ever moved aside
//   or replaced. Any other file at the live name (a configuration file named by
//   mistake, or linked to) is refused and left as it is, and so is a save of a
//   newer format version: a downgrade never loses the newer game's progress.
//   At the backup name such a file is left alone and the save goes on without
//   a new backup.
// - The writer never writes a file bigger than the reader reads
//   (kMaxFileSize): such a save is refused, and the files stay as they were.
// - A store that does not hold the lock changes nothing on disk. It takes the
//   lock only after judging the live file ours (or missing), so a refused path
//   gets nothing created beside it, and saves only while the lock file it holds
//   is still at its name: a folder moved away during the run is made again
//   only under a new lock.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/prefs/file_ops.h"
#include "engine/prefs/prefs_file_format.h"

namespace engine {

class PrefsFiles {
public:
    // A save file far bigger than any real one is refused by its size alone.
    static constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;
    // Room left in a file name (255 bytes) for the longest name beside it,
    // "<name>.bak.tmp-<pid>-<n>".
    static constexpr std::size_t kMaxNameBytes = 255 - 30;

    PrefsFiles(FileOps& ops, std::filesystem::path live);
    ~PrefsFiles();
    PrefsFiles(const PrefsFiles&) = delete;
    PrefsFiles& operator=(const PrefsFiles&) = delete;

    // What is wrong with `path` as a save path by its text alone; empty if nothing.
    static std::string name_problem(const std::filesystem::path& path);

    struct Loaded {
        PrefsValues values;
        std::string report;  // one log line about the files; empty if there is nothing to say
    };
    // The live file if valid, else the backup if valid, else nothing. Damaged
    // files are moved aside; leftover temporary files are removed.
    Loaded load();

    // Why this store does not save at all, in a few words ("it is a folder,
    // not a save file"); empty when it saves.
    const std::string& refusal() const { return refusal_; }
    // The log line that said so, with what to do about it.
    const std::string& refusal_line() const { return refusal_line_; }
    // The live file as saved to: a symbolic link to a file is followed.
    const std::filesystem::path& live() const { return live_; }

    struct SaveFailure {
        const char* step = nullptr;  // null when the save succeeded
        int error = 0;
        explicit operator bool() const { return step != nullptr; }
    };
    // Replaces the live file by `text`, keeping the previous live file as the
    // backup where it can. On failure the live file is what it was, unless only
    // the final folder fsync failed (then the new file is in place but maybe not
    // durable).
    SaveFailure save(std::string_view text);
    // The step of a save refused for its size.
    static constexpr const char* kTooBigStep = "keep the save under its size limit";
    // Why the last save could not keep a backup; empty when it did (or had
    // nothing to keep).
    const std::string& backup_problem() const { return backup_problem_; }
    // A line to log once about what the last save found (its lock gone with
    // the folder); empty when there is nothing new to say. Taking it clears it.
    std::string take_notice() { return std::exchange(notice_, {}); }

private:
    struct Attempt {
        // Damaged: one of our saves, broken (moved aside). Foreign: a file that
        // is no save of this game, or too big to be one. Newer: a save of a
        // later format version. Both of these are left alone.
        enum class State {
            Missing,
            Good,
            Damaged,
            Foreign,
            Newer,
            Unreadable,
            NotAFile
        } state = State::Missing;
        std::string text;
        FileInfo info;
        PrefsDecodeResult decoded;
        int error = 0;        // Unreadable: why
        std::string problem;  // why it cannot be used; empty if it is good
    };
    Attempt read(const std::filesystem::path& file);
    std::string move_aside(const std::filesystem::path& file, const FileInfo& read_as,
                           std::set<std::string>& names);
    void remove_leftover_temps(std::set<std::string>& names);
    // False (and refusal_ set) when the live name is not a file to save to.
    bool settle_live_name(std::string& report);
    // Refuses the store (true) when the live file is not ours to replace.
    bool refuse_foreign_live(const Attempt& live, std::string& report);
    void take_lock(std::string& report);
    // False (with refusal_ set, or with `failure` to retry) when saving now
    // would not be under our lock.
    bool lock_for_save(SaveFailure& failure);
    // A regular file at the backup name that is not known to be ours is read
    // once and judged; false when it must be left alone.
    bool backup_is_ours(const FileInfo& there);
    // 0 when the file at the live name may be replaced: the one we wrote
    // last, or another save of this game. kNotRegularFile (with refusal_ set)
    // when it is not ours; an errno when it could not be read this time.
    int live_is_ours(const FileInfo& there);
    void refuse(std::string why, std::string& report, std::string_view advice);

    // Creates a new uniquely named file `prefix`<n>, writes, fsyncs and closes it.
    SaveFailure write_new_file(const std::string& prefix, std::string_view text,
                               std::filesystem::path& file);
    void back_up_live(const FileInfo& live);
    int open_unique(const std::string& prefix, std::filesystem::path& file, FileHandle& handle);
    int write_all(FileHandle handle, std::string_view text);
    void set_live(std::filesystem::path live);
    std::filesystem::path lock_path() const { return live_.string() + ".lock"; }

    FileOps& ops_;
    std::filesystem::path live_;
    std::filesystem::path backup_;
    std::filesystem::path dir_;
    std::string live_temp_prefix_;    // "<name>.tmp-<pid>-", then the counter
    std::string backup_temp_prefix_;  // "<name>.bak.tmp-<pid>-"
    std::string refusal_;
    std::string refusal_line_;
    std::string backup_problem_;
    std::string backup_foreign_problem_;
    std::string notice_;
    FileHandle lock_ = -1;
    // The live file holds a complete state that we loaded or wrote, so it may
    // become the backup; a damaged live file never replaces a good backup.
    bool live_is_good_ = false;
    std::string live_text_;        // its content, for the copy when links are unsupported
    bool backup_is_live_ = false;  // the backup names the same file as the live name
    // The file we last loaded from or wrote to the live name, and a file at
    // the backup name that was judged: replaced only when it is ours.
    FileInfo live_written_;
    FileInfo backup_judged_;
    bool backup_judged_ours_ = false;
    bool folder_ready_ = false;
    unsigned temp_counter_ = 0;
};

}  // namespace engine
