// Saves that fail on a real folder: an errno injected at each call of a save.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/log.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"
#include "scripted_file_ops.h"

namespace engine {
namespace {

using testing::borrow;
using testing::FaultPlan;
using testing::read_bytes;
using testing::read_generation;
using testing::TempDir;
using testing::write_generation;

// Runs saves on a real folder with an errno, a short write or an interruption injected, and checks
// what stays on disk, in memory and in the log. The fixture's store reaches the real file
// operations through plan_, which records the calls and fails the chosen one. reset() restarts
// that record but keeps the chosen fault, so tests call it just before the save they mean to hit.
// A second store without the plan then reads the disk back. The last test injects nothing and
// makes its folder read-only instead.
std::vector<std::string> folder_names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// In sorted order, because folder_names sorts before the comparison. The lock file belongs to the
// list while the fixture's store is open.
const std::vector<std::string> kFiles = {"prefs.json", "prefs.json.bak", "prefs.json.lock"};

// Read by a second store while the first one runs (it says that it does not save).
int generation_on_disk(const std::filesystem::path& path) {
    LogCapture quiet;
    // Uses plain file operations, so this read is neither failed nor recorded by a test's plan. If
    // the live file is gone it returns the backup's generation, which the tests use to look at the
    // backup.
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    return read_generation(store);
}

class PrefsSaveFailure : public ::testing::Test {
protected:
    // A store at generation 2 on disk (generation 1 as the backup).
    void SetUp() override {
        store_ = std::make_unique<PrefsStore>(borrow(*posix_, &plan_));
        store_->open(path_);
        write_generation(*store_, 1);
        ASSERT_TRUE(store_->flush());
        write_generation(*store_, 2);
        // Leaves open() and the first save out of the record: clean_save_ has to hold exactly one
        // save, and one that had a live file to turn into a backup.
        plan_.reset();
        ASSERT_TRUE(store_->flush());
        clean_save_ = plan_.calls;
        good_bytes_ = read_bytes(path_);
    }

    // The order of the members matters: path_ is built from dir_, and store_ uses posix_ and plan_
    // through borrow(). Declared after them, store_ is destroyed while they still exist.
    TempDir dir_;
    std::filesystem::path path_ = dir_.path() / "prefs.json";
    std::filesystem::path backup_path() const { return path_.string() + ".bak"; }
    std::unique_ptr<FileOps> posix_ = make_posix_file_ops();
    FaultPlan plan_;
    std::unique_ptr<PrefsStore> store_;
    std::vector<std::string> clean_save_;  // the calls of one save that succeeds
    std::string good_bytes_;
};

TEST_F(PrefsSaveFailure, AnErrorAtAnyCallKeepsTheGoodFileAndMemoryAndIsRetried) {
    enum class Outcome { Kept, SavedWithoutBackup, InPlace };
    struct Step {
        const char* call;
        Outcome outcome;  // of a save whose call at this step fails
    };
    const Step steps[] = {
        {"lock_in_place", Outcome::Kept},  // the lock is still where it was taken
        {"open_for_write", Outcome::Kept},
        {"write", Outcome::Kept},
        {"fsync", Outcome::Kept},
        {"close", Outcome::Kept},
        {"inspect", Outcome::Kept},                // which file was written
        {"inspect", Outcome::Kept},                // what is at the live name
        {"inspect", Outcome::SavedWithoutBackup},  // the backup: what is at its name,
        {"link", Outcome::SavedWithoutBackup},     // its new name,
        {"rename", Outcome::SavedWithoutBackup},   // and the rename to it
        {"rename", Outcome::Kept},                 // over the live file
        {"fsync_dir", Outcome::InPlace},           // the new file was already in place
    };
    std::vector<std::string> expected_calls;
    for (const Step& step : steps) expected_calls.emplace_back(step.call);
    ASSERT_EQ(clean_save_, expected_calls);
    int gen = 2;
    for (const int error : {ENOSPC, EIO, EROFS, EACCES}) {
        for (int call = 0; call < static_cast<int>(clean_save_.size()); ++call) {
            SCOPED_TRACE(std::string(std::strerror(error)) + " at " + clean_save_[call]);
            const Outcome outcome = steps[call].outcome;
            const std::string before = read_bytes(path_);
            write_generation(*store_, ++gen);
            LogCapture log;
            plan_.reset();
            plan_.fail_call = call;
            plan_.fail_error = error;
            if (outcome == Outcome::SavedWithoutBackup) {
                EXPECT_TRUE(store_->flush()) << "a backup that fails does not stop the save";
                EXPECT_EQ(log.count("without a new backup"), 1);
                EXPECT_EQ(generation_on_disk(path_), gen);
                EXPECT_EQ(folder_names(dir_.path()), kFiles) << "no temporary file left behind";
                // The next save keeps a backup again (and would say so again if not).
                write_generation(*store_, ++gen);
                plan_.fail_call = -1;
                EXPECT_TRUE(store_->flush());
                std::filesystem::remove(path_);
                EXPECT_EQ(generation_on_disk(path_), gen - 1) << "the backup is the one before";
                std::filesystem::copy_file(backup_path(), path_);
                // A save put back by hand is judged once (a read more), then
                // the saves are as before.
                write_generation(*store_, ++gen);
                EXPECT_TRUE(store_->flush());
                continue;
            }
            EXPECT_FALSE(store_->flush());
            EXPECT_TRUE(store_->dirty());
            EXPECT_EQ(read_generation(*store_), gen) << "memory keeps the change";
            if (outcome == Outcome::Kept) {
                EXPECT_EQ(read_bytes(path_), before) << "the live file is not touched";
            } else {
                EXPECT_EQ(generation_on_disk(path_), gen) << "the new file was already in place";
            }
            EXPECT_EQ(folder_names(dir_.path()), kFiles) << "no temporary file left behind";

            plan_.fail_call = 0;  // the disk stays full for a few more frames
            for (int frame = 0; frame < 3; ++frame) {
                plan_.reset();
                EXPECT_FALSE(store_->flush());
            }
            EXPECT_EQ(log.count("could not save"), 1) << "logged once, not once per frame";
            EXPECT_NE(log.entries().at(0).text.find(std::strerror(error)), std::string::npos);
            EXPECT_NE(store_->unsaved_reason().find(std::strerror(error)), std::string::npos);

            plan_.fail_call = -1;
            plan_.reset();
            EXPECT_TRUE(store_->save_now());
            EXPECT_FALSE(store_->dirty());
            EXPECT_EQ(store_->unsaved_reason(), "");
            EXPECT_EQ(log.count("saved " + path_.string() + " again"), 1);
            EXPECT_EQ(generation_on_disk(path_), gen);
        }
    }
}

TEST_F(PrefsSaveFailure, AFailingDiskIsTriedLessAndLessOftenNotEveryFrame) {
    plan_.fail_every = "open_for_write";
    plan_.fail_error = ENOSPC;
    write_generation(*store_, 3);
    LogCapture log;
    plan_.reset();
    const int frames = 100000;  // about 28 minutes of frames at 60 a second
    for (int frame = 0; frame < frames; ++frame) EXPECT_FALSE(store_->flush());
    // A try starts with one open_for_write and a waiting flush makes none, so this counts the
    // tries.
    const auto tries = std::count(plan_.calls.begin(), plan_.calls.end(), "open_for_write");
    EXPECT_LT(tries, 120) << "tried on " << tries << " of " << frames << " frames";
    // At the longest wait, one try and the kMaxRetryWait frames skipped after it take
    // kMaxRetryWait + 1 frames. The 1 taken off allows for a last wait that is cut short.
    EXPECT_GT(tries, frames / (PrefsStore::kMaxRetryWait + 1) - 1) << "but still tried";
    EXPECT_EQ(log.count("could not save"), 1);
    // Space comes back: the save goes through within the longest wait.
    plan_.fail_every.clear();
    int waited = 0;
    while (!store_->flush()) ASSERT_LE(++waited, PrefsStore::kMaxRetryWait);
    EXPECT_EQ(generation_on_disk(path_), 3);
}

TEST_F(PrefsSaveFailure, TheAdviceFitsTheError) {
    struct Case {
        int error;
        const char* advice;
    };
    for (const Case& c :
         {Case{ENOSPC, "free some disk space"}, Case{EDQUOT, "disk quota"},
          Case{EROFS, "the file system is read-only"},
          Case{EACCES, "give this user write access to the folder"},
          Case{ENAMETOOLONG, "choose a shorter save path"}, Case{EIO, "check the disk"}}) {
        SCOPED_TRACE(std::strerror(c.error));
        write_generation(*store_, c.error + 100);
        LogCapture log;
        plan_.reset();
        plan_.fail_call = 0;
        plan_.fail_error = c.error;
        EXPECT_FALSE(store_->save_now());
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_NE(log.entries()[0].text.find(c.advice), std::string::npos) << log.entries()[0].text;
        if (c.error != ENOSPC) {
            EXPECT_EQ(log.entries()[0].text.find("disk space"), std::string::npos);
        }
        // A save that succeeds ends this failure, so the next case logs its own line instead of
        // being taken as a repeat.
        plan_.fail_call = -1;
        EXPECT_TRUE(store_->save_now());
    }
}

TEST_F(PrefsSaveFailure, ShortWritesAndInterruptedCallsStillWriteTheWholeFile) {
    plan_.max_write = 7;
    plan_.interrupt_each_call = true;
    write_generation(*store_, 3);
    plan_.reset();
    LogCapture log;
    EXPECT_TRUE(store_->flush());
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(generation_on_disk(path_), 3);
    const auto size = static_cast<std::ptrdiff_t>(read_bytes(path_).size());
    // Division rounded up: a file of 100 bytes would need (100 + 6) / 7 = 15 writes, 14 of 7 bytes
    // and one of 2.
    EXPECT_EQ(std::count(plan_.calls.begin(), plan_.calls.end(), "write"), (size + 6) / 7);
}

TEST_F(PrefsSaveFailure, FolderWithoutHardLinksGetsACopiedBackup) {
    write_generation(*store_, 3);
    plan_.reset();
    plan_.fail_call = static_cast<int>(std::find(clean_save_.begin(), clean_save_.end(), "link") -
                                       clean_save_.begin());
    plan_.fail_error = EPERM;
    EXPECT_TRUE(store_->flush());
    EXPECT_EQ(generation_on_disk(path_), 3);
    std::filesystem::remove(path_);
    LogCapture log;
    EXPECT_EQ(generation_on_disk(path_), 2) << "the backup holds the previous state";
}

// The lock went with the folder: the folder is made again, and saved to only
// once this game holds a lock in it again.
TEST_F(PrefsSaveFailure, FolderRemovedWhileRunningIsMadeAgainUnderANewLock) {
    std::filesystem::remove_all(dir_.path());
    write_generation(*store_, 3);
    LogCapture log;
    EXPECT_TRUE(store_->flush());
    EXPECT_EQ(log.count("went away during the run"), 1);
    EXPECT_EQ(generation_on_disk(path_), 3);
    LogCapture second;
    PrefsStore other(make_posix_file_ops());
    other.open(path_);
    EXPECT_FALSE(other.saving()) << "the new lock is held";
}

TEST(PrefsSaveReadOnlyFolder, RealReadOnlyFolderFailsCleanlyAndRecovers) {
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    // Root writes into a 0555 folder anyway: then the folder is nobody's and
    // the store runs as nobody.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(dir.path().c_str(), testing::kNobody, testing::kNobody), 0);
    }
    // Returns a number instead of using assertions, because that number is what as_nobody hands
    // back: 0 when everything held, 10 to 18 for the check that did not.
    const auto run = [&] {
        PrefsStore store(make_posix_file_ops());
        store.open(path);
        write_generation(store, 1);
        if (!store.flush()) return 10;
        const std::string good = read_bytes(path);
        if (::chmod(dir.path().c_str(), 0555) != 0) return 11;
        write_generation(store, 2);
        LogCapture log;
        if (store.flush() || store.flush()) return 12;
        if (log.count("could not save") != 1) return 13;
        if (log.count("give this user write access to the folder") != 1) return 14;
        if (read_bytes(path) != good) return 15;
        if (::chmod(dir.path().c_str(), 0755) != 0) return 16;
        if (!store.save_now()) return 17;
        return generation_on_disk(path) == 2 ? 0 : 18;
    };
    const int result = root ? testing::as_nobody(run) : run();
    if (result == testing::kCannotDropPrivileges) GTEST_SKIP() << "cannot run as another user here";
    EXPECT_EQ(result, 0) << "see the return codes of `run`";
}

}  // namespace
}  // namespace engine
