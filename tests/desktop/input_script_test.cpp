/*
 * Checks the script that drives the desktop window without a player: parsing its text into timed
 * commands, handing them out as a clock advances, and refusing bad input with a message. The
 * parser cases feed text straight to parse, while the load and screenshot cases work on real files
 * in a temporary folder. Failures come back as an empty result or false plus text in an error
 * string, so the tests check both. The last test covers the PNG writer on its own, with no script
 * involved.
 */
#include "desktop/input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "desktop/png_io.h"
#include "engine/prefs/prefs_test_support.h"

using desktop::InputScript;
using desktop::PointerAction;
using Kind = desktop::ScriptCommand::Kind;

// A line without "at" takes the time of the command before it: "key Left Shift down" runs at 1 and
// "drag 80 -4.5" at 4.5. An argument may hold spaces, and a trailing "#" remark is cut off
// together with the blanks before it.
TEST(InputScript, ReadsEveryCommandWithItsTime) {
    std::string error;
    auto script = InputScript::parse(R"(# a smoke run
at 0.5 screenshot menu.png
at 1 click Play Button   # names may have spaces

key Left Shift down
at 2.25 key H up
at 3 pointer move 10 20
pointer down 640.5 360
at 3.5 type Alice Smith
at 4 click @ad-close
at 4 window focus-lost
at 4.2 graphics high
at 4.5 press Steering Wheel
drag 80 -4.5
release
at 5 quit
)",
                                     error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands();
    ASSERT_EQ(c.size(), 14u);
    struct Want {
        Kind kind;
        double at;
        int line;
        std::string argument;
    };
    const Want want[] = {{Kind::Screenshot, 0.5, 2, "menu.png"},
                         {Kind::Click, 1, 3, "Play Button"},
                         {Kind::Key, 1, 5, "Left Shift"},
                         {Kind::Key, 2.25, 6, "H"},
                         {Kind::Pointer, 3, 7, ""},
                         {Kind::Pointer, 3, 8, ""},
                         {Kind::Type, 3.5, 9, "Alice Smith"},
                         {Kind::Click, 4, 10, "@ad-close"},
                         {Kind::Window, 4, 11, "focus-lost"},
                         {Kind::Graphics, 4.2, 12, "high"},
                         {Kind::Press, 4.5, 13, "Steering Wheel"},
                         {Kind::Drag, 4.5, 14, ""},
                         {Kind::Release, 4.5, 15, ""},
                         {Kind::Quit, 5, 16, ""}};
    // The size assertion above stops the test on a wrong count, so this loop cannot run past the
    // end of the table.
    for (std::size_t i = 0; i < c.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c[i].kind, want[i].kind);
        EXPECT_DOUBLE_EQ(c[i].at, want[i].at);
        EXPECT_EQ(c[i].line, want[i].line);
        EXPECT_EQ(c[i].argument, want[i].argument);
    }
    EXPECT_TRUE(c[2].down);
    EXPECT_FALSE(c[3].down);
    EXPECT_EQ(c[4].pointer, PointerAction::Move);
    EXPECT_EQ(c[5].pointer, PointerAction::Down);
    // 640.5 and -4.5 have exact float values, so comparing the positions for equality is sound.
    EXPECT_EQ(c[5].position, (engine::Vec2{640.5f, 360}));
    EXPECT_EQ(c[11].position, (engine::Vec2{80, -4.5f})) << "a drag is by how much";
}

TEST(InputScript, NamesTheLineAndTheFaultOfABadScript) {
    // Each pair is a script and a piece of the message it must give. The piece is searched for
    // within the error, so an entry may leave out the start or the end of the text.
    const std::pair<const char*, const char*> cases[] = {
        {"at 1 quit\nat 0.5 quit", "line 2: time 0.5 is before the previous line's 1"},
        {"at soon click Play", "line 1: 'soon' is not a time in seconds"},
        {"\n\nclick", "line 3: 'click' needs an argument"},
        {"key H sideways", "line 1: key state 'sideways' is neither down nor up"},
        {"pointer down 10", "line 1: write 'pointer down <x> <y>'"},
        {"pointer drag 1 2", "line 1: pointer action 'drag' is not down, up or move"},
        {"jump", "line 1: unknown command 'jump'"},
        {"drag 10", "line 1: write 'drag <dx> <dy>'"},
        {"release now", "line 1: 'release' takes no argument"},
        {"press", "line 1: 'press' needs an argument"},
        {"quit now", "line 1: 'quit' takes no argument"},
        {"window close", "line 1: window event 'close' is not focus-lost"},
        {"graphics ultra", "line 1: graphics quality 'ultra' is not low, medium or high"},
        // A screenshot stays inside its folder.
        {"screenshot ../x.png", "line 1: screenshot '../x.png': give a file name without a folder"},
        {"screenshot /etc/cron.daily/x", "line 1: screenshot '/etc/cron.daily/x': give a file"},
        {"screenshot shots/x.png", "give a file name without a folder"},
        {"screenshot ..", "line 1: screenshot '..' names no file"},
        // What the script says is shown cleaned, never raw to the terminal.
        {"\x1b]0;title\a", "line 1: unknown command '?]0;title?'"},
        {"key H \x1b[5n", "line 1: key state '?[5n' is neither down nor up"},
    };
    for (const auto& [text, message] : cases) {
        // A fresh string for each case, so one script's message cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(InputScript::parse(text, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

// Due commands come out once each, in script order, on the clock's rounding.
TEST(InputScript, HandsOutCommandsOnceWhenTheirTimeHasCome) {
    std::string error;
    auto script =
        InputScript::parse("at 0 screenshot a.png\nat 1 click A\nclick B\nat 2 quit", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->take_due(0).size(), 1u);
    EXPECT_TRUE(script->take_due(0.5).empty());
    // Adds up frame times as a 60 Hz loop would. The sum lands just under 1, yet both clicks set
    // for 1 must come out now rather than a frame later.
    double t = 0;
    for (int i = 0; i < 60; ++i) t += 1.0 / 60;  // 1.0 less a rounding error
    const auto due = script->take_due(t);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].argument, "A");
    EXPECT_EQ(due[1].argument, "B");
    // The quit at 2 is still waiting, so the script is not finished.
    EXPECT_FALSE(script->finished());
    // A clock that jumps from about 1 to 10 still gets the quit set for 2: late commands are
    // handed out, not lost.
    EXPECT_EQ(script->take_due(10).size(), 1u);
    EXPECT_TRUE(script->finished());
}

TEST(InputScript, AScriptThatIsAPipeOrHugeIsRefusedBeforeItIsRead) {
    engine::testing::TempDir dir;
    const auto pipe = dir.path() / "script.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    std::string error;
    EXPECT_FALSE(InputScript::load(pipe, error));  // a stream would wait for a writer here
    EXPECT_EQ(error, "the input script " + pipe.string() +
                         " cannot be used: it is a named pipe, not a file");
    // 30 MB of script once took 461 MB to parse; it costs no disk here.
    const auto huge = dir.path() / "huge.txt";
    // The temporary stream closes at the end of this statement, so the text is on file before
    // truncate changes the size. It is a valid script, which leaves the size as the reason for
    // refusal.
    std::ofstream(huge) << "at 0 quit\n";
    // Lengthens the file to 30 * 1048576 = 31457280 bytes, the figure expected in the message; the
    // added part reads as zeros.
    ASSERT_EQ(::truncate(huge.c_str(), 30 << 20), 0);
    EXPECT_FALSE(InputScript::load(huge, error));
    EXPECT_NE(error.find("it is 31457280 bytes, more than the 1048576 bytes"), std::string::npos)
        << error;
}

// Screenshots go into their folder as new files only.
TEST(Screenshot, IsANewFileInItsFolderAndNeverReplacesOne) {
    engine::testing::TempDir dir;
    // 2 x 2 pixels of 4 bytes each make the 16 bytes.
    const desktop::RgbaImage image{2, 2, std::vector<std::uint8_t>(16, 200)};
    std::string error;
    // The test does not create "shots" itself, so the writer has to. The file made here is also
    // the existing "menu.png" that the table below expects to be refused.
    ASSERT_TRUE(desktop::write_new_png(dir.path() / "shots", "menu.png", image, error)) << error;
    const auto written = desktop::read_png(dir.path() / "shots" / "menu.png");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width, 2);

    engine::testing::write_bytes(dir.path() / "shots" / "notes.txt", "keep me");
    // The link's target does not exist. A plain exists() follows links and would call this name
    // free, and writing through it would create a file outside the folder.
    std::filesystem::create_symlink(dir.path() / "outside.txt", dir.path() / "shots" / "link.png");
    const struct {
        const char* name;
        const char* says;
    } refused[] = {
        {"notes.txt", "is already at that name and is not replaced"},
        {"menu.png", "is already at that name and is not replaced"},
        {"link.png", "is already at that name and is not replaced"},
        {"../escape.png", "give a file name without a folder"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        // Clears the previous refusal, since three of the rows expect the same words.
        error.clear();
        EXPECT_FALSE(desktop::write_new_png(dir.path() / "shots", r.name, image, error));
        EXPECT_NE(error.find(r.says), std::string::npos) << error;
    }
    EXPECT_EQ(engine::testing::read_bytes(dir.path() / "shots" / "notes.txt"), "keep me");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "outside.txt"))
        << "the link was not followed";
    // This is where "../escape.png" would land when resolved from "shots".
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.png"));
}
