/*
 * Carries the player's settings between a Settings struct and a prefs file of keys and values.
 * Loading decodes the file, checks its marker and then reads key by key over the defaults, so one
 * bad value costs only itself. Saving turns the whole struct back into values and hands them to a
 * store, which the first save() creates after checking that the path does not hold somebody else's
 * prefs. Ahead of that, take_changes() merges a run's edits into the stored copy.
 */
#include "app/settings.h"

#include <SDL_keyboard.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/log.h"
#include "engine/outside_file.h"
#include "engine/prefs/prefs_files.h"
#include "engine/prefs/prefs_store.h"
#include "engine/printable.h"

namespace {

constexpr std::string_view kMarkerKey = "file";
constexpr std::string_view kMarker = "busgame-settings";

// Null means either that the key is missing or that its value has another type, so callers treat
// both alike.
const int* int_at(const engine::PrefsValues& v, std::string_view key) {
    const auto it = v.find(key);
    return it == v.end() ? nullptr : std::get_if<int>(&it->second);
}

const std::string* string_at(const engine::PrefsValues& v, std::string_view key) {
    const auto it = v.find(key);
    return it == v.end() ? nullptr : std::get_if<std::string>(&it->second);
}

void note(std::string& problems, const std::string& what) {
    if (!problems.empty()) problems += "; ";
    problems += what;
}

// `out` comes in holding the default and is written only for a value within lo..hi, both ends
// included. A window.width of 200 is below 320, so 1280 stays and a note is added; a missing key
// or one of another type stays without a note.
void read_int(const engine::PrefsValues& v, std::string_view key, int lo, int hi, int& out,
              std::string& problems) {
    const int* n = int_at(v, key);
    if (!n) return;
    if (*n < lo || *n > hi) {
        note(problems, std::string(key) + " " + std::to_string(*n) + " is out of range");
        return;
    }
    out = *n;
}

void read_flag(const engine::PrefsValues& v, std::string_view key, bool& out) {
    if (const int* n = int_at(v, key)) out = *n != 0;
}

// The names of a JSON array of texts that `known` accepts, at most `most`;
// nothing when the text is no such array.
template <class Known>
std::optional<std::vector<std::string>> names_in(const std::string& text, std::size_t most,
                                                 Known known) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // array, so the next check rejects it too.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // The size is taken before repeats are dropped, so a list that is too long only through
    // repeats is rejected as well.
    if (!j.is_array() || j.size() > most) return std::nullopt;
    std::vector<std::string> out;
    for (const nlohmann::json& e : j) {
        // One unknown name rejects the whole list instead of shortening it. An empty array passes
        // and gives an empty list, which is how an action with nothing bound is read back.
        if (!e.is_string() || !known(e.get<std::string>())) return std::nullopt;
        if (std::find(out.begin(), out.end(), e.get<std::string>()) == out.end())
            out.push_back(e.get<std::string>());
    }
    return out;
}

bool known_key(const std::string& name) {
    // The keys the window keeps for itself, and Esc that ends a capture, are
    // never the player's to bind; Esc comes only with the defaults.
    return SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN && name != "F3" && name != "F11";
}

void read_binding(const engine::PrefsValues& v, std::size_t action, ActionBinding& out,
                  std::string& problems) {
    const std::string id(control_actions()[action].id);
    const std::string* keys = string_at(v, "controls." + id + ".keys");
    const std::string* pad = string_at(v, "controls." + id + ".pad");
    // With neither key present the default binding stays silently. With just one present, the
    // other counts as unreadable below, so keys and pad are replaced together or not at all.
    if (!keys && !pad) return;
    const auto k = keys ? names_in(*keys, kMaxKeys, known_key) : std::nullopt;
    const auto p = pad ? names_in(*pad, kMaxPad,
                                  [](const std::string& n) { return find_pad_input(n) != nullptr; })
                       : std::nullopt;
    if (!k || !p) {
        note(problems, "the bindings of " + id + " cannot be read");
        return;
    }
    out = {*k, *p};
}

std::string json_names(const std::vector<std::string>& names) {
    return nlohmann::json(names).dump();
}

std::filesystem::path home_folder() {
    // A HOME that is set but empty falls through to the password database, and the current folder
    // is the last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

bool ours(const engine::PrefsValues& values) {
    const std::string* marker = string_at(values, kMarkerKey);
    return marker && *marker == kMarker;
}

}  // namespace

std::filesystem::path default_settings_path() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path base = xdg && *xdg && std::filesystem::path(xdg).is_absolute()
                                           ? std::filesystem::path(xdg)
                                           : home_folder() / ".config";
    return base / "busgame" / "settings.json";
}

// What counts is the difference between `before` and `after`, not from `stored`. If vsync is
// stored as true but the run began with it off, both snapshots say false and the stored true
// survives.
void take_changes(Settings& stored, const Settings& before, const Settings& after) {
    // Width and height travel as a pair, so a change to either one stores both from the same
    // window size.
    if (before.width != after.width || before.height != after.height) {
        stored.width = after.width;
        stored.height = after.height;
    }
    if (before.fullscreen != after.fullscreen) stored.fullscreen = after.fullscreen;
    if (before.vsync != after.vsync) stored.vsync = after.vsync;
    if (before.quality != after.quality) stored.quality = after.quality;
    for (std::size_t i = 0; i < after.bindings.size() && i < stored.bindings.size(); ++i) {
        // A binding with no counterpart in `before` counts as changed; testing the index first
        // also keeps the comparison within bounds.
        if (i >= before.bindings.size() || !(before.bindings[i] == after.bindings[i]))
            stored.bindings[i] = after.bindings[i];
    }
}

Settings settings_from_values(const engine::PrefsValues& values, std::string& problems) {
    Settings s;
    read_int(values, "window.width", 320, 16384, s.width, problems);
    read_int(values, "window.height", 240, 16384, s.height, problems);
    read_flag(values, "window.fullscreen", s.fullscreen);
    read_flag(values, "window.vsync", s.vsync);
    if (const std::string* q = string_at(values, "graphics.quality")) {
        if (const auto level = desktop::parse_graphics_quality(*q)) {
            s.quality = *level;
        } else {
            note(problems, "graphics.quality '" + engine::printable(*q) + "' is no quality");
        }
    }
    for (std::size_t i = 0; i < s.bindings.size(); ++i)
        read_binding(values, i, s.bindings[i], problems);
    return s;
}

engine::PrefsValues settings_values(const Settings& s) {
    engine::PrefsValues v;
    // Without the marker, the next load() would refuse the file and names_a_foreign_save() would
    // report it as foreign.
    v[std::string(kMarkerKey)] = std::string(kMarker);
    v["window.width"] = s.width;
    v["window.height"] = s.height;
    // Flags are written as integers because read_flag() looks for an int and would ignore any
    // other type.
    v["window.fullscreen"] = s.fullscreen ? 1 : 0;
    v["window.vsync"] = s.vsync ? 1 : 0;
    v["graphics.quality"] = std::string(desktop::graphics_quality_name(s.quality));
    const auto& actions = control_actions();
    for (std::size_t i = 0; i < actions.size() && i < s.bindings.size(); ++i) {
        const std::string id(actions[i].id);
        v["controls." + id + ".keys"] = json_names(s.bindings[i].keys);
        v["controls." + id + ".pad"] = json_names(s.bindings[i].pad);
    }
    return v;
}

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

SettingsFile::~SettingsFile() {
    finish();
}

Settings SettingsFile::load() {
    const std::string where = "settings: " + engine::printable_path(path_) + ": ";
    std::error_code ec;
    // symlink_status does not follow a link, so a dangling link counts as present and goes on to
    // the reader instead of passing silently for a first run. The error_code form keeps a failed
    // lookup from throwing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) return {};
    std::string error;
    const auto text = engine::read_outside_file(
        path_, {"the settings file", engine::PrefsFiles::kMaxFileSize}, error);
    if (!text) {
        engine::log_warning(error + "; playing with the default settings");
        return {};
    }
    const engine::PrefsDecodeResult decoded = engine::decode_prefs_file(*text);
    if (!decoded.ok() || !ours(decoded.values)) {
        const std::string why = !decoded.ok() ? decoded.error : "it is not a settings file";
        engine::log_warning(where + why + "; playing with the default settings");
        return {};
    }
    std::string problems;
    Settings s = settings_from_values(decoded.values, problems);
    if (!problems.empty()) engine::log_warning(where + problems + "; those stay at their default");
    return s;
}

// True only for a file that decodes well and lacks the marker. A missing, unreadable or damaged
// file gives false, which lets save() go on to open the store.
bool SettingsFile::names_a_foreign_save() const {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) return false;
    std::string error;
    const auto text = engine::read_outside_file(
        path_, {"the settings file", engine::PrefsFiles::kMaxFileSize}, error);
    if (!text) return false;  // the store judges what it cannot read
    const engine::PrefsDecodeResult decoded = engine::decode_prefs_file(*text);
    return decoded.ok() && !ours(decoded.values);
}

void SettingsFile::save(const Settings& settings) {
    // Once set, refused_ holds for the life of this object, so the warning is logged once and
    // later saves return without reading the file again.
    if (refused_) return;
    if (!store_) {
        // A save of the progress named as the settings is no file of ours to
        // write over, even though the store could read it.
        if (names_a_foreign_save()) {
            engine::log_warning("settings: " + engine::printable_path(path_) +
                                ": it is not a settings file; it is left as it is and the "
                                "settings of this run are not kept");
            refused_ = true;
            return;
        }
        store_ = std::make_unique<engine::PrefsStore>(engine::make_posix_file_ops(),
                                                      engine::PrefsStore::Writing::OnWriterThread);
        store_->open(path_);
    }
    // Every setting is handed over on each save, not just the changed ones. settings_values()
    // produces only ints and strings, so these two branches cover it; a value of a new type would
    // be dropped here without a word.
    for (const auto& [key, value] : settings_values(settings)) {
        if (const int* n = std::get_if<int>(&value)) store_->set_int(key, *n);
        if (const std::string* t = std::get_if<std::string>(&value)) store_->set_string(key, *t);
    }
    store_->flush();
}

void SettingsFile::finish() {
    // store_ is still null when nothing was saved or the file was refused, and then there is
    // nothing to write. The destructor calls this too, so it must cope with that state.
    if (store_ && store_->dirty()) store_->save_now();
}
