// Reading files from outside the game (content, input scripts, settings): each
// case is a real object on the real file system. A pipe or a device must be
// refused at once, never waited on or read without end.

#include "engine/outside_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

#include "engine/prefs/prefs_test_support.h"
#include "engine/printable.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

constexpr std::size_t kCap = 64 * 1024;

// Runs `body` in a child that is killed after a few seconds, so that a read
// which waits for ever fails the test instead of hanging it. The child's exit
// code, or -SIGALRM when it hung.
int in_child_with_deadline(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(5);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The refusal of `path`, found within the deadline; "(hung)" when it waited.
std::string refusal_of(const fs::path& path) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return "(no pipe)";
    const int code = in_child_with_deadline([&] {
        ::close(pipe_fds[0]);
        std::string error;
        const auto text = read_outside_file(path, {"the level file", kCap}, error);
        const std::string out =
            text ? std::string("(read ") + std::to_string(text->size()) + ")" : error;
        [[maybe_unused]] const ssize_t n = ::write(pipe_fds[1], out.data(), out.size());
        return 0;
    });
    ::close(pipe_fds[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    return code == 0 ? said : "(hung or died: " + std::to_string(code) + ")";
}

TEST(OutsideFile, AnythingButARegularFileIsRefusedAtOnceNamingIt) {
    TempDir dir;
    const fs::path pipe = dir.path() / "mode1.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0) << std::strerror(errno);
    fs::create_symlink(pipe, dir.path() / "link-to-pipe.json");
    fs::create_symlink("/dev/zero", dir.path() / "zeros.json");
    fs::create_directory(dir.path() / "folder.json");
    const struct {
        fs::path path;
        const char* says;
    } cases[] = {
        {pipe, "it is a named pipe, not a file"},
        {dir.path() / "link-to-pipe.json", "it is a named pipe, not a file"},
        // Read as a stream, /dev/zero never ends.
        {dir.path() / "zeros.json", "it is a character device, not a file"},
        {dir.path() / "folder.json", "it is a folder, not a file"},
        {dir.path() / "missing.json", "there is no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const std::string said = refusal_of(c.path);
        EXPECT_EQ(said, "the level file " + c.path.string() + " cannot be used: " + c.says);
    }
}

TEST(OutsideFile, AFileOverTheCapIsRefusedByItsSizeAndOneAtTheCapIsRead) {
    TempDir dir;
    const fs::path big = dir.path() / "script.txt";
    {
        std::ofstream(big) << "";
        // A 30 MB file that costs no disk: it must not be read at all.
        ASSERT_EQ(::truncate(big.c_str(), 30 << 20), 0);
    }
    EXPECT_EQ(refusal_of(big), "the level file " + big.string() + " cannot be used: it is " +
                                   std::to_string(30 << 20) + " bytes, more than the " +
                                   std::to_string(kCap) + " bytes such a file may have");
    ASSERT_EQ(::truncate(big.c_str(), kCap), 0);
    EXPECT_EQ(refusal_of(big), "(read " + std::to_string(kCap) + ")");
    // A link to a regular file is read like the file.
    fs::create_symlink(big, dir.path() / "link.txt");
    EXPECT_EQ(refusal_of(dir.path() / "link.txt"), "(read " + std::to_string(kCap) + ")");
}

TEST(OutsideFile, TheNameInTheErrorIsCleanedAndCut) {
    TempDir dir;
    const fs::path odd = dir.path() / ("bell\a-escape\x1b[2J-" + std::string(300, 'x') + ".json");
    std::string error;
    EXPECT_FALSE(read_outside_file(odd, {"the build list", kCap}, error));
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
    EXPECT_EQ(error.find('\a'), std::string::npos) << error;
    EXPECT_NE(error.find("bell?-escape?[2J-"), std::string::npos) << error;
    EXPECT_NE(error.find("x...x"), std::string::npos) << "cut in the middle: " << error;
    EXPECT_NE(error.find("x.json cannot be used"), std::string::npos) << "the end stays: " << error;
    EXPECT_LT(error.size(), 300u);
}

}  // namespace
}  // namespace engine
