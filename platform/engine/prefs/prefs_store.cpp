#include "engine/prefs/prefs_store.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/log.h"
#include "engine/prefs/prefs_files.h"
#include "engine/prefs/prefs_writer.h"
#include "engine/printable.h"
#include "engine/std_compat.h"

namespace engine {
namespace {

constexpr std::string_view kFileName = "prefs.json";

std::filesystem::path env_path(const char* name) {
    // A path must not be built from a null pointer, so an unset variable becomes an empty path.
    const char* v = std::getenv(name);
    return v ? std::filesystem::path(v) : std::filesystem::path();
}

std::filesystem::path user_home() {
    std::filesystem::path home = env_path("HOME");
    if (!home.empty()) return home;
    // The strings of the passwd entry live in this buffer; the returned path copies pw_dir before
    // the buffer goes away.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with a null `found`, so both need testing.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return {};
}

// Floats compare by bits: -0 is not 0, and a NaN equals itself.
bool same_value(const PrefsValue& a, const PrefsValue& b) {
    // Without this check, std::get<float>(b) below would throw when the types differ.
    if (a.index() != b.index()) return false;
    // With plain ==, a NaN set every frame would mark the store dirty every frame, and a change
    // from 0 to -0 would be lost.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

template <class T>
const T* find_as(const PrefsValues& values, std::string_view key) {
    // get_if gives null for another type, so a float stored under a key and read by get_int()
    // yields the fallback, not a converted number.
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

PrefsStore::PrefsStore() : ops_(make_posix_file_ops()), writing_(Writing::OnWriterThread) {}
PrefsStore::PrefsStore(std::unique_ptr<FileOps> ops, Writing writing)
    : ops_(std::move(ops)), writing_(writing) {}
PrefsStore::~PrefsStore() {
    stop_writing();
}
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;

PrefsStore& PrefsStore::operator=(PrefsStore&& other) noexcept {
    // The writer uses the files, and the files hold a reference to the ops (and a
    // lock): they go first, in that order.
    stop_writing();
    files_.reset();
    ops_ = std::move(other.ops_);
    writing_ = other.writing_;
    files_ = std::move(other.files_);
    writer_ = std::move(other.writer_);
    refusal_ = std::move(other.refusal_);
    live_ = std::move(other.live_);
    handed_over_ = other.handed_over_;
    reported_ = other.reported_;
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

void PrefsStore::stop_writing() {
    if (!writer_) return;
    finish_writes();
    writer_.reset();
}

void PrefsStore::open(const std::filesystem::path& path) {
    stop_writing();
    handed_over_ = 0;
    reported_ = 0;
    refusal_.clear();
    live_.clear();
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
    refusal_ = files_->refusal();
    live_ = files_->live();
    writer_ = std::make_unique<PrefsWriter>(*files_, writing_ == Writing::OnWriterThread
                                                         ? PrefsWriter::Mode::OnThread
                                                         : PrefsWriter::Mode::OnCaller);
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
    return !files_ || refusal_.empty();
}

std::string PrefsStore::unsaved_reason() const {
    if (!dirty() || !files_) return {};
    if (!refusal_.empty()) return refusal_;
    return last_failure_.empty() ? "not saved yet" : last_failure_;
}

std::filesystem::path PrefsStore::default_path(std::string_view app_dir) {
    const std::filesystem::path xdg = env_path("XDG_DATA_HOME");
    // An empty path is not absolute, so one test covers unset, empty and relative.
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
        // Assigning the variant replaces the type too: int 1 over float 1 counts as a change.
        it->second = std::move(v);
    } else {
        return;  // unchanged: no save for a frame that wrote what was there
    }
    dirty_ = true;
}

bool PrefsStore::flush() {
    take_report();
    if (!dirty_) return true;
    if (files_ && waits_left_ > 0) {
        --waits_left_;
        return false;
    }
    return attempt_save();
}

bool PrefsStore::save_now() {
    take_report();
    if (dirty_) {
        waits_left_ = 0;
        attempt_save();
    }
    finish_writes();
    return !dirty();
}

void PrefsStore::finish_writes() {
    if (!writer_) return;
    writer_->wait_until_idle();
    take_report();
}

bool PrefsStore::attempt_save() {
    if (!files_) {
        dirty_ = false;
        return true;
    }
    if (!refusal_.empty()) return false;  // said so at open
    // Handed over, the values count as saving; a failed write marks them changed again.
    dirty_ = false;
    writer_->hand_over(++handed_over_, encode_prefs_file(values_));
    take_report();
    return !dirty_;
}

void PrefsStore::take_report() {
    if (!writer_) return;
    if (std::optional<PrefsSaveReport> report = writer_->take_report()) take_in(*report);
}

void PrefsStore::take_in(const PrefsSaveReport& r) {
    reported_ = r.state;
    refusal_ = r.refusal;
    live_ = r.live;
    if (!r.notice.empty()) log_warning(r.notice);
    if (r.failure) {
        take_in_failure(r);
        return;
    }
    if (r.backup_problem.empty()) {
        backup_failing_ = false;
    } else if (!backup_failing_) {
        backup_failing_ = true;
        log_warning("prefs: saved " + printable_path(live_) + " without a new backup: " +
                    r.backup_problem + "; the older backup, if any, stays as it was");
    }
    failures_in_a_row_ = 0;
    waits_left_ = 0;
    last_failure_.clear();
    if (failing_) log_line("prefs: saved " + printable_path(live_) + " again");
    failing_ = false;
}

void PrefsStore::take_in_failure(const PrefsSaveReport& r) {
    // The newest state handed over did not reach the disk: the values in memory
    // are unsaved again. An older one's failure leaves that to the newer write.
    if (r.state == handed_over_) dirty_ = true;
    if (!refusal_.empty()) {
        // Something took the file's place, or another game its lock.
        log_error(r.refusal_line);
        return;
    }
    const PrefsFiles::SaveFailure& f = r.failure;
    failures_in_a_row_ = std::min(failures_in_a_row_ + 1, 10);
    waits_left_ = std::min((1 << failures_in_a_row_) - 1, kMaxRetryWait);
    last_failure_ = std::string_view(f.step) == PrefsFiles::kTooBigStep
                        ? "the progress is " + std::to_string(r.bytes) + " bytes, more than the " +
                              std::to_string(PrefsFiles::kMaxFileSize) +
                              " bytes a save file may have"
                        : std::string(f.step) + " failed: " + std::strerror(f.error);
    report_failure(f.step, f.error);
}

void PrefsStore::report_failure(const char* step, int error) {
    if (failing_) return;
    failing_ = true;
    if (std::string_view(step) == PrefsFiles::kTooBigStep) {
        log_error("prefs: could not save " + printable_path(live_) + ": " + last_failure_ +
                  "; the file keeps the last progress that fitted, and the changes stay in "
                  "memory only; shorten the longest texts (the player name) to save again");
        return;
    }
    const std::filesystem::path& live = live_;
    const std::filesystem::path folder =
        live.parent_path().empty() ? std::filesystem::path(".") : live.parent_path();
    log_error("prefs: could not save " + printable_path(live) + " (" + step +
              " failed: " + std::strerror(error) +
              "); the changes stay in memory and the game tries again from time to time; " +
              advice_for(error, folder));
}

}  // namespace engine
