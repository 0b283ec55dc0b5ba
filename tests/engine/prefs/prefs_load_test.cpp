// Loading damaged files: each kind of damage falls back to the backup (or to
// nothing), moves the bad file aside and says so in one log line.

#include <gtest/gtest.h>

#include <functional>

#include "engine/log.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace engine {
namespace {

using testing::read_bytes;
using testing::read_generation;
using testing::TempDir;
using testing::write_bytes;
using testing::write_generation;

// Opens a PrefsStore on save files that were spoiled, removed or left half written, and checks
// what it loads, logs and leaves in the folder. The generation read back tells the source: 2 is
// the live file, 1 its backup and 0 neither. save_two_generations builds the starting state with a
// store that is gone when it returns, the test then changes the files by hand, and a new store
// opens them. The log capture has to exist before open(), which is where loading is reported.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& good)> spoil;  // empty: not a file at all
    const char* reason;                                         // expected in the log line
};

// Returns the text unchanged when `from` is absent. A pattern that no longer fits the save format
// therefore leaves the file good, and the test fails because it reads generation 2 instead of 1.
std::string replace_once(std::string s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

// Each spoiler gets the bytes of a generation 2 save, which is why two patterns look for "key3":
// 2. Changing that 2 to 3 keeps the JSON valid, so the checksum is what has to notice it.
const Damage kDamages[] = {
    {"zero length", [](const std::string&) { return std::string(); }, "empty file"},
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
    {"newer version",
     [](const std::string& g) { return replace_once(g, "\"version\": 1", "\"version\": 2"); },
     "unsupported format version 2"},
    {"float not a number text",
     [](const std::string& g) {
         // Dropping the quotes leaves valid JSON with the same number, so the loader has to refuse
         // the type of the value, not its amount.
         return replace_once(g, "\"gen_float\": \"2.25\"", "\"gen_float\": 2.25");
     },
     "not a float text"},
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

// Leaves prefs.json at generation 2 and prefs.json.bak at generation 1.
std::string save_two_generations(const std::filesystem::path& path) {
    LogCapture quiet;  // a live file moved aside earlier is reported missing
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    write_generation(store, 1);
    EXPECT_TRUE(store.flush());
    // In a fresh folder the first flush has no earlier file to keep; this second one turns
    // generation 1 into the backup as it puts generation 2 in place.
    write_generation(store, 2);
    EXPECT_TRUE(store.flush());
    return read_bytes(path);
}

// Each kind of damage gets its own folder, so the moved file is numbered 1 every time and no
// backup carries over from the kind before.
TEST(PrefsStoreLoad, DamagedLiveFileFallsBackToTheBackup) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        TempDir dir;
        const auto path = dir.path() / "prefs.json";
        const std::string bad = d.spoil(save_two_generations(path));
        write_bytes(path, bad);

        LogCapture log;
        PrefsStore store(make_posix_file_ops());
        store.open(path);
        // 2 would mean that the spoiled file was accepted, 0 that the backup was not used.
        EXPECT_EQ(read_generation(store), 1);
        ASSERT_EQ(log.entries().size(), 1u);
        const LogEntry& line = log.entries()[0];
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find(d.reason), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("moved it to " + path.string() + ".damaged-1"), std::string::npos)
            << line.text;
        EXPECT_NE(line.text.find("using the backup"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(read_bytes(dir.path() / "prefs.json.damaged-1"), bad) << "kept as it was";
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(PrefsStoreLoad, DamagedLiveAndBackupStartEmptyAndSayBoth) {
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    save_two_generations(path);
    // An opened brace with no end counts as truncated and the backup below as an empty file, so
    // the two reasons in the one line can be told apart.
    write_bytes(path, "{");
    write_bytes(dir.path() / "prefs.json.bak", "");

    LogCapture log;
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    EXPECT_EQ(read_generation(store), 0);
    ASSERT_EQ(log.entries().size(), 1u);
    const std::string& text = log.entries()[0].text;
    EXPECT_NE(text.find("prefs.json is damaged (truncated"), std::string::npos) << text;
    EXPECT_NE(text.find("prefs.json.bak is damaged too (empty file)"), std::string::npos) << text;
    EXPECT_NE(text.find(path.string() + ".bak.damaged-1"), std::string::npos) << text;
    EXPECT_NE(text.find("starting with empty preferences"), std::string::npos) << text;
}

TEST(PrefsStoreLoad, DamagedFileWithoutBackupStartsEmpty) {
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    write_bytes(path, "garbage");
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
        // The second round starts from what the first left: no live file, a backup and
        // prefs.json.damaged-1. Two new saves build a good pair again, "bad 2" replaces the live
        // file, and since the name ending in 1 is taken it goes to prefs.json.damaged-2.
        save_two_generations(path);
        write_bytes(path, "bad " + std::to_string(round));
        LogCapture log;
        PrefsStore store(make_posix_file_ops());
        store.open(path);
        EXPECT_EQ(read_bytes(dir.path() / ("prefs.json.damaged-" + std::to_string(round))),
                  "bad " + std::to_string(round));
    }
}

TEST(PrefsStoreLoad, SaveAfterFallbackKeepsTheGoodBackup) {
    // The damaged live file was moved aside; the first save must not turn
    // anything but a good state into the backup.
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    save_two_generations(path);
    write_bytes(path, "junk");
    {
        LogCapture log;
        PrefsStore store(make_posix_file_ops());
        store.open(path);
        // Generation 1 was loaded from the backup, so this save puts 3 at the free live name and
        // has to leave 1 as the backup.
        write_generation(store, 3);
        ASSERT_TRUE(store.flush());
    }
    // With generation 3 deleted, the next open has nothing but the backup to read. Getting 0 below
    // would mean that the good backup was lost or overwritten with junk.
    std::filesystem::remove(path);
    LogCapture log;
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    EXPECT_EQ(read_generation(store), 1);
}

// open() clears the temporary names of both the live file and the backup and still loads
// generation 2 from the live file. other.txt shows that the clearing goes by name and does not
// empty the folder.
TEST(PrefsStoreLoad, LeftoverTemporaryFilesAreRemoved) {
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    save_two_generations(path);
    write_bytes(dir.path() / "prefs.json.tmp-99-0", "half a sa");
    write_bytes(dir.path() / "prefs.json.bak.tmp-99-1", "x");
    write_bytes(dir.path() / "other.txt", "not ours");
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    EXPECT_EQ(read_generation(store), 2);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.tmp-99-0"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.bak.tmp-99-1"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "other.txt"));
}

}  // namespace
}  // namespace engine
