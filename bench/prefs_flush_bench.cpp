// A prefs flush of 200 keys against the least a durable replace of the same
// bytes needs (write, fsync, close, rename), in the same folder and the same
// run. The flush adds the encoding, the backup link and the folder fsync; the
// goal is at most 1.2x the raw replace.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "ratio.h"

namespace {

constexpr int kKeys = 200;

class BenchDir {
public:
    BenchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

engine::PrefsValues sample_values() {
    engine::PrefsValues v;
    for (int i = 0; i < kKeys; ++i) {
        const std::string n = std::to_string(i);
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

void BM_PrefsFlush(benchmark::State& state) {
    BenchDir dir;
    engine::PrefsStore store(engine::make_posix_file_ops());
    store.open(dir.path() / "prefs.json");
    fill(store, sample_values());
    store.flush();
    int counter = 0;
    for (auto _ : state) {
        store.set_int("UnlockLevel0", ++counter);  // one changed key, as in a frame
        if (!store.flush()) state.SkipWithError("flush failed");
    }
}

bool fsync_folder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool raw_replace(const std::filesystem::path& temp, const std::filesystem::path& target,
                 const std::string& bytes) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok && ::rename(temp.c_str(), target.c_str()) == 0;
}

void BM_RawWriteFsyncRename(benchmark::State& state) {
    BenchDir dir;
    const std::string bytes = engine::encode_prefs_file(sample_values());
    const auto target = dir.path() / "raw.json";
    const auto temp = dir.path() / "raw.json.tmp";
    raw_replace(temp, target, bytes);
    for (auto _ : state) {
        if (!raw_replace(temp, target, bytes)) state.SkipWithError("raw replace failed");
    }
}

// Not the goal's baseline: the same plus the folder fsync that makes the
// rename durable, to show how much of the gap that one call is.
void BM_RawWriteFsyncRenameFsyncDir(benchmark::State& state) {
    BenchDir dir;
    const std::string bytes = engine::encode_prefs_file(sample_values());
    const auto target = dir.path() / "raw.json";
    const auto temp = dir.path() / "raw.json.tmp";
    raw_replace(temp, target, bytes);
    for (auto _ : state) {
        if (!raw_replace(temp, target, bytes) || !fsync_folder(dir.path()))
            state.SkipWithError("raw replace failed");
    }
}

void BM_EncodeOnly(benchmark::State& state) {
    const engine::PrefsValues values = sample_values();
    for (auto _ : state) benchmark::DoNotOptimize(engine::encode_prefs_file(values));
}

BENCHMARK(BM_PrefsFlush)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_RawWriteFsyncRename)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_RawWriteFsyncRenameFsyncDir)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_EncodeOnly);

}  // namespace

int main(int argc, char** argv) {
    const std::string flush = "BM_PrefsFlush/min_time:1.000/real_time";
    return bench::run(argc, argv,
                      {{flush, "BM_RawWriteFsyncRename/min_time:1.000/real_time", 1.2},
                       // report only: the gap that is not the folder fsync
                       {flush, "BM_RawWriteFsyncRenameFsyncDir/min_time:1.000/real_time", 0.0}});
}
