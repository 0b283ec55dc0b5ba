#pragma once
// What the game asks of the device: links, quitting, its own identifier, the
// memory size (the ad manager's low-memory gate), the frame rate it wants.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What became of the links the launcher started. A launcher that starts a
// program (xdg-open) learns only when that program ends, off the main loop,
// whether the link opened (a machine with no browser makes it fail): `failed`
// may be called from any thread; the frame reads the count and the last one.
class LinkOutcomes {
public:
    void failed(const std::string& url);
    std::uint64_t failures() const;
    std::string last_failed() const;

private:
    mutable std::mutex mutex_;
    std::uint64_t failures_ = 0;
    std::string last_failed_;
};

class Application {
public:
    // Starts a browser on `url`. Only http and https addresses with no spaces or
    // control characters are opened; anything else is refused with a log line.
    // The launcher receives a checked URL and must start a program with an argument
    // vector, never through a shell. Without a launcher (headless runs) the URL is
    // only recorded. A launcher that cannot start counts as a failed link in
    // `link_outcomes`, and so does one that reports a failure there later.
    using UrlLauncher = std::function<bool(const std::string& url)>;
    bool open_url(std::string_view url);
    void set_url_launcher(UrlLauncher launcher) { launcher_ = std::move(launcher); }
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }
    static bool is_openable_url(std::string_view url);
    // Shared, so that a launcher's waiting thread may outlive the application.
    const std::shared_ptr<LinkOutcomes>& link_outcomes() const { return link_outcomes_; }

    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    const std::string& identifier() const { return identifier_; }
    void set_identifier(std::string id) { identifier_ = std::move(id); }

    // Megabytes of system memory; read from the machine, settable for tests.
    int system_memory_mb() const { return memory_mb_; }
    void set_system_memory_mb(int mb) { memory_mb_ = mb; }

    int target_frame_rate() const { return target_frame_rate_; }
    void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }

    Application();

private:
    UrlLauncher launcher_;
    std::vector<std::string> opened_urls_;
    std::shared_ptr<LinkOutcomes> link_outcomes_ = std::make_shared<LinkOutcomes>();
    std::string identifier_ = "com.busgame.citydriver";
    int memory_mb_ = 0;
    int target_frame_rate_ = -1;
    bool quit_requested_ = false;
};

// Launches `xdg-open URL` with posix_spawnp and an argument vector; for desktop
// runs. A launch that ends in failure (no browser found) is reported to `outcomes`.
bool launch_with_xdg_open(const std::string& url,
                          const std::shared_ptr<LinkOutcomes>& outcomes = {});
// The same for any program found on PATH, given one argument: never through a
// shell. The child is reaped when it exits, and `ended` (if any) is called on the
// reaping thread with whether it exited with status 0. False (and a log line)
// when it could not be started.
bool launch_program(const std::string& program, const std::string& argument,
                    std::function<void(bool succeeded)> ended = {});

}  // namespace engine
