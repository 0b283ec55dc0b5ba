#include "engine/application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "engine/log.h"

extern char** environ;

namespace engine {

static int read_system_memory_mb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_size <= 0) return 0;
    return static_cast<int>((static_cast<long long>(pages) * page_size) / (1024 * 1024));
}

Application::Application() : memory_mb_(read_system_memory_mb()) {}

bool Application::is_openable_url(std::string_view url) {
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
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool Application::open_url(std::string_view url) {
    if (!is_openable_url(url)) {
        log_error("open_url: refused '" + std::string(url) +
                  "': only http:// and https:// addresses without spaces are opened");
        return false;
    }
    opened_urls_.emplace_back(url);
    log_line("open_url: " + std::string(url));
    return launcher_ ? launcher_(std::string(url)) : true;
}

bool launch_with_xdg_open(const std::string& url) {
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log_error("open_url: could not start xdg-open; install xdg-utils to open links");
        return false;
    }
    // The browser outlives us; reap the launcher without blocking the frame.
    waitpid(pid, nullptr, WNOHANG);
    return true;
}

}  // namespace engine
