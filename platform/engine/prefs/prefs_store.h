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
// memory by later flushes, less and less often while it keeps failing.
//
// The game's store writes on a thread of its own (prefs_writer.h): a flush
// encodes the values and hands the text over, and the disk's fsyncs never hold
// up a frame. Saves are written in the order they were handed over; a state
// handed over while an older one still waits replaces it. What a write found
// (a failure, a refusal, a missing backup) is taken in and logged by the next
// flush on the store's own thread, so the store's fields belong to that thread
// alone. finish_writes() waits for the last write: a pause, save_now() and the
// store's end do.
//
// Only a regular file (or nothing) at the save path is ever read, and only one
// of this game's own saves is replaced or moved aside (prefs_files.h). A store
// that finds anything else there (a file that is no save, a save of a newer
// version, one it may not read), a lock it cannot take, or another running
// game saving to the same file, says so in one line and keeps its values in
// memory only. A save is never bigger than kMaxFileSize, the most a start reads.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/file_ops.h"
#include "engine/prefs/prefs_file_format.h"

namespace engine {

class PrefsFiles;
class PrefsWriter;
struct PrefsSaveReport;

class PrefsStore {
public:
    // Where a flush's durable write runs. On the caller, flush() returns once
    // the state is on disk (tools and tests of the files); on the writer thread
    // it returns once the state is handed over (the game).
    enum class Writing { OnCaller, OnWriterThread };

    // Real file operations, written on the writer thread; until open() names a
    // file the store is memory only and flush() has nowhere to write (and
    // succeeds).
    PrefsStore();
    explicit PrefsStore(std::unique_ptr<FileOps> ops, Writing writing = Writing::OnCaller);
    // Waits for the last write.
    ~PrefsStore();
    PrefsStore(PrefsStore&&) noexcept;
    PrefsStore& operator=(PrefsStore&&) noexcept;

    // Replaces the values in memory by those of `path`: the live file if it is
    // valid, else its backup, else none. Damaged files are moved aside and
    // logged in one line. Never throws.
    void open(const std::filesystem::path& path);

    // What makes `path` unusable as a save path before anything is opened: an
    // empty text, no file name, a file name too long for the names saved beside
    // it, an existing folder (also through a link). Empty when none.
    static std::string path_problem(const std::filesystem::path& path);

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

    // Changed since the last save known to be on disk (a write still under
    // way counts as not yet saved).
    bool dirty() const { return dirty_ || handed_over_ != reported_; }
    // Takes in what finished writes found, then saves if changed; false if the
    // save failed or was not tried (the values stay in memory and dirty). On
    // the writer thread a save is "tried" when it is handed over, and its
    // failure is known from a later flush on. The engine calls this every
    // frame; after the n-th failure in a row the next 2^n - 1 calls (at most
    // kMaxRetryWait) do not touch the disk, so a full disk is tried every few
    // seconds, not every frame.
    bool flush();
    static constexpr int kMaxRetryWait = 1023;
    // Saves now if changed, whatever the last failures were, and waits for the
    // write: the end of a run. True when everything is on disk.
    bool save_now();
    // Waits until every state handed over is written and takes in what the
    // writes found.
    void finish_writes();

    // False when open() refused the save path (and said why): nothing is saved
    // in this run.
    bool saving() const;
    // Why the changes in memory are not on disk, in a few words for the run's
    // last line ("create the temporary file failed: No space left on device");
    // empty when there is nothing unsaved.
    std::string unsaved_reason() const;

    // The path as given to open(); a link to a file is saved through.
    const std::filesystem::path& path() const { return path_; }

private:
    void set_value(std::string_view key, PrefsValue v);
    bool attempt_save();
    void take_report();
    void take_in(const PrefsSaveReport& report);
    void take_in_failure(const PrefsSaveReport& report);
    void report_failure(const char* step, int error);
    void stop_writing();

    std::unique_ptr<FileOps> ops_;
    Writing writing_ = Writing::OnCaller;
    std::unique_ptr<PrefsFiles> files_;
    // Uses *files_, so it is made after and stopped before them. While it is
    // not idle only its thread touches *files_; the store reads its own copies.
    std::unique_ptr<PrefsWriter> writer_;
    std::string refusal_;  // files_->refusal() as last known
    std::filesystem::path live_;
    // Handover numbers: the newest state handed over, and the newest whose
    // write reported. Equal when no write is under way.
    std::uint64_t handed_over_ = 0;
    std::uint64_t reported_ = 0;
    std::filesystem::path path_;
    PrefsValues values_;
    bool dirty_ = false;
    // A failure was logged and no save has succeeded since: stay quiet, the
    // engine flushes every changed frame while the disk may stay full.
    bool failing_ = false;
    int failures_in_a_row_ = 0;
    int waits_left_ = 0;  // flushes to let pass before the next try
    std::string last_failure_;
    bool backup_failing_ = false;  // a missing backup was logged
};

}  // namespace engine
