// The content folder as the game meets it at start-up: every data file is read
// safely, and the first one that cannot be played is named.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "content/content.h"
#include "engine/prefs/prefs_test_support.h"

namespace {

namespace fs = std::filesystem;

// A whole copy of the game's content, to spoil one file of.
struct ContentCopy {
    ContentCopy() {
        fs::copy(content::default_content_paths().root, dir.path() / "content",
                 fs::copy_options::recursive);
    }
    content::ContentPaths paths() const { return {dir.path() / "content"}; }
    engine::testing::TempDir dir;
};

TEST(ContentFiles, AWholeFolderHasNoProblem) {
    const ContentCopy copy;
    EXPECT_EQ(content::content_problem(copy.paths()), "");
}

TEST(ContentFiles, APipeOrAHugeFileInTheFolderIsNamedInsteadOfWaitedOn) {
    const struct {
        const char* file;
        bool pipe;  // else a 100 MB file
        const char* says;
    } cases[] = {
        {"build_list.json", true, "the build list "},
        {"frontend.json", true, "the settings file "},
        {"levels/mode2.json", true, "the level file "},
        {"levels/gameplay2.json", false, "the level file "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ContentCopy copy;
        const fs::path file = copy.paths().root / c.file;
        fs::remove(file);
        if (c.pipe) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        } else {
            engine::testing::write_bytes(file, "{");
            ASSERT_EQ(::truncate(file.c_str(), 100 << 20), 0);
        }
        const std::string problem = content::content_problem(copy.paths());
        EXPECT_EQ(problem.find(c.says + file.string() + " cannot be used: "), 0u) << problem;
        EXPECT_NE(problem.find(c.pipe ? "it is a named pipe" : "more than the"), std::string::npos)
            << problem;
    }
}

}  // namespace
