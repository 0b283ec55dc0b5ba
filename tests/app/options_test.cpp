#include "app/options.h"

#include <gtest/gtest.h>

TEST(Options, ReadsWhatAPlayerTypes) {
    const ParseResult r = parse_options({"--headless", "--autoplay", "--scene", "GamePlayBus",
                                         "--prefs", "/tmp/p.json", "--screensize", "1920x1080",
                                         "--seed", "42", "--fullscreen", "--max-time", "90.5"});
    ASSERT_TRUE(r.options);
    const RunOptions& o = *r.options;
    EXPECT_TRUE(o.headless && o.autoplay && o.fullscreen);
    EXPECT_EQ(o.scene, "GamePlayBus");
    EXPECT_EQ(o.prefs, "/tmp/p.json");
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(o.max_game_seconds, 90.5);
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
    EXPECT_FALSE(parse_options({"--autoplay=wild"}).options);
}

TEST(Options, HelpAndVersionExitCleanly) {
    for (const char* flag : {"--help", "-h", "--version"}) {
        const ParseResult r = parse_options({flag});
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_FALSE(r.message.empty());
    }
    EXPECT_NE(parse_options({"--help"}).message.find("--headless"), std::string::npos);
}

TEST(Options, BadInputIsRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c :
         {Case{{"--bogus"}, "unknown option '--bogus'"}, Case{{"--scene"}, "--scene needs a value"},
          Case{{"--screensize", "big"}, "--screensize needs WxH"},
          Case{{"--screensize", "100x100"}, "--screensize needs WxH"},
          Case{{"--screensize", "1280x720x3"}, "--screensize needs WxH"},
          Case{{"--seed", "-1"}, "--seed needs a whole number"},
          Case{{"--max-time", "0"}, "--max-time needs a number of seconds above 0"}}) {
        SCOPED_TRACE(c.says);
        const ParseResult r = parse_options(c.args);
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    }
}
