// The desktop link launcher: a program started with an argument vector (no
// shell ever reads the link) and reaped when it ends, so a session of opened
// links leaves no zombie processes behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/application.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

// Waits (a bounded while, for other processes) until `done` holds.
template <class F>
bool eventually(F done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// True when this process has no child left, not even an unreaped one; the
// children are only looked at, not reaped here.
bool no_children() {
    siginfo_t info{};
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 && errno == ECHILD;
}

TEST(UrlLauncher, EveryLinkProgramIsReapedAndGetsTheLinkAsOneArgument) {
    const fs::path dir =
        fs::temp_directory_path() / ("busgame-links-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Stands in for xdg-open: writes what it was given, one file per call.
    const fs::path opener = dir / "opener";
    std::ofstream(opener) << "#!/bin/sh\n"
                             "printf '%s' \"$1\" > \"$(dirname \"$0\")/got-$$\"\n";
    fs::permissions(opener, fs::perms::owner_all);

    engine::LogCapture log;
    engine::Application app;
    app.set_url_launcher(
        [&](const std::string& url) { return engine::launch_program(opener.string(), url); });
    // Shell syntax in a link stays text: nothing runs it.
    const std::string link = "https://example.com/?a=1;touch${IFS}pwned&b=$(id)`id`";
    constexpr int kLinks = 12;
    for (int i = 0; i < kLinks; ++i) ASSERT_TRUE(app.open_url(link));
    EXPECT_FALSE(app.open_url("file:///etc/passwd")) << "only http(s) is opened";

    auto got = [&] {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (!e.path().filename().string().starts_with("got-")) continue;
            std::ifstream in(e.path());
            std::ostringstream s;
            s << in.rdbuf();
            out.push_back(s.str());
        }
        return out;
    };
    // Started when open_url returned: once none is left, each has written its file.
    ASSERT_TRUE(eventually(no_children)) << "a link program was left unreaped";
    const auto args = got();
    EXPECT_EQ(args.size(), static_cast<std::size_t>(kLinks));
    for (const std::string& arg : args) EXPECT_EQ(arg, link);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
    fs::remove_all(dir);
}

TEST(UrlLauncher, AProgramThatCannotStartIsALoggedFailure) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::launch_program("/nonexistent/xdg-open", "https://example.com"));
    EXPECT_TRUE(log.contains("could not start /nonexistent/xdg-open"));
}

}  // namespace
