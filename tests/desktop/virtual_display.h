#pragma once
// A display for window tests on machines without one: an Xvfb server of
// 1280 x 720 x 24 started for this process (as `xvfb-run -a -s "-screen 0
// 1280x720x24"` would) and stopped when the process ends. Xvfb picks a free
// display number itself (-displayfd), so parallel tests never collide. Without
// Xvfb an existing DISPLAY is used; without either, tests skip with the reason.
//
// Xvfb normally resets itself whenever its last client disconnects, and a
// client that connects during the reset is refused: SDL then falls back to its
// offscreen driver and the next window test of the process found no display.
// So the server runs with -noreset, and every get() first checks that it
// answers an X connection handshake, starting it again (a few times) if not.
// Under CI (the CI variable set) a display that cannot be had is a test
// failure with the reason, not a skip.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace desktop_test {

class VirtualDisplay {
public:
    static VirtualDisplay& get() {
        static VirtualDisplay display;
        display.make_sure_it_answers();
        return display;
    }
    // False when no display could be had: the test skips, or under CI fails
    // (recorded here) with the reason.
    bool available() const {
        if (!available_ && under_ci()) ADD_FAILURE() << reason_;
        return available_;
    }
    const std::string& reason() const { return reason_; }

    ~VirtualDisplay() { stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
    static constexpr int kStarts = 3;

    VirtualDisplay() {
        xvfb_ = find_xvfb();
        if (xvfb_.empty()) {
            available_ = std::getenv("DISPLAY") != nullptr;
            reason_ = available_
                          ? ""
                          : "no display: neither Xvfb (package xvfb, scripts/setup.sh) nor DISPLAY";
            return;
        }
        for (int i = 0; i < kStarts && !available_; ++i) start();
    }

    static bool under_ci() {
        const char* ci = std::getenv("CI");
        return ci && *ci && std::string(ci) != "false" && std::string(ci) != "0";
    }

    void make_sure_it_answers() {
        if (pid_ <= 0 || answers()) return;
        std::string why = "Xvfb on :" + number_ + " stopped answering";
        available_ = false;
        for (int i = 0; i < kStarts && !available_; ++i) {
            stop();
            start();
        }
        if (!available_) reason_ = why + "; " + reason_;
    }

    // True when the server accepts an X11 connection: the 12-byte setup request
    // of the protocol (little-endian, version 11.0, no authorisation) answered
    // with "success".
    bool answers() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string socket_path = "/tmp/.X11-unix/X" + number_;
        std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
        bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (ok) {
            const std::uint8_t setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            ok = ::write(fd, setup, sizeof setup) == static_cast<ssize_t>(sizeof setup);
        }
        if (ok) {
            pollfd p{fd, POLLIN, 0};
            std::uint8_t reply = 0;
            ok = ::poll(&p, 1, 5000) > 0 && ::read(fd, &reply, 1) == 1 && reply == 1;
        }
        ::close(fd);
        return ok;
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

    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        available_ = false;
    }

    void start() {
        int fds[2];
        if (pipe(fds) != 0) {
            reason_ = "no display: pipe() failed";
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {xvfb_.c_str(), "-displayfd", fd.c_str(), "-screen",  "0",
                              "1280x720x24", "-nolisten",  "tcp",      "-noreset", nullptr};
        pid_ = fork();
        if (pid_ == 0) {
            // The server goes with this process, however it ends (a crashed or killed
            // test must not leave it behind). Only async-signal-safe calls here.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execv(xvfb_.c_str(), const_cast<char* const*>(argv));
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
            stop();
            reason_ = "no display: Xvfb gave no display number";
            return;
        }
        number_ = number;
        if (!answers()) {
            stop();
            reason_ = "no display: Xvfb on :" + number + " does not answer an X connection";
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        available_ = true;
        reason_.clear();
    }

    std::string xvfb_;
    std::string number_;
    pid_t pid_ = -1;
    bool available_ = false;
    std::string reason_;
};

}  // namespace desktop_test
