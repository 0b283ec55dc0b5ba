// What is not the game's own is never harmed, each case built as a real object
// on the real file system: a file that is no save (named, linked or hard
// linked), a lock the game did not make or may not open, a save folder moved
// away while the game runs, and a save too big for the reader.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "engine/log.h"
#include "engine/prefs/prefs_file_format.h"
#include "engine/prefs/prefs_files.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::as_nobody;
using testing::names_in;
using testing::read_bytes;
using testing::read_generation;
using testing::TempDir;
using testing::write_bytes;
using testing::write_generation;

ino_t inode_of(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

void save_generation(const fs::path& path, int gen) {
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    write_generation(store, gen);
    ASSERT_TRUE(store.flush());
}

constexpr const char* kConfig = "[user]\n\tname = Ana\n\temail = ana@example.org\n";

// --prefs naming someone's configuration file: the file, the link or the hard
// link at the save path leads to it.
TEST(PrefsNotOurs, AFileThatIsNoSaveIsNeitherMovedNorReplacedHoweverItIsNamed) {
    const struct {
        const char* name;
        std::function<void(const fs::path& at, const fs::path& config)> make;
    } cases[] = {
        {"the file itself", {}},
        {"a link to it", [](const fs::path& at, const fs::path& c) { fs::create_symlink(c, at); }},
        {"a hard link to it",
         [](const fs::path& at, const fs::path& c) { fs::create_hard_link(c, at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir home, game;
        const fs::path config = home.path() / ".gitconfig";
        write_bytes(config, kConfig);
        const fs::path path = c.make ? game.path() / "prefs.json" : config;
        if (c.make) c.make(path, config);
        const ino_t config_inode = inode_of(config);
        const auto home_before = names_in(home.path());
        const auto game_before = names_in(game.path());

        LogCapture log;
        {
            PrefsStore store(make_posix_file_ops());
            store.open(path);
            EXPECT_FALSE(store.saving());
            ASSERT_EQ(log.entries().size(), 1u);
            EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
            EXPECT_NE(log.entries()[0].text.find("not a save file of this game"), std::string::npos)
                << log.entries()[0].text;
            write_generation(store, 1);
            EXPECT_FALSE(store.flush());
            EXPECT_FALSE(store.save_now());
            EXPECT_EQ(log.entries().size(), 1u) << "said once";
        }
        EXPECT_EQ(read_bytes(config), kConfig);
        EXPECT_EQ(inode_of(config), config_inode) << "not renamed or replaced";
        EXPECT_EQ(names_in(home.path()), home_before) << "no .damaged, .bak, .lock or .tmp";
        EXPECT_EQ(names_in(game.path()), game_before);
    }
}

// Root's lock, left by a run with sudo, met by the player's own run: the
// second game must not save unlocked beside a first one. Root opens any file,
// so the player's run is made as the user "nobody", for whom root's 0644 lock
// truly cannot be opened for writing.
TEST(PrefsNotOurs, ALockThatCannotBeOpenedMeansNoSavingSaidOnce) {
    TempDir dir;
    const fs::path path = dir.path() / "prefs.json";
    const fs::path lock = path.string() + ".lock";
    const bool root = ::geteuid() == 0;
    save_generation(path, 1);
    ASSERT_TRUE(fs::exists(lock));
    // The folder and the save are the player's; only the lock is not.
    if (root) {
        ASSERT_EQ(::chown(dir.path().c_str(), testing::kNobody, testing::kNobody), 0);
        ASSERT_EQ(::chown(path.c_str(), testing::kNobody, testing::kNobody), 0);
    } else {
        ASSERT_EQ(::chmod(lock.c_str(), 0444), 0);
    }
    const std::string saved = read_bytes(path);
    const auto run = [&] {
        LogCapture log;
        PrefsStore first(make_posix_file_ops());
        first.open(path);
        if (log.entries().size() != 1) return 10;
        const std::string& text = log.entries()[0].text;
        if (text.find("its lock " + lock.string() + " cannot be taken (Permission denied)") ==
            std::string::npos)
            return 11;
        if (text.find("remove it") == std::string::npos) return 12;
        if (first.saving() || read_generation(first) != 1) return 13;
        // A second game beside it: neither may write.
        PrefsStore second(make_posix_file_ops());
        second.open(path);
        write_generation(first, 2);
        write_generation(second, 3);
        if (first.flush() || second.flush() || first.save_now() || second.save_now()) return 14;
        if (log.entries().size() != 2) return 15;
        return 0;
    };
    const int result = root ? as_nobody(run) : run();
    if (result == testing::kCannotDropPrivileges) GTEST_SKIP() << "cannot run as another user here";
    EXPECT_EQ(result, 0) << "see the return codes of `run`";
    EXPECT_EQ(read_bytes(path), saved) << "nothing was saved without the lock";
}

TEST(PrefsNotOurs, AHardLinkOrAStrangeFileAtTheLockNameIsNeverTruncated) {
    const struct {
        const char* name;
        std::string content;
        bool hard_link;
        const char* says;
    } cases[] = {
        {"a hard link to an empty file", "", true, "is a hard link to another file"},
        {"a hard link to another game's lock note", "pid 42\n", true,
         "is a hard link to another file"},
        {"a file of someone else's", "my notes\n", false,
         "holds a file that is not a lock of this game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir.path() / "prefs.json";
        const fs::path other = dir.path() / "other.txt";
        const fs::path lock = path.string() + ".lock";
        write_bytes(other, c.content);
        if (c.hard_link) {
            fs::create_hard_link(other, lock);
        } else {
            fs::rename(other, lock);
        }
        const fs::path kept = c.hard_link ? other : lock;
        LogCapture log;
        {
            PrefsStore store(make_posix_file_ops());
            store.open(path);
            EXPECT_FALSE(store.saving());
            ASSERT_EQ(log.entries().size(), 1u);
            EXPECT_NE(log.entries()[0].text.find("its lock " + lock.string() + " " + c.says),
                      std::string::npos)
                << log.entries()[0].text;
            write_generation(store, 1);
            EXPECT_FALSE(store.save_now());
        }
        EXPECT_EQ(read_bytes(kept), c.content) << "not truncated, no note written into it";
        EXPECT_FALSE(fs::exists(path)) << "nothing saved without our own lock";
    }
}

// The player moves the save folder away while the game runs; a second game
// then starts on the same path. The first game must not write into the new
// folder without its lock, or one of the two games loses its progress.
TEST(PrefsNotOurs, ASaveFolderMovedAwayDuringTheRunIsWrittenOnlyUnderANewLock) {
    TempDir dir;
    const fs::path folder = dir.path() / "busgame";
    const fs::path path = folder / "prefs.json";
    LogCapture log;
    PrefsStore first(make_posix_file_ops());
    first.open(path);
    write_generation(first, 1);
    ASSERT_TRUE(first.flush());

    fs::rename(folder, dir.path() / "busgame-old");
    PrefsStore second(make_posix_file_ops());
    second.open(path);
    ASSERT_TRUE(second.saving()) << "the folder is new: the second game holds its lock";
    write_generation(second, 10);
    ASSERT_TRUE(second.flush());

    write_generation(first, 2);
    EXPECT_FALSE(first.flush());
    EXPECT_FALSE(first.save_now());
    EXPECT_EQ(log.count("went away during the run"), 1);
    EXPECT_EQ(log.count("another running game is saving to it"), 1);
    EXPECT_FALSE(first.saving());
    EXPECT_EQ(read_generation(first), 2) << "the first game plays on from memory";
    PrefsStore check(make_posix_file_ops());
    second = PrefsStore();
    check.open(path);
    EXPECT_EQ(read_generation(check), 10) << "the second game's progress is whole";
    EXPECT_EQ(read_generation([&] {
                  PrefsStore old(make_posix_file_ops());
                  old.open(dir.path() / "busgame-old" / "prefs.json");
                  return old;
              }()),
              1)
        << "and the moved folder holds what was saved there";
}

// The largest string value that still fits a file of `size` bytes.
std::string filler_for(std::size_t size) {
    const std::size_t empty = encode_prefs_file({{"name", std::string()}}).size();
    return std::string(size - empty, 'a');
}

TEST(PrefsNotOurs, TheWriterNeverWritesAFileTheReaderRefuses) {
    TempDir dir;
    const fs::path path = dir.path() / "prefs.json";
    const std::string fits = filler_for(PrefsFiles::kMaxFileSize);
    ASSERT_EQ(encode_prefs_file({{"name", fits}}).size(), PrefsFiles::kMaxFileSize);
    LogCapture log;
    {
        PrefsStore store(make_posix_file_ops());
        store.open(path);
        store.set_string("name", fits);
        ASSERT_TRUE(store.flush()) << "a file of exactly the limit is written";
        store.set_string("name", fits + "a");
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.save_now());
        EXPECT_NE(store.unsaved_reason().find("the progress is 1048577 bytes, more than the "
                                              "1048576 bytes a save file may have"),
                  std::string::npos)
            << store.unsaved_reason();
        EXPECT_EQ(log.count("could not save"), 1);
    }
    EXPECT_EQ(fs::file_size(path), PrefsFiles::kMaxFileSize);
    PrefsStore again(make_posix_file_ops());
    again.open(path);
    EXPECT_TRUE(again.saving());
    EXPECT_EQ(again.get_string("name"), fits) << "the next start reads the last save that fitted";
    EXPECT_FALSE(fs::exists(path.string() + ".damaged-1"));
}

}  // namespace
}  // namespace engine
