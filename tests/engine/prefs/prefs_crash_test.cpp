// Crash safety: whatever instant a save is cut at, the files load to the old
// or the new state, whole.
//  1. The in-memory file system cuts a save at each call and then decides, in
//     every combination, which unsynced bytes and folder entries survived.
//  2. A real child process saves in a loop and is killed with SIGKILL.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/log.h"
#include "engine/prefs/prefs_file_format.h"
#include "engine/prefs/prefs_store.h"
#include "fake_file_system.h"
#include "prefs_test_support.h"
#include "scripted_file_ops.h"

namespace engine {
namespace {

using testing::borrow;
using testing::FakeFileSystem;
using testing::read_generation;
using testing::TempDir;
using testing::write_generation;

const std::filesystem::path kPath = "/home/player/.local/share/busgame/prefs.json";

struct Situation {
    const char* name;
    int saved_before;   // generations saved (and made durable) before the cut save
    bool live_spoiled;  // the live file was found damaged when the store opened
    int expected_old;   // the state a cut save may fall back to
};

const Situation kSituations[] = {
    {"first save ever", 0, false, 0},
    {"live file only", 1, false, 1},
    {"live file and backup", 2, false, 2},
    {"live file damaged, running on the backup", 2, true, 1},
};

// Builds the situation on `fs` and returns a store holding generation
// `saved_before + 1`, not yet saved.
std::unique_ptr<PrefsStore> prepare(FakeFileSystem& fs, const Situation& s) {
    {
        PrefsStore writer(borrow(fs));
        writer.open(kPath);
        for (int g = 1; g <= s.saved_before; ++g) {
            write_generation(writer, g);
            EXPECT_TRUE(writer.flush());
        }
    }
    // A save cut short, as a disk that loses data might leave one.
    if (s.live_spoiled) fs.put_durable_file(kPath, encode_prefs_file({{"key0", 9}}).substr(0, 40));
    auto store = std::make_unique<PrefsStore>(borrow(fs));
    LogCapture quiet;
    store->open(kPath);
    EXPECT_EQ(read_generation(*store), s.expected_old);
    fs.sync_everything();
    write_generation(*store, s.saved_before + 1);
    return store;
}

struct Outcome {
    int generation;
    std::string log;
};

Outcome load_after_reboot(FakeFileSystem& fs) {
    LogCapture log;
    PrefsStore store(borrow(fs));
    store.open(kPath);
    std::string text;
    for (const LogEntry& e : log.entries()) text += e.text + "\n";
    return {read_generation(store), text};
}

TEST(PrefsCrash, SaveCutAtEveryCallLeavesTheOldOrTheNewState) {
    for (const Situation& s : kSituations) {
        SCOPED_TRACE(s.name);
        int calls_of_save = 0;
        {
            FakeFileSystem fs;
            auto store = prepare(fs, s);
            const int start = fs.calls();
            ASSERT_TRUE(store->flush());
            calls_of_save = fs.calls() - start;
        }
        const int fresh = s.saved_before + 1;
        for (int cut = 0; cut <= calls_of_save; ++cut) {
            // First learn how many folder changes are pending at this cut.
            std::size_t pending = 0;
            {
                FakeFileSystem fs;
                auto store = prepare(fs, s);
                fs.crash_after(cut);
                LogCapture quiet;
                store->flush();
                pending = fs.pending_entry_changes();
            }
            ASSERT_LT(pending, 10u);
            for (const auto lost : FakeFileSystem::kAllLostData) {
                for (std::uint64_t kept = 0; kept < (std::uint64_t{1} << pending); ++kept) {
                    SCOPED_TRACE("cut after " + std::to_string(cut) + " calls, lost data mode " +
                                 std::to_string(static_cast<int>(lost)) + ", kept entries " +
                                 std::to_string(kept));
                    FakeFileSystem fs;
                    auto store = prepare(fs, s);
                    fs.crash_after(cut);
                    bool saved = false;
                    {
                        LogCapture quiet;
                        saved = store->flush();
                    }
                    store.reset();
                    fs.reboot(lost, kept);
                    const Outcome o = load_after_reboot(fs);
                    if (saved) {
                        EXPECT_EQ(o.generation, fresh) << "a save that succeeded is durable";
                    } else {
                        EXPECT_TRUE(o.generation == s.expected_old || o.generation == fresh)
                            << "loaded generation " << o.generation;
                    }
                    EXPECT_EQ(o.log.find("damaged"), std::string::npos) << o.log;
                    // Only a live file that was already gone may still be missing.
                    if (!s.live_spoiled) {
                        EXPECT_EQ(o.log, "");
                    }
                }
            }
        }
    }
}

TEST(PrefsCrash, ManyCutSavesInARowNeverLoseTheLastWholeState) {
    std::mt19937 rng(20240611);
    FakeFileSystem fs;
    int known = 0;  // the generation the disk is known to hold
    int next = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto store = std::make_unique<PrefsStore>(borrow(fs));
        {
            LogCapture log;
            store->open(kPath);
            EXPECT_TRUE(log.entries().empty());
        }
        ASSERT_EQ(read_generation(*store), known);
        const int saves = 1 + static_cast<int>(rng() % 3);
        int attempted = known;
        bool all_saved = true;
        fs.crash_after(static_cast<int>(rng() % 30));
        for (int i = 0; i < saves; ++i) {
            attempted = ++next;
            write_generation(*store, attempted);
            LogCapture quiet;
            all_saved = store->flush();
            if (!all_saved) break;
            known = attempted;  // durable from here on
        }
        store.reset();
        const auto lost =
            FakeFileSystem::kAllLostData[rng() % std::size(FakeFileSystem::kAllLostData)];
        fs.reboot(lost, (std::uint64_t{rng()} << 32) | rng());
        LogCapture log;
        PrefsStore probe(borrow(fs));
        probe.open(kPath);
        const int loaded = read_generation(probe);
        if (all_saved) {
            EXPECT_EQ(loaded, known);
        } else {
            EXPECT_TRUE(loaded == known || loaded == attempted) << "loaded " << loaded;
        }
        EXPECT_TRUE(log.entries().empty());
        known = loaded;
        fs.sync_everything();  // the probe's clean-up of leftovers is durable too
    }
    EXPECT_GT(known, 0);
}

// ---- a real process killed at random instants ----

// Saves one generation after the other on the writer thread, as the game does:
// three frames hand their state over without waiting, the fourth waits for the
// disk and then tells the parent (one byte down `saved_fd`), so every kill can
// come after real progress however slowly a loaded machine starts the child,
// and may cut the writer mid-save while the main thread hands over the next.
[[noreturn]] void save_forever(const std::filesystem::path& path, int saved_fd) {
    Log::get().set_stderr(false);
    PrefsStore store(make_posix_file_ops(), PrefsStore::Writing::OnWriterThread);
    store.open(path);
    int gen = read_generation(store);
    if (gen < 0) ::_exit(3);
    for (;;) {
        write_generation(store, ++gen);
        if (gen % 4 != 0) {
            if (!store.flush()) ::_exit(2);
            continue;
        }
        if (!store.save_now()) ::_exit(2);
        const char one = 1;
        if (::write(saved_fd, &one, 1) != 1) ::_exit(4);
    }
}

TEST(PrefsCrash, ProcessKilledWhileSavingLeavesAWholeState) {
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    std::mt19937 rng(7);  // fixed seed: the same kill delays every run
    std::uniform_int_distribution<int> delay_us(0, 4000);
    int last = 0;
    int kills_after_progress = 0;
    int kills_mid_save = 0;  // a temporary file was left: the kill cut a save
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    for (int kill_no = 0; kill_no < 300 && std::chrono::steady_clock::now() < deadline; ++kill_no) {
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(saved[0]);
            save_forever(path, saved[1]);
        }
        ::close(saved[1]);
        // At least one whole save first, then a kill at a random instant after it.
        char got = 0;
        ASSERT_EQ(::read(saved[0], &got, 1), 1) << "the saver never saved";
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(saved[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, exit code "
                                         << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            if (e.path().filename().string().find(".tmp-") != std::string::npos) {
                ++kills_mid_save;
                break;
            }
        }
        LogCapture log;
        PrefsStore store(make_posix_file_ops());
        store.open(path);
        const int gen = read_generation(store);
        ASSERT_GE(gen, last) << "kill " << kill_no << " lost saved state";
        if (gen > last) ++kills_after_progress;
        last = gen;
        EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
    }
    EXPECT_GT(kills_after_progress, 10) << "the saver hardly ever got to save";
    EXPECT_GT(kills_mid_save, 10) << "the kills hardly ever cut a save";
}

}  // namespace
}  // namespace engine
