// The desktop link launcher: a program started with an argument vector (no
// shell ever reads the link) and reaped when it ends, so a session of opened
// links leaves no zombie processes behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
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

// xdg-open on a machine with no browser starts, then exits with a failure: the
// link's outcome is known only then, on the reaping thread, and reaches the
// application's link outcomes; a program that cannot start is a failed link at once.
TEST(UrlLauncher, ALinkProgramThatFailsIsAFailedLinkAndOneThatSucceedsIsNot) {
    const fs::path dir =
        fs::temp_directory_path() / ("busgame-link-outcome-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const struct {
        const char* script;
        std::uint64_t failures;
    } cases[] = {{"exit 0", 0}, {"exit 3", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const fs::path opener = dir / (std::string("opener-") + c.script[5]);
        std::ofstream(opener) << "#!/bin/sh\n" << c.script << "\n";
        fs::permissions(opener, fs::perms::owner_all);
        engine::LogCapture log;
        engine::Application app;
        std::atomic<bool> ended = false;
        app.set_url_launcher([&, outcomes = app.link_outcomes()](const std::string& url) {
            return engine::launch_program(opener.string(), url, [&ended, outcomes, url](bool ok) {
                if (!ok) outcomes->failed(url);
                ended = true;
            });
        });
        ASSERT_TRUE(app.open_url("https://example.com/page"));
        ASSERT_TRUE(eventually([&] { return ended.load(); }));
        EXPECT_EQ(app.link_outcomes()->failures(), c.failures);
        if (c.failures) {
            EXPECT_EQ(app.link_outcomes()->last_failed(), "https://example.com/page");
        }
    }
    engine::Application app;
    app.set_url_launcher(
        [](const std::string& url) { return engine::launch_program("/nonexistent/opener", url); });
    engine::LogCapture log;
    EXPECT_FALSE(app.open_url("https://example.com/other"));
    EXPECT_EQ(app.link_outcomes()->failures(), 1u);
    fs::remove_all(dir);
}

TEST(UrlLauncher, AProgramThatCannotStartIsALoggedFailure) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::launch_program("/nonexistent/xdg-open", "https://example.com"));
    EXPECT_TRUE(log.contains("could not start /nonexistent/xdg-open"));
}

}  // namespace
