#pragma once
// A display for window tests on machines without one: an Xvfb server of
// 1280 x 720 x 24 started for this process (as `xvfb-run -a -s "-screen 0
// 1280x720x24"` would) and stopped when the process ends. Xvfb picks a free
// display number itself (-displayfd), so parallel tests never collide. Without
// Xvfb an existing DISPLAY is used; without either, tests skip with the reason.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace desktop_test {

class VirtualDisplay {
public:
    static VirtualDisplay& get() {
        static VirtualDisplay display;
        return display;
    }
    bool available() const { return available_; }
    const std::string& reason() const { return reason_; }

    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
    VirtualDisplay() {
        const std::string xvfb = find_xvfb();
        if (xvfb.empty()) {
            available_ = std::getenv("DISPLAY") != nullptr;
            reason_ = available_
                          ? ""
                          : "no display: neither Xvfb (package xvfb, scripts/setup.sh) nor DISPLAY";
            return;
        }
        start(xvfb);
    }

    static std::string find_xvfb() {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        std::size_t start = 0;
        while (start <= dirs.size()) {
            const std::size_t end = dirs.find(':', start);
            const std::filesystem::path candidate =
                std::filesystem::path(dirs.substr(
                    start, end == std::string::npos ? std::string::npos : end - start)) /
                "Xvfb";
            if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return {};
    }

    void start(const std::string& xvfb) {
        int fds[2];
        if (pipe(fds) != 0) {
            reason_ = "no display: pipe() failed";
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {xvfb.c_str(),  "-displayfd", fd.c_str(), "-screen", "0",
                              "1280x720x24", "-nolisten",  "tcp",      nullptr};
        pid_ = fork();
        if (pid_ == 0) {
            // The server goes with this process, however it ends (a crashed or killed
            // test must not leave it behind). Only async-signal-safe calls here.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execv(xvfb.c_str(), const_cast<char* const*>(argv));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            reason_ = "no display: Xvfb did not start";
            return;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char buffer[32];
        while (poll(&p, 1, 15000) > 0) {
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, static_cast<std::size_t>(n));
            if (number.find('\n') != std::string::npos) break;
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
            number.pop_back();
        if (number.empty()) {
            reason_ = "no display: Xvfb gave no display number";
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        available_ = true;
    }

    pid_t pid_ = -1;
    bool available_ = false;
    std::string reason_;
};

}  // namespace desktop_test
