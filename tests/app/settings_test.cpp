#include "app/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "engine/prefs/prefs_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A settings file as the store writes it, with `values` over the defaults' keys.
std::string settings_text(const engine::PrefsValues& extra) {
    engine::PrefsValues v = settings_values({});
    for (const auto& [key, value] : extra) v[key] = value;
    return engine::encode_prefs_file(v);
}

Settings changed_settings() {
    Settings s;
    s.width = 1600;
    s.height = 900;
    s.fullscreen = true;
    s.vsync = false;
    s.quality = desktop::GraphicsQuality::Low;
    s.bindings[*find_action("Horn")] = {{"J", "K"}, {"Y"}};
    s.bindings[*find_action("Camera")] = {{}, {"A"}};
    return s;
}

TEST(Settings, WhatIsSavedIsReadBackByTheNextRun) {
    test_support::TempDir dir;
    const fs::path file = dir.path() / "busgame" / "settings.json";
    {
        SettingsFile first(file);
        EXPECT_EQ(first.load(), Settings{});
        first.save(changed_settings());
    }  // the run ends: its write is on disk
    SettingsFile next(file);
    EXPECT_EQ(next.load(), changed_settings());
}

TEST(Settings, ARunThatChangesNothingLeavesNothingOnDisk) {
    test_support::TempDir dir;
    SettingsFile file(dir.path() / "busgame" / "settings.json");
    EXPECT_EQ(file.load(), Settings{});
    file.finish();
    EXPECT_FALSE(fs::exists(dir.path() / "busgame"));
}

// Whatever is at the settings path, a start never crashes on it: it plays with
// the defaults (or keeps what it can read), says so in one line, and leaves the
// file exactly as it was.
TEST(Settings, ADamagedOrHostileFileGivesOneLineAndTheDefaults) {
    const std::string good = settings_text({});
    const std::string save_of_progress = engine::encode_prefs_file({{"TotalCash", 500}});
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "\x01\x02 not a settings file {{{"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"a bad checksum", std::string(good).replace(good.find("medium"), 6, "high!!")},
        {"a save of the progress", save_of_progress},
        {"too big", std::string((std::size_t{1} << 20) + 1, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempDir dir;
        const fs::path path = dir.path() / "settings.json";
        write(path, c.text);
        engine::LogCapture log;
        SettingsFile file(path);
        EXPECT_EQ(file.load(), Settings{});
        EXPECT_EQ(log.entries().size(), 1u);
        EXPECT_TRUE(log.contains("settings.json")) << "the line names the file";
        EXPECT_EQ(read(path), c.text);
    }
    // A folder where the file should be.
    test_support::TempDir dir;
    fs::create_directory(dir.path() / "settings.json");
    engine::LogCapture log;
    EXPECT_EQ(SettingsFile(dir.path() / "settings.json").load(), Settings{});
    EXPECT_EQ(log.entries().size(), 1u);
}

// Values out of range, of another type, or naming keys and buttons that do not
// exist fall back one by one; the rest of the file still counts.
TEST(Settings, HostileValuesFallBackOneByOneAndTheRestIsKept) {
    test_support::TempDir dir;
    const fs::path path = dir.path() / "settings.json";
    write(path, settings_text({
                    {"window.width", 99999},
                    {"window.height", std::string("tall")},
                    {"window.vsync", 0},
                    {"graphics.quality", std::string("ultra\x1b[31m")},
                    {"controls.Horn.keys", std::string("[\"NoSuchKey\"]")},
                    {"controls.Lights.keys", std::string("{\"a\":1}")},
                    {"controls.Camera.keys", std::string("[\"V\",\"B\",\"N\"]")},
                    {"controls.Pause.keys", std::string("[\"F11\"]")},
                    {"controls.Skip.pad", std::string("[\"Turbo\"]")},
                    {"controls.Brake.keys", std::string("[\"K\"]")},
                }));
    engine::LogCapture log;
    const Settings s = SettingsFile(path).load();
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_FALSE(log.contains("\x1b")) << "the file's text reaches the log printable";
    Settings expected;
    expected.vsync = false;
    expected.bindings[*find_action("Brake")].keys = Strings{"K"};
    EXPECT_EQ(s, expected);
}

// A save of the progress named as the settings file is left as it is when the
// player changes a setting, and the change is kept for the run only.
TEST(Settings, AChangeNeverWritesOverAFileThatIsNoSettingsFile) {
    test_support::TempDir dir;
    const fs::path path = dir.path() / "settings.json";
    const std::string progress = engine::encode_prefs_file({{"TotalCash", 500}});
    write(path, progress);
    engine::LogCapture log;
    {
        SettingsFile file(path);
        file.save(changed_settings());
        file.save(changed_settings());
    }
    EXPECT_EQ(read(path), progress);
    EXPECT_EQ(log.count("not a settings file"), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "nothing made beside it";
}

TEST(Settings, OnlyWhatThePlayerChangedIsTakenIntoTheStoredSettings) {
    Settings stored;  // the file's
    Settings before = stored;
    before.width = 800;  // --screensize 800x450 for this run
    before.height = 450;
    Settings after = before;
    after.quality = desktop::GraphicsQuality::High;
    after.bindings[*find_action("Horn")].keys = {"J"};
    take_changes(stored, before, after);
    EXPECT_EQ(stored.width, 1280) << "the run's own size stays the run's";
    EXPECT_EQ(stored.quality, desktop::GraphicsQuality::High);
    EXPECT_EQ(stored.bindings[*find_action("Horn")].keys, Strings{"J"});
    EXPECT_EQ(stored.bindings[*find_action("Lights")], default_binding(*find_action("Lights")));
}

TEST(Settings, TheFileLivesInTheUsersConfigFolder) {
    const char* old_xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = old_xdg ? old_xdg : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(default_settings_path(), fs::path("/tmp/cfg/busgame/settings.json"));
    ::setenv("XDG_CONFIG_HOME", "relative/cfg", 1);  // not absolute: unset
    EXPECT_EQ(default_settings_path().parent_path().parent_path().filename(), ".config");
    if (old_xdg) {
        ::setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
