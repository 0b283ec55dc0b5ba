// The replay file: every kind of event reads back as it was written, to the bit;
// a file that is not a replay, or breaks its rules, is refused with its line; a
// replay is never written over a file that is there.

#include "app/replay/replay_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using desktop::InputEvent;
using Kind = InputEvent::Kind;

replay::ReplayFile sample() {
    replay::ReplayFile f;
    // The largest 64-bit value, 2^64 - 1. Reading it as a signed number or through a double would
    // not bring it back.
    f.seed = 18446744073709551615ull;
    // The space is deliberate: a scene's name is the rest of its line, not one word.
    f.scene = "SampleScene terrain";
    f.width = 1920;
    f.height = 1080;
    // Escaped quotes and a letter outside ASCII: the save has to come back as exactly this text,
    // not as JSON that merely means the same.
    f.save = R"({"format":"busgame-prefs","strings":{"PlayerName":"Ana \"Lucía\""}})";
    // Frames count from 0, so 599, used by the last events below, is the highest an event may
    // have.
    f.frames = 600;
    desktop::PadState pad;
    // 0.1f, 1e-7f and 0.33333334f have no exact decimal form and may need nine significant digits
    // to read back as the same float. -1 and 1 are the ends of the range an axis may have.
    pad.axes = {0.1f, -1.0f, 1e-7f, 0.33333334f, 0, 1};
    pad.button(desktop::PadButton::B) = true;
    pad.button(desktop::PadButton::DpadRight) = true;
    // Events may share a frame, as long as the numbers never go down. The key and field names hold
    // spaces, the typed text holds quotes and a backslash, and one pointer position is negative,
    // which is allowed.
    f.events = {
        {0, InputEvent::key_event("Up", true)},
        {0, InputEvent::key_event("Left Shift", true)},
        {12, InputEvent::pointer(Kind::PointerMove, {640.5f, 0.1f})},
        {12, InputEvent::pointer(Kind::PointerDown, {640.5f, 0.1f})},
        {13, InputEvent::pointer(Kind::PointerUp, {-3, 719})},
        {40, InputEvent::pads(pad)},
        {41, InputEvent::typed("First Run Name Field", "Zoë \"the\" driver\\")},
        {599, InputEvent::key_event("Up", false)},
        // Names whose text stands in the words before them ("n" in "down", "p" in
        // "up"): read from their own place.
        {599, InputEvent::key_event("n", true)},
        {599, InputEvent::key_event("p", false)},
    };
    return f;
}

bool same(const InputEvent& a, const InputEvent& b) {
    // The position is compared byte by byte, because == would take 0 and -0 for equal.
    return a.kind == b.kind && a.key == b.key && a.down == b.down &&
           std::memcmp(&a.at, &b.at, sizeof a.at) == 0 && a.pad == b.pad && a.text == b.text;
}

TEST(ReplayFile, EveryEventReadsBackAsItWasWrittenToTheBit) {
    const replay::ReplayFile f = sample();
    std::string error;
    const auto back = replay::ReplayFile::parse(f.text(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, f.seed);
    EXPECT_EQ(back->scene, f.scene);
    EXPECT_EQ(back->width, 1920);
    EXPECT_EQ(back->height, 1080);
    EXPECT_EQ(back->save, f.save);
    EXPECT_EQ(back->frames, 600);
    ASSERT_EQ(back->events.size(), f.events.size());
    for (std::size_t i = 0; i < f.events.size(); ++i) {
        EXPECT_EQ(back->events[i].frame, f.events[i].frame) << i;
        EXPECT_TRUE(same(back->events[i].event, f.events[i].event)) << i;
    }
    // Writing the copy again gives the same text, so reading and writing over and over changes
    // nothing.
    EXPECT_EQ(back->text(), f.text());
}

TEST(ReplayFile, ANewPlayersRunHasNoSave) {
    replay::ReplayFile f = sample();
    // No save is not the same as an empty one: the optional itself has to come back empty.
    f.save.reset();
    std::string error;
    const auto back = replay::ReplayFile::parse(f.text(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_FALSE(back->save);
}

TEST(ReplayFile, RefusesWhatIsNoReplayOrBreaksItsRulesSayingTheLine) {
    const std::string head =
        "busgame-replay 1\nseed 3\nscene Main\nwindow 1280 720\nsave none\nframes 100\nevents\n";
    // The short texts end at the line that is wrong, and the error has to name that line rather
    // than the ones that would have followed. In the pad rows the counts are right, six axes and
    // 14 buttons, so only the value 2 and the letter x can be the reason.
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "line 1: not a busgame replay"},
        {"busgame-replay 2\n", "line 1: replay format 2, this game reads 1"},
        {"busgame-replay 1\nseed -1\n", "line 2: needs 'seed N'"},
        {"busgame-replay 1\nseed 3\nscene \n", "line 3: needs 'scene NAME'"},
        {"busgame-replay 1\nseed 3\nscene Main\nwindow 100 100\n", "line 4: needs 'window W H'"},
        {"busgame-replay 1\nseed 3\nscene Main\nwindow 1280 720\nsave {oops\n",
         "line 5: the save is not one line of JSON"},
        {"busgame-replay 1\nseed 3\nscene Main\nwindow 1280 720\nsave none\nframes -5\n",
         "line 6: needs 'frames N'"},
        {head + "5 key down Up\n4 key up Up\n", "line 9: frames never go back"},
        {head + "100 key down Up\n", "line 8: frame 100 is outside the run's 100 frames"},
        {head + "x key down Up\n", "line 8: an event starts with its frame number"},
        {head + "1 pointer down 3\n", "line 8: not an event"},
        {head + "1 pointer down nan 3\n", "line 8: a pointer needs two numbers"},
        {head + "1 pad 0 0 0 0 0 2 00000000000000\n", "line 8: a pad's axes are numbers from -1"},
        {head + "1 pad 0 0 0 0 0 0 0000000000000x\n", "line 8: a pad's buttons are 14 0s and 1s"},
        {head + "1 text [\"only a field\"]\n", "line 8: a text event is"},
        {head + "1 jump\n", "line 8: not an event"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(replay::ReplayFile::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error << "\nfor: " << c.text;
    }
}

TEST(ReplayFile, IsWrittenOnlyAsANewFile) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("busgame-replay-file-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same process id would make the first write fail.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto path = dir / "run.replay";
    // An empty text means it was written; otherwise the result is the system's words for the
    // error.
    EXPECT_EQ(replay::write_new_file(path, sample().text()), "");
    std::string error;
    EXPECT_TRUE(replay::ReplayFile::load(path, error)) << error;
    // Already there: left as it is.
    EXPECT_EQ(replay::write_new_file(path, "other"), std::strerror(EEXIST));
    EXPECT_TRUE(replay::ReplayFile::load(path, error)) << error;
    EXPECT_FALSE(replay::ReplayFile::load(dir, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
