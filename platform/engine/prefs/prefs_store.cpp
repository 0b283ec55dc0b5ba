#include "engine/prefs/prefs_store.h"

#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/log.h"
#include "engine/prefs/prefs_files.h"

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

}  // namespace

PrefsStore::PrefsStore() : ops_(make_posix_file_ops()) {}
PrefsStore::PrefsStore(std::unique_ptr<FileOps> ops) : ops_(std::move(ops)) {}
PrefsStore::~PrefsStore() = default;
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;

void PrefsStore::open(const std::filesystem::path& path) {
    path_ = path;
    values_.clear();
    dirty_ = false;
    failing_ = false;
    files_.reset();
    if (!ops_ || path.empty()) return;
    files_ = std::make_unique<PrefsFiles>(*ops_, path);
    PrefsFiles::Loaded loaded = files_->load();
    values_ = std::move(loaded.values);
    if (!loaded.report.empty()) log_warning(loaded.report);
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
    if (!files_) {
        dirty_ = false;
        return true;
    }
    if (const PrefsFiles::SaveFailure f = files_->save(encode_prefs_file(values_))) {
        report_failure(f.step, f.error);
        return false;
    }
    dirty_ = false;
    if (failing_) log_line("prefs: saved " + path_.string() + " again");
    failing_ = false;
    return true;
}

void PrefsStore::report_failure(const char* step, int error) {
    if (failing_) return;
    failing_ = true;
    log_error("prefs: could not save " + path_.string() + " (" + step +
              " failed: " + std::strerror(error) +
              "); the changes stay in memory and are saved again on the next "
              "change; free disk space or make the folder writable");
}

}  // namespace engine
