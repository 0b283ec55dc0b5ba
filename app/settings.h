#pragma once
// The player's own settings of the desktop game: the window, the graphics
// quality and the controls' bindings. They live apart from the saved progress,
// in $XDG_CONFIG_HOME/busgame/settings.json (else ~/.config/busgame/), written
// by the same durable store as the progress (engine/prefs/prefs_store.h: a new
// file fsynced and renamed over the old, the old one kept as the backup), so
// the file is that store's format with these keys:
//
//   "file"                 "busgame-settings": a save named here by mistake is
//                          not taken for settings, nor written over
//   "window.width"         int, 320..16384
//   "window.height"        int, 240..16384
//   "window.fullscreen"    int, 1 = full screen on the desktop's resolution
//   "window.vsync"         int, 1 = wait for the screen's refresh
//   "graphics.quality"     "low", "medium" or "high" (desktop/render_quality.h)
//   "controls.<id>.keys"   JSON array of SDL key names, at most kMaxKeys
//   "controls.<id>.pad"    JSON array of pad input names (controls.h), at most kMaxPad
//
// <id> is a ControlAction's id ("Horn"). A key that is missing, of another type
// or out of range reads as its default, and an action without both keys as its
// default binding, so a file of an older game or edited by hand plays. A file
// that is damaged, or is no settings file of this game, gives one log line and
// the defaults, and is left as it is until the player changes a setting (then
// the store decides, as it does for a save: only its own files are replaced).
//
// Reading at start takes nothing on disk: the file, its folder and its lock are
// made only by the first change, so a run that changes nothing leaves no trace.

#include <filesystem>
#include <memory>
#include <string>

#include "app/controls.h"
#include "desktop/gl_dialect.h"
#include "desktop/render_quality.h"
#include "engine/prefs/prefs_file_format.h"

namespace engine {
class PrefsStore;
}

struct Settings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    desktop::GraphicsQuality quality = desktop::default_graphics_quality();
    Bindings bindings = default_bindings();
    bool operator==(const Settings&) const = default;
};

// $XDG_CONFIG_HOME/busgame/settings.json, else $HOME/.config/busgame/settings.json;
// an empty or relative XDG_CONFIG_HOME counts as unset.
std::filesystem::path default_settings_path();

// Copies into `stored` each setting that differs between `before` and `after`
// (what the player changed), leaving the others as they are.
void take_changes(Settings& stored, const Settings& before, const Settings& after);

// The settings a store's values hold; `problems` gets what was left out and why.
Settings settings_from_values(const engine::PrefsValues& values, std::string& problems);
engine::PrefsValues settings_values(const Settings& settings);

class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // The settings the file holds, or the defaults with one log line when it
    // cannot be used. Never throws, and creates nothing.
    Settings load();
    // Keeps `settings` in the file, on the store's writer thread.
    void save(const Settings& settings);
    // Waits for the last write.
    void finish();

    const std::filesystem::path& path() const { return path_; }

private:
    bool names_a_foreign_save() const;

    std::filesystem::path path_;
    bool refused_ = false;
    std::unique_ptr<engine::PrefsStore> store_;  // opened by the first save
};

// A run's settings file and what it holds. What the player changes goes in, one
// setting at a time (take_changes), so a setting the command line gave for the
// run stays the run's.
class PlayerSettings {
public:
    explicit PlayerSettings(std::filesystem::path path)
        : file_(std::move(path)), stored_(file_.load()) {}
    const Settings& stored() const { return stored_; }
    void keep_changes(const Settings& before, const Settings& after) {
        take_changes(stored_, before, after);
        file_.save(stored_);
    }

private:
    SettingsFile file_;
    Settings stored_;
};
