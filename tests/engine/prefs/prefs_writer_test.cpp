// The store's writer thread: a flush hands the state over and returns while the
// disk is still busy, states wait in order, a newer one replaces a waiting one,
// and a failure on the thread is taken in by a later flush. The writes are held
// at their fsync by a gate the test opens, so every case is decided by the order
// of calls, never by timing.

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/prefs/prefs_file_format.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace engine {
namespace {

using testing::read_generation;
using testing::TempDir;
using testing::write_generation;

// Shared between the test and the ops the store owns (and its writer thread).
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    bool holding = false;  // the writer waits at the gate
    int fail_fsync = 0;    // an errno every file fsync fails with
    std::map<FileHandle, std::string> open_files;
    std::vector<std::string> written;  // the temporary files' bytes, in fsync order

    void close() {
        const std::lock_guard lock(mutex);
        closed = true;
    }
    void open() {
        {
            const std::lock_guard lock(mutex);
            closed = false;
        }
        changed.notify_all();
    }
    void wait_until_holding() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return holding; });
    }
    void set_failure(int error) {
        const std::lock_guard lock(mutex);
        fail_fsync = error;
    }
    std::vector<int> written_generations() {
        const std::lock_guard lock(mutex);
        std::vector<int> gens;
        for (const std::string& text : written) {
            const PrefsDecodeResult d = decode_prefs_file(text);
            const auto it = d.values.find("key0");
            gens.push_back(it == d.values.end() ? -1 : std::get<int>(it->second));
        }
        return gens;
    }
};

// Real files, with every file fsync passing the gate first.
class GatedFileOps final : public FileOps {
public:
    explicit GatedFileOps(Gate& gate) : real_(make_posix_file_ops()), gate_(gate) {}

    int inspect(const std::filesystem::path& p, FileInfo& out) override {
        return real_->inspect(p, out);
    }
    int resolve(const std::filesystem::path& p, std::filesystem::path& out) override {
        return real_->resolve(p, out);
    }
    int read_file(const std::filesystem::path& p, std::size_t max_size, std::string& out,
                  FileInfo& opened) override {
        return real_->read_file(p, max_size, out, opened);
    }
    int list_dir(const std::filesystem::path& d, std::vector<std::string>& names) override {
        return real_->list_dir(d, names);
    }
    int create_directories(const std::filesystem::path& d) override {
        return real_->create_directories(d);
    }
    int open_for_write(const std::filesystem::path& p, FileHandle& out) override {
        return real_->open_for_write(p, out);
    }
    int write(FileHandle f, const char* data, std::size_t size, std::size_t& written) override {
        const int e = real_->write(f, data, size, written);
        const std::lock_guard lock(gate_.mutex);
        gate_.open_files[f].append(data, written);
        return e;
    }
    int fsync(FileHandle f) override {
        std::unique_lock lock(gate_.mutex);
        gate_.holding = true;
        gate_.changed.notify_all();
        gate_.changed.wait(lock, [this] { return !gate_.closed; });
        gate_.holding = false;
        gate_.written.push_back(std::move(gate_.open_files[f]));
        gate_.open_files.erase(f);
        if (gate_.fail_fsync) return gate_.fail_fsync;
        lock.unlock();
        return real_->fsync(f);
    }
    int close(FileHandle f) override { return real_->close(f); }
    int link(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return real_->link(from, to);
    }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return real_->rename(from, to);
    }
    int rename_no_replace(const std::filesystem::path& from,
                          const std::filesystem::path& to) override {
        return real_->rename_no_replace(from, to);
    }
    int remove(const std::filesystem::path& p) override { return real_->remove(p); }
    int fsync_dir(const std::filesystem::path& d) override { return real_->fsync_dir(d); }
    int lock(const std::filesystem::path& p, std::string_view note, FileHandle& out,
             std::string& holder_note) override {
        return real_->lock(p, note, out, holder_note);
    }
    int lock_in_place(FileHandle lock, const std::filesystem::path& p) override {
        return real_->lock_in_place(lock, p);
    }
    void unlock(FileHandle lock) override { real_->unlock(lock); }

private:
    std::unique_ptr<FileOps> real_;
    Gate& gate_;
};

class PrefsWriterThread : public ::testing::Test {
protected:
    void SetUp() override { open_store(); }
    void open_store() {
        store_ = std::make_unique<PrefsStore>(std::make_unique<GatedFileOps>(gate_),
                                              PrefsStore::Writing::OnWriterThread);
        store_->open(path_);
    }
    // Read beside the store, which holds the file's lock.
    int on_disk() {
        const PrefsDecodeResult d = decode_prefs_file(testing::read_bytes(path_));
        const auto it = d.values.find("key0");
        return it == d.values.end() ? 0 : std::get<int>(it->second);
    }

    TempDir dir_;
    std::filesystem::path path_ = dir_.path() / "prefs.json";
    Gate gate_;
    std::unique_ptr<PrefsStore> store_;
};

TEST_F(PrefsWriterThread, AFlushReturnsWhileTheDiskIsBusyAndTheNewestWaitingStateWins) {
    gate_.close();
    write_generation(*store_, 1);
    EXPECT_TRUE(store_->flush());
    gate_.wait_until_holding();  // generation 1 is being written, held at its fsync
    // The frames go on: each hands over its state without waiting for the disk.
    for (int gen = 2; gen <= 4; ++gen) {
        write_generation(*store_, gen);
        EXPECT_TRUE(store_->flush());
        EXPECT_TRUE(store_->dirty()) << "generation " << gen << " is not on disk yet";
    }
    gate_.open();
    store_->finish_writes();
    EXPECT_EQ(gate_.written_generations(), (std::vector<int>{1, 4}))
        << "written in order, the states that waited replaced by the newest";
    EXPECT_FALSE(store_->dirty());
    EXPECT_EQ(store_->unsaved_reason(), "");
    EXPECT_EQ(on_disk(), 4);
}

TEST_F(PrefsWriterThread, TheStoresEndWritesTheLastStateHandedOver) {
    gate_.close();
    write_generation(*store_, 1);
    store_->flush();
    gate_.wait_until_holding();
    write_generation(*store_, 2);
    store_->flush();
    gate_.open();
    store_.reset();  // a quit: waits for the write under way and the one waiting
    EXPECT_EQ(gate_.written_generations(), (std::vector<int>{1, 2}));
    EXPECT_EQ(on_disk(), 2);
}

TEST_F(PrefsWriterThread, AFailedWriteIsTakenInByALaterFlushAndSaveNowRetriesIt) {
    write_generation(*store_, 1);
    ASSERT_TRUE(store_->save_now());
    LogCapture log;
    gate_.set_failure(ENOSPC);
    write_generation(*store_, 2);
    store_->flush();  // handed over; the failure may be known at once or later
    store_->finish_writes();
    EXPECT_TRUE(store_->dirty());
    EXPECT_EQ(store_->unsaved_reason(), "fsync failed: No space left on device");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("free some disk space"), std::string::npos)
        << log.entries()[0].text;
    EXPECT_FALSE(store_->flush()) << "the next try waits after a failure";
    EXPECT_EQ(on_disk(), 1) << "the failed write left the old state whole";

    gate_.set_failure(0);
    EXPECT_TRUE(store_->save_now()) << "the end of a run tries again at once and waits";
    EXPECT_FALSE(store_->dirty());
    EXPECT_EQ(on_disk(), 2);
    EXPECT_NE(log.entries().back().text.find("again"), std::string::npos);
}

TEST_F(PrefsWriterThread, OpeningAnotherFileFinishesTheWritesOfTheFirst) {
    gate_.close();
    write_generation(*store_, 5);
    store_->flush();
    gate_.wait_until_holding();
    gate_.open();
    const std::filesystem::path other = dir_.path() / "other" / "prefs.json";
    store_->open(other);
    EXPECT_EQ(on_disk(), 5);
    EXPECT_EQ(read_generation(*store_), 0) << "the other file's values, none yet";
}

}  // namespace
}  // namespace engine
