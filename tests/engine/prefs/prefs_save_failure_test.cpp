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

std::vector<std::string> folder_names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int generation_on_disk(const std::filesystem::path& path) {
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
        plan_.reset();
        ASSERT_TRUE(store_->flush());
        clean_save_ = plan_.calls;
        good_bytes_ = read_bytes(path_);
    }

    TempDir dir_;
    std::filesystem::path path_ = dir_.path() / "prefs.json";
    std::unique_ptr<FileOps> posix_ = make_posix_file_ops();
    FaultPlan plan_;
    std::unique_ptr<PrefsStore> store_;
    std::vector<std::string> clean_save_;  // the calls of one save that succeeds
    std::string good_bytes_;
};

TEST_F(PrefsSaveFailure, AnErrorAtAnyCallKeepsTheGoodFileAndMemoryAndIsRetried) {
    const std::vector<std::string> expected_calls = {
        "open_for_write", "write", "fsync", "close", "link", "rename", "rename", "fsync_dir"};
    ASSERT_EQ(clean_save_, expected_calls);
    const int commit = 6;  // the rename over the live file
    int gen = 2;
    for (const int error : {ENOSPC, EIO, EROFS, EACCES}) {
        for (int call = 0; call < static_cast<int>(clean_save_.size()); ++call) {
            SCOPED_TRACE(std::string(std::strerror(error)) + " at " + clean_save_[call]);
            const std::string before = read_bytes(path_);
            write_generation(*store_, ++gen);
            LogCapture log;
            plan_.reset();
            plan_.fail_call = call;
            plan_.fail_error = error;
            EXPECT_FALSE(store_->flush());
            EXPECT_TRUE(store_->dirty());
            EXPECT_EQ(read_generation(*store_), gen) << "memory keeps the change";
            if (call <= commit) {
                EXPECT_EQ(read_bytes(path_), before) << "the live file is not touched";
            } else {
                EXPECT_EQ(generation_on_disk(path_), gen) << "the new file was already in place";
            }
            EXPECT_EQ(folder_names(dir_.path()),
                      (std::vector<std::string>{"prefs.json", "prefs.json.bak"}))
                << "no temporary file is left behind";

            plan_.fail_call = 0;  // the disk stays full for a few more frames
            for (int frame = 0; frame < 3; ++frame) {
                plan_.reset();
                EXPECT_FALSE(store_->flush());
            }
            EXPECT_EQ(log.count("could not save"), 1) << "logged once, not once per frame";
            EXPECT_NE(log.entries().at(0).text.find(std::strerror(error)), std::string::npos);

            plan_.fail_call = -1;
            plan_.reset();
            EXPECT_TRUE(store_->flush());
            EXPECT_FALSE(store_->dirty());
            EXPECT_EQ(log.count("saved " + path_.string() + " again"), 1);
            EXPECT_EQ(generation_on_disk(path_), gen);
        }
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
    EXPECT_EQ(std::count(plan_.calls.begin(), plan_.calls.end(), "write"), (size + 6) / 7);
}

TEST_F(PrefsSaveFailure, FolderWithoutHardLinksGetsACopiedBackup) {
    write_generation(*store_, 3);
    plan_.reset();
    plan_.fail_call = 4;  // link
    plan_.fail_error = EPERM;
    EXPECT_TRUE(store_->flush());
    EXPECT_EQ(generation_on_disk(path_), 3);
    std::filesystem::remove(path_);
    LogCapture log;
    EXPECT_EQ(generation_on_disk(path_), 2) << "the backup holds the previous state";
}

TEST_F(PrefsSaveFailure, FolderRemovedWhileRunningIsMadeAgain) {
    std::filesystem::remove_all(dir_.path());
    write_generation(*store_, 3);
    LogCapture log;
    EXPECT_FALSE(store_->flush());
    EXPECT_TRUE(store_->flush());
    EXPECT_EQ(generation_on_disk(path_), 3);
}

TEST(PrefsSaveReadOnlyFolder, RealReadOnlyFolderFailsCleanlyAndRecovers) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a 0555 folder anyway; the injected EROFS / EACCES "
                        "cases of PrefsSaveFailure cover this";
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    write_generation(store, 1);
    ASSERT_TRUE(store.flush());
    const std::string good = read_bytes(path);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    write_generation(store, 2);
    LogCapture log;
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.count("could not save"), 1);
    EXPECT_EQ(read_bytes(path), good);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(generation_on_disk(path), 2);
}

}  // namespace
}  // namespace engine
