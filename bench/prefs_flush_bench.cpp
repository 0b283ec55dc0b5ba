// A prefs flush of 200 keys (one changed, as in a frame) against the least a
// durable replace of the same bytes needs: write, fsync, close, rename and the
// folder's fsync, in the same folder. The two alternate, flush and replace, flush
// and replace, each timed on its own, so that the disk's drift over the run
// falls on both alike. Goal: the flush at most 1.1x the raw replace.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../tests/support/temp_dir.h"
#include "engine/prefs/prefs_store.h"
#include "ratio.h"

namespace {

// Times two ways of saving the same preferences in one temporary folder: the engine store's flush,
// and a hand-written replace with plain POSIX calls. Each round changes one key in the store,
// flushes it, makes the same change in a separate map and writes that map's encoding as the raw
// file. The store and the map must therefore change together, or the two sides would write
// different bytes. The benchmark adds up its own clock readings and hands their ratio to
// bench::goal, which run() judges at the end.
constexpr int kKeys = 200;

engine::PrefsValues sample_values() {
    engine::PrefsValues v;
    for (int i = 0; i < kKeys; ++i) {
        const std::string n = std::to_string(i);
        // Yields 67 ints, 67 floats and 66 strings. Key 0 is the int "UnlockLevel0", the one the
        // benchmark changes.
        switch (i % 3) {
            case 0:
                v.emplace("UnlockLevel" + n, i);
                break;
            case 1:
                v.emplace("Volume_" + n, static_cast<float>(i) * 0.01f);
                break;
            default:
                v.emplace("Profile_" + n, "player name " + n);
                break;
        }
    }
    return v;
}

void fill(engine::PrefsStore& store, const engine::PrefsValues& values) {
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) store.set_int(key, *i);
        if (const float* f = std::get_if<float>(&value)) store.set_float(key, *f);
        if (const std::string* s = std::get_if<std::string>(&value)) store.set_string(key, *s);
    }
}

// The new name set by a rename is stored in the folder, so it may be lost in a power cut until the
// folder itself is synced.
bool fsync_folder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    // close() comes first in the condition so that the descriptor is released even when fsync
    // failed.
    return ::close(fd) == 0 && ok;
}

bool raw_replace(const std::filesystem::path& temp, const std::filesystem::path& target,
                 const std::string& bytes) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    // write() may take fewer bytes than asked, so the loop goes on from where it stopped. An error
    // ends it with done short of the size, which counts as failure below.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    // The rename happens only after the data is written, synced and closed, so a failure before it
    // leaves the old target whole. A leftover temp file is truncated by the next call.
    return ::close(fd) == 0 && ok && ::rename(temp.c_str(), target.c_str()) == 0;
}

bool durable_replace(const std::filesystem::path& dir, const std::filesystem::path& temp,
                     const std::filesystem::path& target, const std::string& bytes) {
    return raw_replace(temp, target, bytes) && fsync_folder(dir);
}

using Clock = std::chrono::steady_clock;

void BM_FlushThenRawReplace(benchmark::State& state) {
    test_support::TempDir dir("prefs-bench");
    engine::PrefsValues values = sample_values();
    engine::PrefsStore store(engine::make_posix_file_ops());
    store.open(dir.path() / "prefs.json");
    fill(store, values);
    store.flush();
    const auto target = dir.path() / "raw.json";
    const auto temp = dir.path() / "raw.json.tmp";
    durable_replace(dir.path(), temp, target, engine::encode_prefs_file(values));
    std::chrono::duration<double> flushing{0}, replacing{0};
    int counter = 0;
    for (auto _ : state) {
        ++counter;
        store.set_int("UnlockLevel0", counter);  // one changed key, as in a frame
        const auto a = Clock::now();
        if (!store.flush()) state.SkipWithError("flush failed");
        const auto b = Clock::now();
        state.PauseTiming();
        values.insert_or_assign("UnlockLevel0", counter);
        const std::string bytes = engine::encode_prefs_file(values);  // the same bytes
        state.ResumeTiming();
        const auto c = Clock::now();
        if (!durable_replace(dir.path(), temp, target, bytes)) {
            state.SkipWithError("raw replace failed");
        }
        const auto d = Clock::now();
        flushing += b - a;
        replacing += d - c;
    }
    const double n = static_cast<double>(state.iterations());
    const double flush_us = flushing.count() / n * 1e6;
    const double raw_us = replacing.count() / n * 1e6;
    state.counters["flush_us"] = flush_us;
    state.counters["raw_replace_us"] = raw_us;
    std::printf("prefs flush %.1f us, raw durable replace of the same bytes %.1f us: %.3fx\n",
                flush_us, raw_us, flush_us / raw_us);
    bench::goal("prefs flush / raw durable replace", flush_us / raw_us, bench::AtMost, 1.1);
}

// Shows what the encoding costs by itself, without any file work.
void BM_EncodeOnly(benchmark::State& state) {
    const engine::PrefsValues values = sample_values();
    for (auto _ : state) benchmark::DoNotOptimize(engine::encode_prefs_file(values));
}

// One run of a fixed count: the goal is checked once, on all the pairs.
BENCHMARK(BM_FlushThenRawReplace)->UseRealTime()->Iterations(1000);
BENCHMARK(BM_EncodeOnly);

}  // namespace

int main(int argc, char** argv) {
    bench::compares("prefs_flush_bench",
                    "a prefs flush (encode, temporary file, fsync, rename, folder fsync, backup) "
                    "against a raw durable replace of the same bytes, interleaved");
    return bench::run(argc, argv, {});
}
