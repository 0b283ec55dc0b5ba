/*
 * Each test hands parse_options a list of arguments, without a program name, and reads the
 * ParseResult that comes back. An accepted command line fills options; a refused one leaves it
 * empty and carries an exit code and a message instead. Wherever many inputs share one
 * expectation, they stand in a table that a single loop walks. Parsing looks at the disk as well
 * as the text, so some cases depend on what is there: /tmp has to be a folder, and two tests build
 * their own paths under the temporary folder.
 */
#include "app/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

TEST(Options, ReadsWhatAPlayerTypes) {
    const ParseResult r = parse_options({"--autoplay", "--scene", "GamePlayBus", "--prefs",
                                         "/tmp/p.json", "--screensize", "1920x1080", "--seed", "42",
                                         "--fullscreen", "--max-time", "90.5"});
    // ASSERT rather than EXPECT: it leaves the test here, before the empty result would be
    // dereferenced below.
    ASSERT_TRUE(r.options);
    const RunOptions& o = *r.options;
    EXPECT_TRUE(o.autoplay && o.fullscreen);
    EXPECT_EQ(o.scene, "GamePlayBus");
    EXPECT_EQ(o.prefs, "/tmp/p.json");
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(o.max_game_seconds, 90.5);
    EXPECT_TRUE(o.max_time_given);
}

TEST(Options, TheBotDrivesByTheRulesUnlessToldToBeReckless) {
    struct Case {
        const char* flag;
        bool reckless;
    };
    for (const Case& c : {Case{"--autoplay", false}, Case{"--autoplay=rules", false},
                          Case{"--autoplay=reckless", true}}) {
        const ParseResult r = parse_options({c.flag});
        ASSERT_TRUE(r.options) << c.flag;
        EXPECT_TRUE(r.options->autoplay);
        EXPECT_EQ(r.options->reckless, c.reckless) << c.flag;
    }
    // An unknown way of driving refuses the whole command line; it does not fall back to the
    // rules.
    EXPECT_FALSE(parse_options({"--autoplay=wild"}).options);
}

// The window's options given on the command line are told apart from their
// defaults: they win over the settings file for the run, and only for the run.
TEST(Options, TheWindowsOptionsSayWhichWereGiven) {
    const ParseResult none = parse_options({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->size_given);
    EXPECT_FALSE(none.options->window_mode_given);
    // Graphics has no flag of its own: an empty text stands for "not given".
    EXPECT_TRUE(none.options->graphics.empty());
    const ParseResult given = parse_options({"--screensize", "800x600", "--windowed", "--graphics",
                                             "high", "--settings", "/tmp/s.json"});
    ASSERT_TRUE(given.options) << given.message;
    EXPECT_TRUE(given.options->size_given);
    EXPECT_TRUE(given.options->window_mode_given);
    EXPECT_EQ(given.options->graphics, "high");
    EXPECT_EQ(given.options->settings, "/tmp/s.json");
}

TEST(Options, HelpAndVersionExitCleanly) {
    for (const char* flag : {"--help", "-h", "--version"}) {
        const ParseResult r = parse_options({flag});
        // Asking for help also gives no options, just as an error does. Only the exit code, 0 here
        // and kExitUsage for bad input, tells the two apart.
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_FALSE(r.message.empty());
    }
    EXPECT_NE(parse_options({"--help"}).message.find("--headless"), std::string::npos);
}

TEST(Options, BadInputIsRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        // A part of the message, looked for anywhere in it, so the words around it may change
        // freely.
        const char* says;
    };
    // The file name alone is 250 + 5 = 255 bytes, which common file systems still accept. It is
    // refused because it is over 225, the most that leaves room for the longer names saved beside
    // it.
    const std::string long_name = "/tmp/" + std::string(250, 'n') + ".json";
    // Several rows are near misses. "1280x720x3" starts with a good size, so the whole text has to
    // be read, and "100x100" is well formed but still refused. "nan" and "inf" are texts that
    // number parsers commonly accept, and 1e999 is beyond a double's range of about 1.8e308, so a
    // plain "is it a number" check would not stop them.
    for (const Case& c : {
             Case{{"--bogus"}, "unknown option '--bogus'"},
             Case{{"--scene"}, "--scene needs a value"},
             Case{{"--screensize", "big"}, "--screensize needs WxH"},
             Case{{"--screensize", "100x100"}, "--screensize needs WxH"},
             Case{{"--screensize", "1280x720x3"}, "--screensize needs WxH"},
             Case{{"--seed", "-1"}, "--seed needs a whole number"},
             Case{{"--max-time", "0"}, "--max-time needs a number of seconds above 0"},
             Case{{"--max-time", "-5"}, "--max-time needs a number of seconds above 0"},
             Case{{"--max-time", "nan"}, "--max-time needs a number of seconds above 0"},
             Case{{"--max-time", "inf"}, "--max-time needs a number of seconds above 0"},
             Case{{"--max-time", "1e999"}, "--max-time needs a number of seconds above 0"},
             // An empty path is not "the default": that is leaving the option out.
             Case{{"--prefs", ""}, "--prefs needs a value, not an empty text"},
             Case{{"--scene", ""}, "--scene needs a value, not an empty text"},
             Case{{"--content", ""}, "--content needs a value, not an empty text"},
             Case{{"--input-script", ""}, "--input-script needs a value, not an empty text"},
             Case{{"--prefs", "/tmp/"}, "the save path names no file"},
             Case{{"--prefs", long_name}, "at most 225 leave room for the names saved beside it"},
             Case{{"--headless", "--windowed"}, "--headless cannot go with --windowed"},
             Case{{"--fullscreen", "--headless"}, "--headless cannot go with --fullscreen"},
             Case{{"--headless", "--screensize", "800x600"},
                  "--headless cannot go with --screensize"},
             Case{{"--headless", "--input-script", "s.txt"},
                  "--headless cannot go with --input-script"},
             Case{{"--windowed", "--fullscreen"}, "--windowed and --fullscreen cannot go together"},
             Case{{"--screenshots", "/tmp"}, "--screenshots needs --input-script"},
             Case{{"--audio-out", "/tmp/new.wav"}, "--audio-out needs --headless"},
             Case{{"--headless", "--audio-out", ""},
                  "--audio-out needs a value, not an empty text"},
             // The game writes only files it makes: never over one that is there.
             Case{{"--headless", "--audio-out", "/tmp"}, "something is already there"},
             Case{{"--input-script", "/nonexistent/s.txt"}, "'/nonexistent/s.txt': no such file"},
             Case{{"--input-script", "/tmp"}, "'/tmp': not a regular file"},
             // A second value would silently win: a repeat is an error.
             Case{{"--prefs", "/tmp/a.json", "--prefs", "/tmp/b.json"},
                  "--prefs is given twice: give it once"},
             Case{{"--autoplay", "--headless", "--autoplay=reckless"},
                  "--autoplay is given twice: give it once"},
             Case{{"--quiet", "--quiet"}, "--quiet is given twice"},
             Case{{"--graphics", "ultra"}, "--graphics needs low, medium or high, not 'ultra'"},
             Case{{"--headless", "--graphics", "low"}, "--headless cannot go with --graphics"},
             Case{{"--headless", "--settings", "/tmp/s.json"},
                  "--headless cannot go with --settings"},
             Case{{"--settings", "/tmp/"}, "the save path names no file"},
             Case{{"--settings", "/tmp/s.json", "--record", "/tmp/busgame-new.replay"},
                  "--settings cannot go with a kept run"},
             // Typed text is shown on one line, without control characters.
             Case{{"--bo\ngus\x1b[2J"}, "unknown option '--bo?gus?[2J'"},
         }) {
        SCOPED_TRACE(c.says);
        const ParseResult r = parse_options(c.args);
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exit_code, kExitUsage);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        // The first and the last newline are at the same place, so there is no second one; a
        // message without a newline passes too, as both searches then give npos. In the "--bo" row
        // this also shows that the typed newline is not passed through.
        EXPECT_EQ(r.message.find('\n'), r.message.rfind('\n')) << "one line, then the hint";
    }
}

TEST(Options, AHeadlessRunRecordsItsSoundToANewFile) {
    // The process id keeps test runs going on at the same time apart. The name has to be unused,
    // because --audio-out refuses a path where something already is.
    const auto path = std::filesystem::temp_directory_path() /
                      ("busgame-options-" + std::to_string(::getpid()) + ".wav");
    const ParseResult r = parse_options({"--headless", "--audio-out", path.string()});
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_EQ(r.options->audio_out, path.string());
    EXPECT_FALSE(std::filesystem::exists(path)) << "parsing makes no file";
    EXPECT_TRUE(parse_options({"--headless"}).options->audio_out.empty()) << "silent by default";
}

TEST(Options, APrefsPathNamingAFolderIsACommandLineError) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("busgame-options-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "saves");
    // A link to a folder has to be refused like the folder itself, so the check must follow links.
    std::filesystem::create_directory_symlink(dir / "saves", dir / "link");
    for (const auto& p : {dir / "saves", dir / "link"}) {
        const ParseResult r = parse_options({"--prefs", p.string()});
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exit_code, kExitUsage);
        // The example is built from the path as it was typed: for the link it ends in
        // link/prefs.json, not in saves/prefs.json.
        EXPECT_NE(r.message.find("it is a folder; name a file in it, for example " +
                                 (p / "prefs.json").string()),
                  std::string::npos)
            << r.message;
    }
    // The same folder with a file name added is accepted although that file does not exist yet.
    EXPECT_TRUE(parse_options({"--prefs", (dir / "saves" / "prefs.json").string()}).options);
    std::filesystem::remove_all(dir);
}

TEST(Options, TheTimeLimitIsTheOneGivenInEveryMode) {
    struct Case {
        std::vector<std::string> args;
        double seconds;
        // The seconds alone do not say whether there is a limit: a window and a headless bot run
        // both hold 36000 by default, yet the window is not meant to stop then. Code that applies
        // the limit to a window has to look at this flag.
        bool given;
    };
    for (const Case& c : {
             Case{{"--headless"}, 60, false}, Case{{"--headless", "--autoplay"}, 36000, false},
             Case{{"--headless", "--max-time", "5"}, 5, true},  // used to stay at 60
             Case{{"--headless", "--autoplay", "--max-time", "2.5"}, 2.5, true},
             Case{{"--max-time", "5"}, 5, true},  // a window stops then too
             Case{{}, 36000, false},              // a window without it has no limit
         }) {
        const ParseResult r = parse_options(c.args);
        ASSERT_TRUE(r.options) << r.message;
        EXPECT_DOUBLE_EQ(r.options->max_game_seconds, c.seconds);
        EXPECT_EQ(r.options->max_time_given, c.given);
    }
}
