/*
 * Reads the machine's memory size and opens links by starting another program. open_url() checks
 * and records an address, then gives it to the launcher; launch_program() starts the child and
 * leaves a detached thread to wait for its end. Failures at either stage go to the shared
 * LinkOutcomes, whose mutex lets that thread report while others read.
 */
#include "engine/application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <thread>

#include "engine/log.h"

// POSIX leaves this declaration to the program; it passes our own environment on to the child.
extern char** environ;

namespace engine {

static int read_system_memory_mb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 when it cannot tell, so a size of 0 means unknown.
    if (pages <= 0 || page_size <= 0) return 0;
    // Widened before multiplying, so a 32-bit long cannot overflow: 4194304 pages of 4096 bytes
    // give 16384.
    return static_cast<int>((static_cast<long long>(pages) * page_size) / (1024LL * 1024));
}

Application::Application() : memory_mb_(read_system_memory_mb()) {}

bool Application::is_openable_url(std::string_view url) {
    // Only the URL's letters are lowered, so `prefix` must be given in lower case.
    auto starts_with_ci = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    std::size_t host_start = 0;
    if (starts_with_ci("https://")) {
        host_start = 8;
    } else if (starts_with_ci("http://")) {
        host_start = 7;
    } else {
        return false;
    }
    if (url.size() == host_start) return false;
    // Bytes from 0x80 up pass, so UTF-8 text in an address is accepted.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

void LinkOutcomes::failed(const std::string& url) {
    const std::lock_guard lock(mutex_);
    ++failures_;
    last_failed_ = url;
}

std::uint64_t LinkOutcomes::failures() const {
    const std::lock_guard lock(mutex_);
    return failures_;
}

// Returns a copy, since a reference would be read outside the lock.
std::string LinkOutcomes::last_failed() const {
    const std::lock_guard lock(mutex_);
    return last_failed_;
}

bool Application::open_url(std::string_view url) {
    if (!is_openable_url(url)) {
        log_error("open_url: refused '" + std::string(url) +
                  "': only http:// and https:// addresses without spaces are opened");
        return false;
    }
    opened_urls_.emplace_back(url);
    log_line("open_url: " + std::string(url));
    // True means the launch began, or that there is no launcher, not that the page opened.
    if (!launcher_ || launcher_(std::string(url))) return true;
    link_outcomes_->failed(std::string(url));
    return false;
}

bool launch_with_xdg_open(const std::string& url, const std::shared_ptr<LinkOutcomes>& outcomes) {
    if (!outcomes) return launch_program("xdg-open", url);
    // The callback holds its own share of `outcomes`, keeping it alive until the child ends.
    return launch_program("xdg-open", url, [outcomes, url](bool succeeded) {
        if (!succeeded) outcomes->failed(url);
    });
}

bool launch_program(const std::string& program, const std::string& argument,
                    std::function<void(bool succeeded)> ended) {
    // argv needs writable strings, hence the copies.
    std::string name = program;
    std::string arg = argument;
    char* argv[] = {name.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        log_error("open_url: could not start " + program + "; install xdg-utils to open links");
        return false;
    }
    // The launcher may take a while (it hands over to a browser, which stays);
    // a thread of its own waits for it so that it never lingers as a zombie and
    // the frame never waits. It only ever reaps this one child.
    std::thread([pid, ended = std::move(ended)] {
        int status = 0;
        pid_t reaped = 0;
        while ((reaped = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        // A child killed by a signal, or a failed wait, counts as not succeeded.
        if (ended) ended(reaped == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }).detach();
    return true;
}

}  // namespace engine
