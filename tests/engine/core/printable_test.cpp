// Outside text on its way to a terminal: nothing in it may act on the terminal,
// and a huge name does not bury the line.

#include "engine/printable.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/world.h"

namespace engine {
namespace {

TEST(Printable, ControlCharactersAndBrokenUtf8BecomeQuestionMarks) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"GamePlayBus", "GamePlayBus"},
        {"clear\x1b[2Jscreen", "clear?[2Jscreen"},
        {"bell\a", "bell?"},
        {"two\nlines\r", "two?lines?"},
        {"del\x7f", "del?"},
        {"C1 CSI \xc2\x9b"
         "31m",
         "C1 CSI ?31m"},  // U+009B in UTF-8
        {"raw CSI \x9b"
         "31m",
         "raw CSI ?31m"},
        {"caf\xc3\xa9 \xe2\x86\x92 ok", "caf\xc3\xa9 \xe2\x86\x92 ok"},
        {"cut \xe2\x86", "cut ??"},
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.in;
}

TEST(Printable, ALongTextIsCutOnACharacterBoundary) {
    const std::string huge(100000, 'n');
    EXPECT_EQ(printable(huge), std::string(kShownTextBytes, 'n') + "...");
    std::string accents;
    for (int i = 0; i < 60; ++i) accents += "\xc3\xa9";
    // Nine bytes hold four two-byte letters and half of a fifth, so the cut falls back to eight
    // bytes before the dots are added.
    const std::string shown = printable(accents, 9);
    EXPECT_EQ(shown, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9...") << "no half a character";

    const std::filesystem::path path = "/home/player/" + huge + "/prefs.json";
    const std::string p = printable_path(path);
    // The three extra bytes are the dots, which come on top of the limit.
    EXPECT_LE(p.size(), kShownPathBytes + 3);
    EXPECT_TRUE(p.starts_with("/home/player/nnn")) << p;
    EXPECT_TRUE(p.ends_with("nnn/prefs.json")) << p;
    EXPECT_NE(p.find("..."), std::string::npos);
}

TEST(Printable, AnUnknownSceneNameIsLoggedCleanedAndCut) {
    World world;
    world.scenes().set_build_list(BuildList({"Main"}));
    LogCapture log;
    const std::string name = "\x1b]0;owned\a" + std::string(100000, 'x');
    EXPECT_FALSE(world.scenes().load(name));
    EXPECT_FALSE(world.scenes().load_async(name));
    // One entry for each refused call, the direct load and the background one.
    ASSERT_EQ(log.entries().size(), 2u);
    for (const LogEntry& e : log.entries()) {
        EXPECT_EQ(e.text.find('\x1b'), std::string::npos) << e.text.substr(0, 80);
        EXPECT_EQ(e.text.find('\a'), std::string::npos);
        // The escape and the bell have each become a question mark; the text between them stays
        // readable.
        EXPECT_NE(e.text.find("'?]0;owned?xxx"), std::string::npos) << e.text.substr(0, 80);
        EXPECT_LT(e.text.size(), 400u);
    }
}

}  // namespace
}  // namespace engine
