/*
 * Keeps one prefs file on disk beside a backup, a lock and short-lived temporary files, and
 * decides when the game may write there. load() settles which file is meant, judges it, takes the
 * lock, reads it again and falls back to the backup when the live file is damaged or missing.
 * save() writes the new text to a temporary file, turns the old live file into the backup and
 * renames the temporary over the live name. refuse() links the two: once it has set refusal_,
 * save() returns before touching the disk. What load() learns about the live and backup files is
 * remembered, so that a save can tell whether they were swapped since; load() therefore comes
 * first.
 */
#include "engine/prefs/prefs_files.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/printable.h"

namespace engine {
namespace {

// A fault-injecting or unlucky file system could report EINTR forever.
constexpr int kMaxInterruptions = 1000;
// Bounds the loops that look for a free name. When the last try still finds the name taken, EEXIST
// goes to the caller as an ordinary error.
constexpr int kMaxNameTries = 100;
constexpr std::string_view kMovedFileHint =
    " (moved files are only kept for inspection and may be deleted)";
constexpr std::string_view kNotSaving =
    "; it is left as it is and this run's progress will not be saved";

// `op` returns an errno value, with 0 for success, and is run again while that value is EINTR.
// After the last allowed try EINTR itself is returned, so callers treat it like any other failure.
template <class Op>
int retry_interrupted(Op op) {
    int err = 0;
    for (int i = 0; i < kMaxInterruptions; ++i) {
        err = op();
        if (err != EINTR) return err;
    }
    return err;
}

// Errors of link() that mean "this file system has no hard links", not "the
// disk is in trouble".
bool links_unsupported(int err) {
    // A true answer makes back_up_live() write a copy instead of a link. EMLINK is about one file
    // that has reached its link limit, but a copy gets past that as well.
    return err == EPERM || err == EOPNOTSUPP || err == ENOTSUP || err == EXDEV || err == EMLINK ||
           err == ENOSYS;
}

// Drops the folder: "/saves/p.json" with ".tmp-" gives "p.json.tmp-". The bare name can be
// compared with the names of a folder listing; callers put dir_ in front when they need a path.
std::string with_suffix(const std::filesystem::path& p, std::string_view suffix) {
    return p.filename().string() + std::string(suffix);
}

// How a player gets a file the game may not read back.
std::string read_advice(int err, const std::filesystem::path& file) {
    // An `err` of 0 is allowed and gives the general advice at the end; it is used when the file
    // was judged unsuitable without any system error.
    if (err == EACCES || err == EPERM)
        return "give this user read and write access to it (chown or chmod " +
               printable_path(file) + ") and start the game again";
    if (err == EIO)
        return "the disk reported an I/O error: copy the file somewhere safe, check the disk "
               "and start the game again";
    return "fix the file or choose another save path, and start the game again";
}

std::string advice_for_lock(int err) {
    if (err == EROFS) return "the file system is read-only: choose a save path on a writable one";
    if (err == EMFILE || err == ENFILE) return "too many files are open: close other programs";
    return "check the folder of the save";
}

// The holder's note goes into a log line: printable and short.
std::string printable_note(std::string_view note) {
    // Unprintable bytes are dropped before they count towards the 40, so "pid 123\n" becomes "pid
    // 123". The cast is needed because isprint() is undefined for negative char values. The result
    // may be empty, and then the message leaves the holder out.
    std::string out;
    for (const char c : note) {
        if (out.size() >= 40) break;
        if (std::isprint(static_cast<unsigned char>(c))) out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

PrefsFiles::PrefsFiles(FileOps& ops, std::filesystem::path live) : ops_(ops) {
    set_live(std::move(live));
}

PrefsFiles::~PrefsFiles() {
    // A negative lock_ means that no lock is held, which is also the case after a refused or
    // failed load.
    if (lock_ >= 0) ops_.unlock(lock_);
}

// Everything beside the save is derived from live_, so live_ is assigned first and is not changed
// anywhere else. With "saves/p.json" and pid 42 the backup is "saves/p.json.bak" and the temporary
// prefixes are "p.json.tmp-42-" and "p.json.bak.tmp-42-". It runs a second time when the live name
// turns out to be a link.
void PrefsFiles::set_live(std::filesystem::path live) {
    live_ = std::move(live);
    backup_ = live_.string() + ".bak";
    // A bare file name has an empty parent, which the calls that create, list or fsync the folder
    // could not use; "." names the same place.
    dir_ = live_.parent_path().empty() ? std::filesystem::path(".") : live_.parent_path();
    // Worked out once: a save happens every changed frame.
    const std::string pid = std::to_string(::getpid());
    // The pid keeps two processes from choosing the same temporary name; the counter added later
    // keeps the names of one process apart.
    live_temp_prefix_ = with_suffix(live_, ".tmp-") + pid + "-";
    backup_temp_prefix_ = with_suffix(backup_, ".tmp-") + pid + "-";
}

// Returns an empty string for a usable name, otherwise words that fit into a refusal. "/saves/"
// fails here because its last component is empty. The length is counted in bytes, as file systems
// do, and has to leave room for endings as long as ".bak.tmp-<pid>-<n>".
std::string PrefsFiles::name_problem(const std::filesystem::path& path) {
    if (path.empty()) return "the save path is empty";
    const std::string name = path.filename().string();
    if (name.empty() || name == "." || name == "..") return "the save path names no file";
    if (name.size() > kMaxNameBytes) {
        return "its file name is " + std::to_string(name.size()) + " bytes long; at most " +
               std::to_string(kMaxNameBytes) + " leave room for the names saved beside it";
    }
    return {};
}

// Nothing here clears refusal_ again, so a refusal lasts for the life of this object. `report` may
// already hold text, which is kept in front and joined with "; ", while refusal_line_ holds just
// this line. Empty advice is left out.
void PrefsFiles::refuse(std::string why, std::string& report, std::string_view advice) {
    refusal_ = std::move(why);
    std::string line =
        "prefs: " + printable_path(live_) + ": " + refusal_ + std::string(kNotSaving);
    if (!advice.empty()) line += "; " + std::string(advice);
    refusal_line_ = line;
    report = report.empty() ? line : report + "; " + line;
}

// ---- loading ----

PrefsFiles::Attempt PrefsFiles::read(const std::filesystem::path& file) {
    using State = Attempt::State;
    // An Attempt returned untouched stands for a missing file. The name is inspected before it is
    // read, so that a pipe or folder is not opened as a save and a huge file is not loaded into
    // memory.
    Attempt a;
    FileInfo info;
    int err = retry_interrupted([&] { return ops_.inspect(file, info); });
    if (err == 0 && info.kind == FileKind::Missing) return a;
    if (err == 0 && info.kind != FileKind::Regular) {
        a.state = State::NotAFile;
        a.info = info;
        a.problem = std::string(describe(info.kind));
        return a;
    }
    // Handled as if read_file() had reported EFBIG, so that both ways of finding an oversized file
    // end in the same branch. A file of exactly kMaxFileSize bytes is still accepted.
    if (err == 0 && info.size > kMaxFileSize) {
        err = EFBIG;
        a.info = info;
    } else if (err == 0) {
        err = retry_interrupted([&] { return ops_.read_file(file, kMaxFileSize, a.text, a.info); });
    }
    // The file can disappear between the inspection and the read; that is the same as never having
    // been there.
    if (err == ENOENT) return a;
    if (err == EFBIG) {
        // The writer never makes a file this big: it is not one of ours.
        a.state = State::Foreign;
        a.problem = "too big for a save file: " + std::to_string(a.info.size) +
                    " bytes, and a save file has at most " + std::to_string(kMaxFileSize) +
                    " bytes";
        return a;
    }
    // The name can change its kind after the inspection too, so read_file() has its own way to say
    // so.
    if (err == kNotRegularFile) {
        a.state = State::NotAFile;
        a.problem = "not a regular file";
        return a;
    }
    if (err != 0) {
        a.state = State::Unreadable;
        a.error = err;
        a.problem = std::string("cannot be read: ") + std::strerror(err);
        return a;
    }
    a.decoded = decode_prefs_file(a.text);
    a.problem = a.decoded.error;
    if (a.problem.empty()) {
        a.state = State::Good;
    } else if (a.decoded.newer_version) {
        // Tested before looks_like_prefs_file(), because a newer file names the format as well and
        // would otherwise count as damaged. Damaged files are moved aside and replaced; newer ones
        // must stay.
        a.state = State::Newer;
    } else if (looks_like_prefs_file(a.text)) {
        a.state = State::Damaged;
    } else {
        // Telling Foreign from Damaged decides who owns the file: a foreign live file leads to a
        // refusal, and a foreign backup is left where it is.
        a.state = State::Foreign;
        a.problem = "not a save file of this game (" + a.problem + ")";
    }
    return a;
}

// Returns a phrase for the log line whether or not the move worked, so the caller goes on loading
// in either case. `read_as` is the identity of the file when it was judged, and `names` holds the
// names known to be in the folder.
std::string PrefsFiles::move_aside(const std::filesystem::path& file, const FileInfo& read_as,
                                   std::set<std::string>& names) {
    if (!refusal_.empty()) return "left it in place for the game that saves there";
    // Only the very file that was judged goes: a name that now holds something
    // else stays as it is.
    FileInfo now;
    const int look = retry_interrupted([&] { return ops_.inspect(file, now); });
    if (look != 0 || !now.same_file(read_as)) return "left it in place (it changed meanwhile)";
    const std::string prefix = with_suffix(file, ".damaged-");
    int n = 1;
    int err = EEXIST;
    std::filesystem::path target;
    for (int tries = 0; tries < kMaxNameTries && err == EEXIST; ++tries, ++n) {
        while (names.count(prefix + std::to_string(n))) ++n;
        target = dir_ / (prefix + std::to_string(n));
        err = retry_interrupted([&] { return ops_.rename_no_replace(file, target); });
    }
    if (err != 0) return std::string("could not move it aside (") + std::strerror(err) + ")";
    names.insert(target.filename().string());
    return "moved it to " + printable_path(target);
}

void PrefsFiles::remove_leftover_temps(std::set<std::string>& names) {
    // The prefix stops before the pid, so temporaries left by earlier processes match too. Those
    // of a game that is still saving would match as well, which is why load() calls this after
    // take_lock().
    const std::string live_temp = with_suffix(live_, ".tmp-");
    const std::string backup_temp = with_suffix(backup_, ".tmp-");
    for (auto it = names.begin(); it != names.end();) {
        if (it->starts_with(live_temp) || it->starts_with(backup_temp)) {
            // Our own names, but only the files are ours: a folder or a pipe
            // that happens to carry such a name is not.
            FileInfo info;
            if (ops_.inspect(dir_ / *it, info) == 0 && info.kind == FileKind::Regular)
                ops_.remove(dir_ / *it);
            // The name leaves the set even if the file stays. erase() returns the next iterator,
            // so this branch must not advance it again.
            it = names.erase(it);
        } else {
            ++it;
        }
    }
}

// On true, live_ was last seen as a regular file or as missing, with a link already replaced by
// its target. On false, a refusal has been recorded and load() must stop.
bool PrefsFiles::settle_live_name(std::string& report) {
    FileInfo info;
    int err = retry_interrupted([&] { return ops_.inspect(live_, info); });
    if (err != 0) {
        refuse(std::string("it cannot be looked at (") + std::strerror(err) + ")", report,
               read_advice(err, live_));
        return false;
    }
    if (info.kind == FileKind::Symlink) {
        // A link to a save file is saved through: the file it names is the
        // live file, and the link stays as it is.
        std::filesystem::path target;
        err = retry_interrupted([&] { return ops_.resolve(live_, target); });
        if (err == 0) err = retry_interrupted([&] { return ops_.inspect(target, info); });
        // Either call can find the target missing. The link is refused rather than having its
        // target created.
        if (err == ENOENT || (err == 0 && info.kind == FileKind::Missing)) {
            refuse("it is a symbolic link to nothing", report,
                   "create the file it names or remove the link");
            return false;
        }
        if (err != 0) {
            refuse(std::string("it is a symbolic link that cannot be followed (") +
                       std::strerror(err) + ")",
                   report, "fix or remove the link");
            return false;
        }
        if (info.kind != FileKind::Regular) {
            refuse("it is a symbolic link to " + std::string(describe(info.kind)) + " (" +
                       printable_path(target) + "), not a save file",
                   report, "give the game the path of a file to save in");
            return false;
        }
        // load() checked only the name of the link. The target has its own name, and the backup
        // and temporary names will be built from that one.
        if (std::string problem = name_problem(target); !problem.empty()) {
            refuse("it links to " + printable_path(target) + ", and " + problem, report,
                   "choose another save path");
            return false;
        }
        // From here the lock, the backup and the temporaries belong beside the target. The rename
        // in save() must also land on the target: renaming over the link's own name would replace
        // the link with a file.
        set_live(target);
        return true;
    }
    if (info.kind != FileKind::Missing && info.kind != FileKind::Regular) {
        refuse("it is " + std::string(describe(info.kind)) + ", not a save file", report,
               "give the game the path of a file to save in");
        return false;
    }
    return true;
}

// True means that the file must not be replaced and the refusal is recorded. Good, Damaged and
// Missing give false, since a save may take their place.
bool PrefsFiles::refuse_foreign_live(const Attempt& live, std::string& report) {
    using State = Attempt::State;
    switch (live.state) {
        case State::Unreadable:
            refuse(std::string("it cannot be read (") + std::strerror(live.error) + ")", report,
                   read_advice(live.error, live_));
            return true;
        case State::NotAFile:
            refuse("it is not a regular file", report, read_advice(0, live_));
            return true;
        case State::Foreign:
            refuse("it is " + live.problem, report,
                   "give the game the path of its save file, or of a file that does not exist "
                   "yet");
            return true;
        case State::Newer:
            refuse("it was saved by a newer version of the game (" + live.problem + ")", report,
                   "play on with that version, or choose another save path");
            return true;
        default:
            return false;
    }
}

// Reports through members, with three outcomes: lock_ is not negative, or refusal_ is set, or
// neither when the folder could not be created. The last is not a refusal, so a later save can try
// again.
void PrefsFiles::take_lock(std::string& report) {
    if (!folder_ready_) {
        // Saves fail and say why when the folder cannot be made; the lock is
        // tried again then, and nothing is saved without it.
        if (ops_.create_directories(dir_) != 0) return;
        folder_ready_ = true;
    }
    const std::filesystem::path lock_file = lock_path();
    const std::string lock_name = "its lock " + printable_path(lock_file);
    std::string holder;
    const std::string note = "pid " + std::to_string(::getpid()) + "\n";
    const int err = retry_interrupted([&] { return ops_.lock(lock_file, note, lock_, holder); });
    if (err == 0) return;
    // The call was given lock_ to fill in, so it is reset here; other code takes a value of 0 or
    // more to mean that the lock is held.
    lock_ = -1;
    switch (err) {
        case EWOULDBLOCK:
            holder = printable_note(holder);
            refuse("another running game is saving to it" +
                       (holder.empty() ? "" : " (" + holder + ")"),
                   report,
                   "close the other game to save here; this one plays on with what was saved");
            break;
        case kNotRegularFile:
            refuse(lock_name + " is not a regular file", report, "remove what is at that name");
            break;
        case kHardLinked:
            refuse(lock_name + " is a hard link to another file, which is left as it is", report,
                   "remove that link");
            break;
        case kNotALock:
            refuse(lock_name + " holds a file that is not a lock of this game", report,
                   "move that file away");
            break;
        case EACCES:
        case EPERM:
            refuse(lock_name + " cannot be taken (" + std::strerror(err) + ")", report,
                   "it belongs to another user (a run with sudo leaves one): remove it, or give "
                   "this user access to it");
            break;
        default:
            refuse(lock_name + " cannot be taken (" + std::strerror(err) + ")", report,
                   advice_for_lock(err));
    }
}

// Run for each save that was not refused. True means that a lock is held at the present lock path;
// on false, `failure` says which step stopped the save.
bool PrefsFiles::lock_for_save(SaveFailure& failure) {
    if (lock_ >= 0) {
        const int err = retry_interrupted([&] { return ops_.lock_in_place(lock_, lock_path()); });
        if (err == 0) return true;
        // An error other than ENOENT does not show that the lock is gone. It is kept, this save
        // fails, and the next one looks again.
        if (err != ENOENT) {
            failure = {"look at the lock", err};
            return false;
        }
        // The lock file went with its folder (moved or removed): what we hold
        // guards nothing at this path, and another game may already be here.
        ops_.unlock(lock_);
        lock_ = -1;
        folder_ready_ = false;
        notice_ = "prefs: the lock " + printable_path(lock_path()) +
                  " went away during the run (its folder was moved or removed); saving there "
                  "again only under a new lock";
    }
    if (!folder_ready_) {
        if (const int err = ops_.create_directories(dir_)) {
            failure = {"create the folder", err};
            return false;
        }
        folder_ready_ = true;
    }
    // This text is dropped. The reason for a refusal stays in refusal_ and refusal_line_, while
    // the failure below carries the same EWOULDBLOCK for each cause.
    std::string report;
    take_lock(report);
    if (lock_ >= 0) return true;
    failure = {"take the lock", EWOULDBLOCK};
    return false;
}

PrefsFiles::Loaded PrefsFiles::load() {
    using State = Attempt::State;
    // Cleared first so that a load that ends early leaves no claim about a good live file; save()
    // would otherwise make a backup on the strength of an older load.
    live_is_good_ = false;
    backup_is_live_ = false;
    live_text_.clear();
    std::string report;
    if (std::string problem = name_problem(live_); !problem.empty()) {
        refuse(problem, report, "choose another save path");
        return {{}, std::move(report)};
    }
    if (!settle_live_name(report)) return {{}, std::move(report)};
    // Judged before anything is created beside it: a file that is not ours
    // gets no lock file, no backup, no temporary file next to it.
    Attempt live = read(live_);
    if (refuse_foreign_live(live, report)) return {{}, std::move(report)};
    take_lock(report);
    const bool ours = refusal_.empty();  // we may change the files
    // Typically another game holds the lock. The player still gets the saved values, but nothing
    // is remembered for saving, as save() will turn each call away.
    if (!ours && live.state == State::Good)
        return {std::move(live.decoded.values), std::move(report)};

    std::set<std::string> names;
    if (ours) {
        std::vector<std::string> listing;
        ops_.list_dir(dir_, listing);
        names.insert(listing.begin(), listing.end());
        remove_leftover_temps(names);
        // Read again under the lock: a game that ended meanwhile may have
        // saved once more.
        live = read(live_);
        if (refuse_foreign_live(live, report)) return {{}, std::move(report)};
    }
    if (live.state == State::Good) {
        live_is_good_ = true;
        // The identity lets a later save recognise this file without reading it again. The text is
        // kept for file systems where the backup has to be a copy.
        live_written_ = live.info;
        live_text_ = std::move(live.text);
        return {std::move(live.decoded.values), std::move(report)};
    }

    // Good has returned and the kinds that refuse_foreign_live() rejects have too, so only Damaged
    // and Missing are left.
    const bool live_present = live.state == State::Damaged;
    std::string line = "prefs: " + printable_path(live_);
    line += live_present
                ? " is damaged (" + live.problem + "), " + move_aside(live_, live.info, names)
                : " is missing";
    // Puts the line after a refusal that may already be in `report`. It moves `report` out, so it
    // can be used just once, in a return.
    const auto finish = [&](std::string text) {
        report = report.empty() ? std::move(text) : report + "; " + text;
        return std::move(report);
    };

    Attempt backup = read(backup_);
    if (backup.state == State::Newer) {
        refuse("its backup " + printable_path(backup_) +
                   " was saved by a newer version of the game (" + backup.problem + ")",
               report, "play on with that version, or choose another save path");
        return {{}, finish(std::move(line))};
    }
    // Remembered so that the first backup step of a save need not read this file again, provided
    // that the same file is still there.
    backup_judged_ = backup.info;
    backup_judged_ours_ = backup.state == State::Good || backup.state == State::Damaged;
    // live_is_good_ stays false on this path. The next save therefore skips the backup step, and
    // the good backup survives until a good live file has been written.
    if (backup.state == State::Good) {
        line += "; using the backup " + printable_path(backup_) + " instead";
        if (live_present && ours) line += kMovedFileHint;
        return {std::move(backup.decoded.values), finish(std::move(line))};
    }
    if (!live_present && backup.state == State::Missing)
        return {{}, std::move(report)};  // first run
    switch (backup.state) {
        case State::Damaged:
            line += "; the backup " + printable_path(backup_) + " is damaged too (" +
                    backup.problem + "), " + move_aside(backup_, backup.info, names);
            break;
        case State::Unreadable:
            line += "; the backup " + printable_path(backup_) + " " + backup.problem +
                    " and is left as it is";
            break;
        case State::Foreign:
            line += "; the backup name " + printable_path(backup_) + " holds a file that is " +
                    backup.problem + ", which is left alone";
            break;
        case State::NotAFile:
            line += "; the backup name " + printable_path(backup_) + " holds " + backup.problem +
                    ", which is left alone";
            break;
        default:
            line += "; there is no backup";
    }
    line += "; starting with empty preferences";
    // Added only where a damaged file was found and this run was allowed to move it.
    if (ours && (live_present || backup.state == State::Damaged)) line += kMovedFileHint;
    return {{}, finish(std::move(line))};
}

// ---- saving ----

int PrefsFiles::open_unique(const std::string& prefix, std::filesystem::path& file,
                            FileHandle& handle) {
    // The counter advances on failed tries too and is shared with back_up_live(). If it stands at
    // 7 and that name is taken, 8 is tried, and the next call starts at 9. `file` ends as the last
    // name tried.
    int err = EEXIST;
    for (int i = 0; i < kMaxNameTries && err == EEXIST; ++i) {
        file = dir_ / (prefix + std::to_string(temp_counter_++));
        err = retry_interrupted([&] { return ops_.open_for_write(file, handle); });
    }
    return err;
}

int PrefsFiles::write_all(FileHandle handle, std::string_view text) {
    int interruptions = 0;
    // A write may take only part of the text: of 100 bytes it may accept 60, and the loop then
    // offers the other 40. Interruptions are counted over the whole text, not per call.
    while (!text.empty()) {
        std::size_t written = 0;
        const int err = ops_.write(handle, text.data(), text.size(), written);
        if (err == EINTR && ++interruptions < kMaxInterruptions) continue;
        if (err != 0) return err;
        if (written == 0) return EIO;  // no progress and no reason: do not spin
        // remove_prefix() is undefined beyond the end of the view, so the reported count is
        // capped.
        text.remove_prefix(std::min(written, text.size()));
    }
    return 0;
}

// A null step in the result means success: `file` then names a complete, fsynced and closed file,
// ready to be renamed. Without the fsync, a power cut after the rename could leave the final name
// on missing or partial data.
PrefsFiles::SaveFailure PrefsFiles::write_new_file(const std::string& prefix, std::string_view text,
                                                   std::filesystem::path& file) {
    FileHandle handle = -1;
    int err = open_unique(prefix, file, handle);
    if (err != 0) {
        if (err == ENOENT) folder_ready_ = false;  // the folder went away: make it again next time
        return {"create the temporary file", err};
    }
    const char* step = nullptr;
    if ((err = write_all(handle, text)) != 0) {
        step = "write";
    } else if ((err = retry_interrupted([&] { return ops_.fsync(handle); })) != 0) {
        step = "fsync";
    }
    // close() releases the handle even when it fails; EINTR leaves it closed
    // too, and the data was already fsynced by then.
    const int close_err = ops_.close(handle);
    // A close error counts only when nothing failed before it, so the first cause is the one
    // reported.
    if (!step && close_err != 0 && close_err != EINTR) {
        step = "close";
        err = close_err;
    }
    if (step) ops_.remove(file);
    return {step, err};
}

// Returns nothing, because a failed backup does not stop the save; most failures are told through
// backup_problem_. The live file gets a second, temporary name that is then renamed over the
// backup, so the old backup stays in place until the new one takes over.
void PrefsFiles::back_up_live(const FileInfo& live) {
    // A save that failed after its backup step left the backup naming the live
    // file already; linking again would leave a stray name, because rename()
    // between two names of one file does nothing.
    if (backup_is_live_) return;
    FileInfo there;
    int err = retry_interrupted([&] { return ops_.inspect(backup_, there); });
    if (err == 0 && there.kind == FileKind::Regular && there.same_file(live)) {
        backup_is_live_ = true;  // linked by hand, say
        return;
    }
    if (err != 0) {
        backup_problem_ = "the backup " + printable_path(backup_) + " cannot be looked at (" +
                          std::strerror(err) + ")";
        return;
    }
    if (there.kind != FileKind::Missing && there.kind != FileKind::Regular) {
        backup_problem_ = "the backup name " + printable_path(backup_) + " holds " +
                          std::string(describe(there.kind)) + ", which is left alone";
        return;
    }
    if (there.kind == FileKind::Regular && !backup_is_ours(there)) return;
    const std::string& prefix = backup_temp_prefix_;
    std::filesystem::path temp;
    err = EEXIST;
    for (int i = 0; i < kMaxNameTries && err == EEXIST; ++i) {
        temp = dir_ / (prefix + std::to_string(temp_counter_++));
        err = retry_interrupted([&] { return ops_.link(live_, temp); });
    }
    if (err == ENOENT) {  // the live file is gone (folder removed): nothing to keep
        live_is_good_ = false;
        return;
    }
    const bool copied = links_unsupported(err);
    if (copied) {
        // The copy is written from the text held in memory and goes through the same write and
        // fsync steps as a save.
        const SaveFailure f = write_new_file(prefix, live_text_, temp);
        err = f ? f.error : 0;
        if (f) {
            backup_problem_ =
                "could not copy it to " + printable_path(backup_) + " (" + std::strerror(err) + ")";
            return;
        }
    }
    if (err != 0) {
        backup_problem_ =
            "could not link it to " + printable_path(backup_) + " (" + std::strerror(err) + ")";
        return;
    }
    err = retry_interrupted([&] { return ops_.rename(temp, backup_); });
    if (err != 0) {
        ops_.remove(temp);
        backup_problem_ = "could not rename the backup to " + printable_path(backup_) + " (" +
                          std::strerror(err) + ")";
        return;
    }
    backup_is_live_ = true;
    // The backup is ours now: a second name of the live file, or our copy.
    backup_judged_ = live;
    // A link shares the identity of the live file, but a copy is a file of its own and has to be
    // inspected to be recognised next time.
    if (copied && retry_interrupted([&] { return ops_.inspect(backup_, backup_judged_); }) != 0)
        backup_judged_ = {};
    backup_judged_ours_ = true;
}

bool PrefsFiles::backup_is_ours(const FileInfo& there) {
    using State = Attempt::State;
    // The earlier verdict holds as long as the same file is there; only a different one is read
    // and judged again. Good and Damaged count as ours, so a damaged backup may be replaced.
    if (!there.same_file(backup_judged_)) {
        const Attempt a = read(backup_);
        backup_judged_ = there;
        backup_judged_ours_ = a.state == State::Good || a.state == State::Damaged;
        backup_foreign_problem_ = a.state == State::Newer ? "a save of a newer version of the game"
                                  : a.state == State::Unreadable ? "a file that " + a.problem
                                                                 : "a file that is " + a.problem;
    }
    if (!backup_judged_ours_) {
        backup_problem_ = "the backup name " + printable_path(backup_) + " holds " +
                          backup_foreign_problem_ + ", which is left alone";
    }
    return backup_judged_ours_;
}

// Returns 0 when the file may be replaced, otherwise an error, so a nonzero result means "not
// ours".
int PrefsFiles::live_is_ours(const FileInfo& there) {
    using State = Attempt::State;
    if (there.same_file(live_written_)) return 0;
    // Put there by someone else while the game ran (a save copied back, say):
    // replaced only if it is a save of this game.
    Attempt a = read(live_);
    if (a.state == State::Good || a.state == State::Damaged || a.state == State::Missing) {
        live_written_ = a.info;
        return 0;
    }
    // Unlike in load(), this is no refusal: a passing read error costs one save, not the rest of
    // the run.
    if (a.state == State::Unreadable) return a.error;  // tried again with the next save
    std::string report;
    refuse_foreign_live(a, report);
    return kNotRegularFile;
}

PrefsFiles::SaveFailure PrefsFiles::save(std::string_view text) {
    // Describes the backup step of the current save only, so an old problem must not linger.
    backup_problem_.clear();
    if (!refusal_.empty()) return {"save", kNotRegularFile};
    // The next start would refuse a bigger file, and the files as they are
    // still load.
    if (text.size() > kMaxFileSize) return {kTooBigStep, EFBIG};
    SaveFailure unlocked;
    if (!lock_for_save(unlocked)) return unlocked;
    std::filesystem::path temp;
    // The new text is complete on disk before the live or backup name is touched, so a full disk
    // costs only this save.
    if (const SaveFailure f = write_new_file(live_temp_prefix_, text, temp)) return f;
    FileInfo written;
    // Looked at before the rename because a rename keeps the file's identity: what is noted here
    // will describe the live file afterwards.
    if (const int err = retry_interrupted([&] { return ops_.inspect(temp, written); })) {
        ops_.remove(temp);
        return {"look at the temporary file", err};
    }

    // Only nothing or a regular file at the live name is replaced.
    FileInfo there;
    int err = retry_interrupted([&] { return ops_.inspect(live_, there); });
    // Checked again at each save, as the name may have changed since load(). A rename would
    // silently replace a symbolic link.
    if (err == 0 && there.kind != FileKind::Missing && there.kind != FileKind::Regular) {
        ops_.remove(temp);
        std::string report;
        refuse("it became " + std::string(describe(there.kind)) + ", not a save file", report, {});
        return {"replace the live file", kNotRegularFile};
    }
    if (err != 0) {
        ops_.remove(temp);
        return {"look at the live file", err};
    }
    if (there.kind == FileKind::Regular) {
        if (const int not_ours = live_is_ours(there)) {
            ops_.remove(temp);
            return {not_ours == kNotRegularFile ? "replace the live file" : "read the live file",
                    not_ours};
        }
    }
    // Must come before the rename, while the live name still has the old file. With A live and B
    // new, both names hold A after this step, and after the rename live is B and the backup A. A
    // live file not known to be good is skipped, so it cannot push out a better backup.
    if (live_is_good_ && there.kind == FileKind::Regular) back_up_live(there);
    err = retry_interrupted([&] { return ops_.rename(temp, live_); });
    if (err != 0) {
        ops_.remove(temp);
        return {"replace the live file", err};
    }
    // Set as soon as the rename has worked, before the folder is fsynced: even if that fails,
    // these members must match what is now on disk.
    live_is_good_ = true;
    backup_is_live_ = false;
    live_written_ = written;
    live_text_.assign(text);
    // The rename is an entry in the folder, and it may not survive a power cut until the folder
    // itself is synced. A failure is reported although the new file is already in place.
    err = retry_interrupted([&] { return ops_.fsync_dir(dir_); });
    if (err != 0) return {"fsync the folder", err};
    return {};
}

}  // namespace engine
