#pragma once
// Helpers shared by the prefs tests: a temporary folder on the real disk, and
// "generations": a state in which every key carries the same number, so that
// a file that mixes two saves or lost some keys is told from a whole one.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "support/temp_dir.h"

namespace engine::testing {

using test_support::TempDir;

// The names in a folder, sorted: what a run left beside the save.
inline std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string read_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_bytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The user and group "nobody".
inline constexpr uid_t kNobody = 65534;
inline constexpr int kCannotDropPrivileges = 77;

// Runs `body` in a child process as "nobody", so that file permissions apply
// even when the tests run as root (root reads and writes anything); its exit
// code, or kCannotDropPrivileges when this machine does not allow it.
inline int as_nobody(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(kCannotDropPrivileges);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline constexpr int kGenerationKeys = 12;

inline void write_generation(PrefsStore& store, int gen) {
    for (int i = 0; i < kGenerationKeys; ++i) store.set_int("key" + std::to_string(i), gen);
    store.set_float("gen_float", static_cast<float>(gen) + 0.25f);
    store.set_string("gen_text", "generation \"" + std::to_string(gen) + "\"\n");
}

// The generation the store holds: 0 when empty, -1 when its keys disagree.
inline int read_generation(const PrefsStore& store) {
    if (!store.has_key("key0")) {
        for (int i = 1; i < kGenerationKeys; ++i)
            if (store.has_key("key" + std::to_string(i))) return -1;
        return store.has_key("gen_float") || store.has_key("gen_text") ? -1 : 0;
    }
    const int gen = store.get_int("key0", -1);
    for (int i = 1; i < kGenerationKeys; ++i)
        if (store.get_int("key" + std::to_string(i), -1) != gen) return -1;
    if (store.get_float("gen_float", -1.0f) != static_cast<float>(gen) + 0.25f) return -1;
    if (store.get_string("gen_text") != "generation \"" + std::to_string(gen) + "\"\n") return -1;
    return gen;
}

}  // namespace engine::testing
