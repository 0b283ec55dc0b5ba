#include "engine/prefs/prefs_store.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/log.h"
#include "engine/prefs/prefs_files.h"
#include "engine/printable.h"

namespace engine {
namespace {

constexpr std::string_view kFileName = "prefs.json";

std::filesystem::path env_path(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::filesystem::path(v) : std::filesystem::path();
}

std::filesystem::path user_home() {
    std::filesystem::path home = env_path("HOME");
    if (!home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return {};
}

// Floats compare by bits: -0 is not 0, and a NaN equals itself.
bool same_value(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

template <class T>
const T* find_as(const PrefsValues& values, std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

// What a player can do about a failed save, for the error it failed with.
std::string advice_for(int err, const std::filesystem::path& folder) {
    switch (err) {
        case ENOSPC:
            return "free some disk space";
        case EDQUOT:
            return "free some of this user's disk quota";
        case EROFS:
            return "the file system is read-only: choose a save path on a writable one";
        case EACCES:
        case EPERM:
            return "give this user write access to the folder " + printable_path(folder);
        case ENAMETOOLONG:
            return "choose a shorter save path";
        case ENOTDIR:
            return "part of the folder path " + printable_path(folder) + " is a file, not a folder";
        case EISDIR:
        case EEXIST:
            return "something else is in the way in the folder " + printable_path(folder);
        case EIO:
            return "the disk reported an I/O error: copy your files somewhere safe and check "
                   "the disk";
        case EMFILE:
        case ENFILE:
            return "too many files are open: close other programs";
        case ENOENT:
            return "the folder " + printable_path(folder) +
                   " went away; it is made again on the next try";
        default:
            return "check the folder " + printable_path(folder);
    }
}

}  // namespace

PrefsStore::PrefsStore() : ops_(make_posix_file_ops()) {}
PrefsStore::PrefsStore(std::unique_ptr<FileOps> ops) : ops_(std::move(ops)) {}
PrefsStore::~PrefsStore() = default;
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;

PrefsStore& PrefsStore::operator=(PrefsStore&& other) noexcept {
    // The files hold a reference to the ops (and a lock): they go first.
    files_.reset();
    ops_ = std::move(other.ops_);
    files_ = std::move(other.files_);
    path_ = std::move(other.path_);
    values_ = std::move(other.values_);
    dirty_ = other.dirty_;
    failing_ = other.failing_;
    failures_in_a_row_ = other.failures_in_a_row_;
    waits_left_ = other.waits_left_;
    last_failure_ = std::move(other.last_failure_);
    backup_failing_ = other.backup_failing_;
    return *this;
}

void PrefsStore::open(const std::filesystem::path& path) {
    path_ = path;
    values_.clear();
    dirty_ = false;
    failing_ = false;
    failures_in_a_row_ = 0;
    waits_left_ = 0;
    last_failure_.clear();
    backup_failing_ = false;
    files_.reset();
    if (!ops_) return;
    // An empty path is a mistake of the caller, not "memory only": it is refused
    // like any other unusable path, so that nobody believes a run was saved.
    files_ = std::make_unique<PrefsFiles>(*ops_, path);
    PrefsFiles::Loaded loaded = files_->load();
    values_ = std::move(loaded.values);
    if (loaded.report.empty()) return;
    if (files_->refusal().empty()) {
        log_warning(loaded.report);
    } else {
        log_error(loaded.report);
    }
}

std::string PrefsStore::path_problem(const std::filesystem::path& path) {
    if (std::string problem = PrefsFiles::name_problem(path); !problem.empty()) return problem;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return "it is a folder; name a file in it, for example " +
               printable_path(path / "prefs.json");
    }
    return {};
}

bool PrefsStore::saving() const {
    return !files_ || files_->refusal().empty();
}

std::string PrefsStore::unsaved_reason() const {
    if (!dirty_ || !files_) return {};
    if (!files_->refusal().empty()) return files_->refusal();
    return last_failure_.empty() ? "not saved yet" : last_failure_;
}

std::filesystem::path PrefsStore::default_path(std::string_view app_dir) {
    const std::filesystem::path xdg = env_path("XDG_DATA_HOME");
    if (xdg.is_absolute()) return xdg / app_dir / kFileName;
    return user_home() / ".local" / "share" / app_dir / kFileName;
}

int PrefsStore::get_int(std::string_view key, int fallback) const {
    const int* v = find_as<int>(values_, key);
    return v ? *v : fallback;
}

float PrefsStore::get_float(std::string_view key, float fallback) const {
    const float* v = find_as<float>(values_, key);
    return v ? *v : fallback;
}

std::string PrefsStore::get_string(std::string_view key, std::string_view fallback) const {
    const std::string* v = find_as<std::string>(values_, key);
    return v ? *v : std::string(fallback);
}

bool PrefsStore::has_key(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::set_int(std::string_view key, int v) {
    set_value(key, v);
}
void PrefsStore::set_float(std::string_view key, float v) {
    set_value(key, v);
}
void PrefsStore::set_string(std::string_view key, std::string_view v) {
    set_value(key, std::string(v));
}

void PrefsStore::set_value(std::string_view key, PrefsValue v) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(v));
    } else if (!same_value(it->second, v)) {
        it->second = std::move(v);
    } else {
        return;  // unchanged: no save for a frame that wrote what was there
    }
    dirty_ = true;
}

bool PrefsStore::flush() {
    if (!dirty_) return true;
    if (files_ && waits_left_ > 0) {
        --waits_left_;
        return false;
    }
    return attempt_save();
}

bool PrefsStore::save_now() {
    if (!dirty_) return true;
    waits_left_ = 0;
    return attempt_save();
}

bool PrefsStore::attempt_save() {
    if (!files_) {
        dirty_ = false;
        return true;
    }
    if (!files_->refusal().empty()) return false;  // said so at open
    const std::string text = encode_prefs_file(values_);
    const PrefsFiles::SaveFailure f = files_->save(text);
    if (std::string notice = files_->take_notice(); !notice.empty()) log_warning(notice);
    if (f) {
        if (!files_->refusal().empty()) {
            // Something took the file's place, or another game its lock.
            log_error(files_->refusal_line());
            return false;
        }
        failures_in_a_row_ = std::min(failures_in_a_row_ + 1, 10);
        waits_left_ = std::min((1 << failures_in_a_row_) - 1, kMaxRetryWait);
        last_failure_ =
            std::string_view(f.step) == PrefsFiles::kTooBigStep
                ? "the progress is " + std::to_string(text.size()) + " bytes, more than the " +
                      std::to_string(PrefsFiles::kMaxFileSize) + " bytes a save file may have"
                : std::string(f.step) + " failed: " + std::strerror(f.error);
        report_failure(f.step, f.error);
        return false;
    }
    const std::string& backup_problem = files_->backup_problem();
    if (backup_problem.empty()) {
        backup_failing_ = false;
    } else if (!backup_failing_) {
        backup_failing_ = true;
        log_warning("prefs: saved " + printable_path(files_->live()) + " without a new backup: " +
                    backup_problem + "; the older backup, if any, stays as it was");
    }
    dirty_ = false;
    failures_in_a_row_ = 0;
    waits_left_ = 0;
    last_failure_.clear();
    if (failing_) log_line("prefs: saved " + printable_path(files_->live()) + " again");
    failing_ = false;
    return true;
}

void PrefsStore::report_failure(const char* step, int error) {
    if (failing_) return;
    failing_ = true;
    if (std::string_view(step) == PrefsFiles::kTooBigStep) {
        log_error("prefs: could not save " + printable_path(files_->live()) + ": " + last_failure_ +
                  "; the file keeps the last progress that fitted, and the changes stay in "
                  "memory only; shorten the longest texts (the player name) to save again");
        return;
    }
    const std::filesystem::path& live = files_->live();
    const std::filesystem::path folder =
        live.parent_path().empty() ? std::filesystem::path(".") : live.parent_path();
    log_error("prefs: could not save " + printable_path(live) + " (" + step +
              " failed: " + std::strerror(error) +
              "); the changes stay in memory and the game tries again from time to time; " +
              advice_for(error, folder));
}

}  // namespace engine
