#include "engine/prefs/prefs_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// A fault-injecting or unlucky file system could report EINTR forever.
constexpr int kMaxInterruptions = 1000;
constexpr int kMaxNameTries = 100;
constexpr std::string_view kMovedFileHint =
    " (moved files are only kept for inspection and may be deleted)";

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
    return err == EPERM || err == EOPNOTSUPP || err == ENOTSUP || err == EXDEV || err == EMLINK ||
           err == ENOSYS;
}

std::string with_suffix(const std::filesystem::path& p, std::string_view suffix) {
    return p.filename().string() + std::string(suffix);
}

}  // namespace

PrefsFiles::PrefsFiles(FileOps& ops, std::filesystem::path live)
    : ops_(ops),
      live_(std::move(live)),
      backup_(live_.string() + ".bak"),
      dir_(live_.parent_path().empty() ? std::filesystem::path(".") : live_.parent_path()) {}

// ---- loading ----

PrefsFiles::Attempt PrefsFiles::read(const std::filesystem::path& file) {
    Attempt a;
    const int err = ops_.read_file(file, a.text);
    if (err == ENOENT) return a;
    a.present = true;
    if (err != 0) {
        a.problem = std::string("cannot be read: ") + std::strerror(err);
        return a;
    }
    a.decoded = decode_prefs_file(a.text);
    a.problem = a.decoded.error;
    return a;
}

std::string PrefsFiles::move_aside(const std::filesystem::path& file,
                                   std::set<std::string>& names) {
    const std::string prefix = with_suffix(file, ".damaged-");
    int n = 1;
    while (names.count(prefix + std::to_string(n))) ++n;
    const std::string name = prefix + std::to_string(n);
    const std::filesystem::path target = dir_ / name;
    const int err = retry_interrupted([&] { return ops_.rename(file, target); });
    if (err != 0) return std::string("could not move it aside (") + std::strerror(err) + ")";
    names.insert(name);
    return "moved it to " + target.string();
}

void PrefsFiles::remove_leftover_temps(std::set<std::string>& names) {
    const std::string live_temp = with_suffix(live_, ".tmp-");
    const std::string backup_temp = with_suffix(backup_, ".tmp-");
    for (auto it = names.begin(); it != names.end();) {
        if (it->starts_with(live_temp) || it->starts_with(backup_temp)) {
            ops_.remove(dir_ / *it);
            it = names.erase(it);
        } else {
            ++it;
        }
    }
}

PrefsFiles::Loaded PrefsFiles::load() {
    live_is_good_ = false;
    backup_is_live_ = false;
    live_text_.clear();
    std::vector<std::string> listing;
    ops_.list_dir(dir_, listing);
    std::set<std::string> names(listing.begin(), listing.end());
    remove_leftover_temps(names);

    Attempt live = read(live_);
    if (live.present && live.problem.empty()) {
        live_is_good_ = true;
        live_text_ = std::move(live.text);
        return {std::move(live.decoded.values), {}};
    }
    std::string report = "prefs: " + live_.string();
    report += live.present ? " is damaged (" + live.problem + "), " + move_aside(live_, names)
                           : " is missing";

    Attempt backup = read(backup_);
    if (backup.present && backup.problem.empty()) {
        report += "; using the backup " + backup_.string() + " instead";
        if (live.present) report += kMovedFileHint;
        return {std::move(backup.decoded.values), std::move(report)};
    }
    if (!live.present && !backup.present) return {};  // first run: nothing to say
    if (backup.present) {
        report += "; the backup " + backup_.string() + " is damaged too (" + backup.problem +
                  "), " + move_aside(backup_, names);
    } else {
        report += "; there is no backup";
    }
    report += "; starting with empty preferences";
    report += kMovedFileHint;
    return {{}, std::move(report)};
}

// ---- saving ----

int PrefsFiles::open_unique(const std::string& prefix, std::filesystem::path& file,
                            FileHandle& handle) {
    int err = EEXIST;
    for (int i = 0; i < kMaxNameTries && err == EEXIST; ++i) {
        file = dir_ / (prefix + std::to_string(temp_counter_++));
        err = retry_interrupted([&] { return ops_.open_for_write(file, handle); });
    }
    return err;
}

int PrefsFiles::write_all(FileHandle handle, std::string_view text) {
    int interruptions = 0;
    while (!text.empty()) {
        std::size_t written = 0;
        const int err = ops_.write(handle, text.data(), text.size(), written);
        if (err == EINTR && ++interruptions < kMaxInterruptions) continue;
        if (err != 0) return err;
        if (written == 0) return EIO;  // no progress and no reason: do not spin
        text.remove_prefix(std::min(written, text.size()));
    }
    return 0;
}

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
    if (!step && close_err != 0 && close_err != EINTR) {
        step = "close";
        err = close_err;
    }
    if (step) ops_.remove(file);
    return {step, err};
}

PrefsFiles::SaveFailure PrefsFiles::back_up_live() {
    // A save that failed after its backup step left the backup naming the live
    // file already; linking again would leave a stray name, because rename()
    // between two names of one file does nothing.
    if (backup_is_live_) return {};
    const std::string prefix = with_suffix(backup_, ".tmp-") + std::to_string(::getpid()) + "-";
    std::filesystem::path temp;
    int err = EEXIST;
    for (int i = 0; i < kMaxNameTries && err == EEXIST; ++i) {
        temp = dir_ / (prefix + std::to_string(temp_counter_++));
        err = retry_interrupted([&] { return ops_.link(live_, temp); });
    }
    if (err == ENOENT) {  // the live file is gone (folder removed): nothing to keep
        live_is_good_ = false;
        return {};
    }
    if (links_unsupported(err)) {
        if (const SaveFailure f = write_new_file(prefix, live_text_, temp))
            return {"back up", f.error};
        err = 0;
    }
    if (err != 0) return {"back up", err};
    err = retry_interrupted([&] { return ops_.rename(temp, backup_); });
    if (err != 0) {
        ops_.remove(temp);
        return {"back up", err};
    }
    backup_is_live_ = true;
    return {};
}

PrefsFiles::SaveFailure PrefsFiles::save(std::string_view text) {
    if (!folder_ready_) {
        if (const int err = ops_.create_directories(dir_)) return {"create the folder", err};
        folder_ready_ = true;
    }
    const std::string prefix = with_suffix(live_, ".tmp-") + std::to_string(::getpid()) + "-";
    std::filesystem::path temp;
    if (const SaveFailure f = write_new_file(prefix, text, temp)) return f;

    if (live_is_good_) {
        if (const SaveFailure f = back_up_live()) {
            ops_.remove(temp);
            return f;
        }
    }
    int err = retry_interrupted([&] { return ops_.rename(temp, live_); });
    if (err != 0) {
        ops_.remove(temp);
        return {"replace the live file", err};
    }
    live_is_good_ = true;
    backup_is_live_ = false;
    live_text_.assign(text);
    err = retry_interrupted([&] { return ops_.fsync_dir(dir_); });
    if (err != 0) return {"fsync the folder", err};
    return {};
}

}  // namespace engine
