// Loading damaged files: each kind of damage to a save of this game falls back
// to the backup (or to nothing), moves the bad file aside and says so in one
// log line. A file that is not one of our saves, or a save of a newer version,
// is never moved: the run plays without saving and the file stays as it is.

#include <gtest/gtest.h>

#include <functional>

#include "engine/log.h"
#include "engine/prefs/prefs_file_format.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace engine {
namespace {

using testing::read_bytes;
using testing::read_generation;
using testing::TempDir;
using testing::write_bytes;
using testing::write_generation;

// One row of a damage table. `spoil` receives the bytes of a good save and returns the bytes the
// test puts at the live path, so every case starts from what the encoder really writes. Both
// tables share this type; what a row must lead to is set by the test that loops over its table.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& good)> spoil;  // empty: not a file at all
    // Looked up with find(), so it needs to be only a part of the logged text.
    const char* reason;                                         // expected in the log line
};

// Returns the text unchanged when `from` does not occur. The patterns must therefore match the
// encoder's spelling to the space: if one stops matching, the file stays a good save and the test
// using it fails because generation 2 loads or saving stays on.
std::string replace_once(std::string s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

// Damage to one of our saves: still recognisable as one.
const Damage kDamages[] = {
    {"cut in half", [](const std::string& g) { return g.substr(0, g.size() / 2); }, "truncated"},
    {"last brace lost", [](const std::string& g) { return g.substr(0, g.rfind('}')); },
     "truncated"},
    {"one value changed",
     [](const std::string& g) { return replace_once(g, "\"key3\": 2", "\"key3\": 3"); },
     "checksum mismatch"},
    {"key dropped", [](const std::string& g) { return replace_once(g, "\"key3\": 2,", ""); },
     "checksum mismatch"},
    {"checksum removed",
     [](const std::string& g) { return replace_once(g, "\"checksum\"", "\"checksun\""); },
     "unexpected member"},
    {"float not a number text",
     [](const std::string& g) {
         // Only the quotes go, so the JSON stays valid and the digits stay the same. The expected
         // reason names the float rather than the checksum, which pins down which of the two
         // complaints gets logged.
         return replace_once(g, "\"gen_float\": \"2.25\"", "\"gen_float\": 2.25");
     },
     "not a float text"},
    {"cut before its format marker", [](const std::string& g) { return g.substr(0, 30); },
     "truncated"},
};

// Files that are not our saves, whatever they hold: never moved aside.
const Damage kForeign[] = {
    {"zero length", [](const std::string&) { return std::string(); }, "empty file"},
    {"a configuration file",
     [](const std::string&) { return std::string("[core]\n\tbare = false\n"); }, "not valid JSON"},
    {"not JSON", [](const std::string&) { return std::string("hello \x01\xff world"); },
     "not valid JSON"},
    {"other JSON", [](const std::string&) { return std::string("[1, 2, 3]"); }, "not a prefs file"},
    {"NUL bytes", [](const std::string& g) { return std::string(g.size(), '\0'); },
     "not valid JSON"},
    // A parser that builds a node per level would spend gigabytes on this.
    {"nested a hundred thousand deep", [](const std::string&) { return std::string(100000, '['); },
     "nested deeper than 8 levels"},
    // Valid, but bigger than any save: refused by its size before a byte is read.
    {"over the size cap",
     [](const std::string& g) { return g + std::string(std::size_t{1} << 20, ' '); },
     "too big for a save file"},
};

// A save cut short, as a disk that lost data might leave it.
std::string cut_save(std::size_t bytes) {
    // substr() returns the whole save when `bytes` is larger than it, and that would be a good
    // file. The cuts used below, 30 to 70 bytes, have to stay shorter than the encoded text.
    return encode_prefs_file({{"key0", 7}}).substr(0, bytes);
}

// Leaves prefs.json at generation 2 and prefs.json.bak at generation 1.
std::string save_two_generations(const std::filesystem::path& path) {
    LogCapture quiet;  // a live file moved aside earlier is reported missing
    // Local to this function, so the store is gone before the caller opens its own on the same
    // path; two live stores there would compete for the lock.
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    write_generation(store, 1);
    // Each generation needs its own flush: the second one is what leaves generation 1 behind as
    // the backup. EXPECT is used because gtest's ASSERT macros cannot return from a function that
    // has a result.
    EXPECT_TRUE(store.flush());
    write_generation(store, 2);
    EXPECT_TRUE(store.flush());
    return read_bytes(path);
}

// The generation tells which file was used: 2 would mean the damaged file was accepted, 1 is the
// backup, 0 is neither.
TEST(PrefsStoreLoad, DamagedLiveFileFallsBackToTheBackup) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        TempDir dir;
        const auto path = dir.path() / "prefs.json";
        const std::string bad = d.spoil(save_two_generations(path));
        write_bytes(path, bad);

        // Starts after the setup saves and before the store, so the single entry counted below can
        // only come from this open().
        LogCapture log;
        PrefsStore store(make_posix_file_ops());
        store.open(path);
        EXPECT_EQ(read_generation(store), 1);
        // Stops the test here on a wrong count, because the next line indexes the first entry.
        ASSERT_EQ(log.entries().size(), 1u);
        const LogEntry& line = log.entries()[0];
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find(d.reason), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("moved it to " + path.string() + ".damaged-1"), std::string::npos)
            << line.text;
        EXPECT_NE(line.text.find("using the backup"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(read_bytes(dir.path() / "prefs.json.damaged-1"), bad) << "kept as it was";
        // Falling back only reads the backup; no new live file appears until something is saved.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(PrefsStoreLoad, AFileThatIsNoSaveIsLeftAsItIsAndTheRunDoesNotSave) {
    for (const Damage& d : kForeign) {
        SCOPED_TRACE(d.name);
        TempDir dir;
        const auto path = dir.path() / "prefs.json";
        // The comma operator runs the two saves first, drops the live bytes they return and then
        // reads the backup they left.
        const std::string backup = (save_two_generations(path), read_bytes(path.string() + ".bak"));
        // The setup run leaves its lock file behind. With it removed, a lock found at the end
        // could only have been made by the open under test.
        std::filesystem::remove(path.string() + ".lock");
        const std::string other = d.spoil(read_bytes(path));
        write_bytes(path, other);

        LogCapture log;
        {
            // Destroyed before the files are compared, so a write made while closing would be
            // noticed too.
            PrefsStore store(make_posix_file_ops());
            store.open(path);
            EXPECT_FALSE(store.saving());
            // The backup holds a good generation 1 here, yet the result must be 0: a foreign live
            // file does not lead to the fallback that a damaged one does.
            EXPECT_EQ(read_generation(store), 0) << "nothing of a file that is not ours is used";
            ASSERT_EQ(log.entries().size(), 1u);
            const LogEntry& line = log.entries()[0];
            EXPECT_EQ(line.level, LogLevel::Error);
            EXPECT_NE(line.text.find(d.reason), std::string::npos) << line.text;
            EXPECT_NE(line.text.find("this run's progress will not be saved"), std::string::npos)
                << line.text;
            write_generation(store, 5);
            EXPECT_FALSE(store.save_now());
        }
        EXPECT_EQ(read_bytes(path), other) << "not renamed, replaced or changed";
        EXPECT_EQ(read_bytes(path.string() + ".bak"), backup);
        EXPECT_FALSE(std::filesystem::exists(path.string() + ".damaged-1"));
        EXPECT_FALSE(std::filesystem::exists(path.string() + ".lock")) << "nothing made beside it";
    }
}

// A downgrade: the newer game's progress stays for the newer game.
TEST(PrefsStoreLoad, ASaveOfANewerVersionIsRefusedAndLeftUntouched) {
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    // Only the version digit changes and the checksum text stays as it was, yet the log below must
    // name the version as the reason.
    const std::string newer =
        replace_once(save_two_generations(path), "\"version\": 1", "\"version\": 2");
    std::filesystem::remove(path.string() + ".lock");
    // The first pass puts the newer save at the live path beside a generation 1 backup, the second
    // makes it the backup with no live file.
    for (const char* name : {"prefs.json", "prefs.json.bak"}) {
        SCOPED_TRACE(name);
        write_bytes(dir.path() / name, newer);
        // The live file still holds the newer save from the first pass and would be refused first,
        // so the backup would never be what is tested.
        if (std::string(name) == "prefs.json.bak") std::filesystem::remove(path);
        LogCapture log;
        {
            PrefsStore store(make_posix_file_ops());
            store.open(path);
            EXPECT_FALSE(store.saving());
            // The count is also 0 when nothing was logged, so the failure message checks for an
            // empty log before indexing it.
            ASSERT_EQ(log.count("saved by a newer version of the game"), 1)
                << (log.entries().empty() ? "" : log.entries()[0].text);
            EXPECT_EQ(log.count("unsupported format version 2"), 1);
            write_generation(store, 5);
            EXPECT_FALSE(store.save_now());
        }
        EXPECT_EQ(read_bytes(dir.path() / name), newer);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / (std::string(name) + ".damaged-1")));
    }
}

TEST(PrefsStoreLoad, DamagedLiveAndBackupStartEmptyAndSayBoth) {
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    save_two_generations(path);
    write_bytes(path, cut_save(30));
    // Cut at another length than the live file; both cuts must be reported as truncated, in one
    // entry.
    write_bytes(dir.path() / "prefs.json.bak", cut_save(40));

    LogCapture log;
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    EXPECT_EQ(read_generation(store), 0);
    ASSERT_EQ(log.entries().size(), 1u);
    const std::string& text = log.entries()[0].text;
    // Cannot match the backup's part of the text, where ".bak" stands between the name and "is".
    EXPECT_NE(text.find("prefs.json is damaged (truncated"), std::string::npos) << text;
    EXPECT_NE(text.find("prefs.json.bak is damaged too (truncated"), std::string::npos) << text;
    EXPECT_NE(text.find(path.string() + ".bak.damaged-1"), std::string::npos) << text;
    EXPECT_NE(text.find("starting with empty preferences"), std::string::npos) << text;
}

TEST(PrefsStoreLoad, DamagedFileWithoutBackupStartsEmpty) {
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    // No store has run in this folder, so the cut file is alone and there is nothing to fall back
    // to.
    write_bytes(path, cut_save(60));
    LogCapture log;
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    EXPECT_EQ(read_generation(store), 0);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("there is no backup; starting with empty preferences"),
              std::string::npos)
        << log.entries()[0].text;
}

TEST(PrefsStoreLoad, MissingLiveFileUsesTheBackup) {
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    save_two_generations(path);
    // Removed rather than spoiled: nothing can be moved aside, and the one log line must say
    // missing, not damaged.
    std::filesystem::remove(path);
    LogCapture log;
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    EXPECT_EQ(read_generation(store), 1);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("is missing; using the backup"), std::string::npos)
        << log.entries()[0].text;
}

TEST(PrefsStoreLoad, LaterDamageGetsTheNextFreeName) {
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    for (int round = 1; round <= 2; ++round) {
        save_two_generations(path);
        // The length differs by round, 51 bytes and then 52, so the bytes show which round a moved
        // file came from. Round 1 must end up in .damaged-1 and round 2, finding that name taken,
        // in .damaged-2.
        write_bytes(path, cut_save(50 + round));
        LogCapture log;
        PrefsStore store(make_posix_file_ops());
        store.open(path);
        EXPECT_EQ(read_bytes(dir.path() / ("prefs.json.damaged-" + std::to_string(round))),
                  cut_save(50 + round));
    }
}

TEST(PrefsStoreLoad, SaveAfterFallbackKeepsTheGoodBackup) {
    // The damaged live file was moved aside; the first save must not turn
    // anything but a good state into the backup.
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    save_two_generations(path);
    write_bytes(path, cut_save(70));
    {
        LogCapture log;
        PrefsStore store(make_posix_file_ops());
        store.open(path);
        // Memory holds generation 1 from the backup at this point, and the live path is empty. The
        // save puts 3 there.
        write_generation(store, 3);
        ASSERT_TRUE(store.flush());
    }
    // With generation 3 deleted, the next open has to read the backup. Getting 1 shows that saving
    // 3 neither replaced it nor put the cut file in its place.
    std::filesystem::remove(path);
    LogCapture log;
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    EXPECT_EQ(read_generation(store), 1);
}

TEST(PrefsStoreLoad, LeftoverTemporaryFilesAreRemoved) {
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    save_two_generations(path);
    // One leftover for the live file and one for the backup, since both name patterns must be
    // cleaned up; other.txt shows that the rest of the folder is spared.
    write_bytes(dir.path() / "prefs.json.tmp-99-0", "half a sa");
    write_bytes(dir.path() / "prefs.json.bak.tmp-99-1", "x");
    write_bytes(dir.path() / "other.txt", "not ours");
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    // The complete live save still wins; nothing is taken from the leftovers.
    EXPECT_EQ(read_generation(store), 2);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.tmp-99-0"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.bak.tmp-99-1"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "other.txt"));
}

}  // namespace
}  // namespace engine
