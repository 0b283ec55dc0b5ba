// The debug log's file, opened as the save is: each case a real object at the
// log's name. Only a regular file of one name is appended to; a link, a pipe or
// a hard link means no log file, at once, and the object stays as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "engine/log.h"
#include "engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

// Closes the log file whatever the test did.
struct LogFile {
    bool open(const fs::path& path, std::string& error) {
        return Log::get().set_file(path.string(), error);
    }
    ~LogFile() {
        std::string ignored;
        Log::get().set_file({}, ignored);
    }
};

TEST(LogFile, ANewOrOwnFileIsAppendedToAndNotInheritedByLaunchedPrograms) {
    TempDir dir;
    const fs::path path = dir.path() / "busgame.log";
    write_bytes(path, "an earlier run\n");
    LogFile file;
    std::string error;
    ASSERT_TRUE(file.open(path, error)) << error;
    {
        LogCapture quiet;
        log_line("this run");
    }
    EXPECT_EQ(read_bytes(path), "an earlier run\nthis run\n");
    // The descriptor is close-on-exec: a browser the game starts does not get it.
    int checked = 0;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (fs::read_symlink(fd.path(), ec) != path) continue;
        const int flags = ::fcntl(std::stoi(fd.path().filename().string()), F_GETFD);
        EXPECT_TRUE(flags & FD_CLOEXEC);
        ++checked;
    }
    EXPECT_EQ(checked, 1);
}

TEST(LogFile, ALinkAPipeOrAHardLinkAtItsNameMeansNoLogFile) {
    const struct {
        const char* name;
        std::function<void(const fs::path& at, const fs::path& other)> make;
        const char* says;
    } cases[] = {
        {"a link to someone's file",
         [](const fs::path& at, const fs::path& other) { fs::create_symlink(other, at); },
         "is a symbolic link, which is not followed"},
        {"a named pipe nobody reads",
         [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
         "is not a regular file"},
        {"a hard link to someone's file",
         [](const fs::path& at, const fs::path& other) { fs::create_hard_link(other, at); },
         "is a hard link to another file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir.path() / "busgame.log";
        const fs::path other = dir.path() / "bashrc";
        write_bytes(other, "export PATH\n");
        c.make(path, other);
        LogFile file;
        std::string error;
        EXPECT_FALSE(file.open(path, error));  // a pipe opened for writing would wait here
        EXPECT_EQ(error, "the debug log " + path.string() + " " + c.says);
        {
            LogCapture quiet;
            log_line("a line for nobody's file");
        }
        EXPECT_EQ(read_bytes(other), "export PATH\n") << "untouched";
    }
}

}  // namespace
}  // namespace engine
