#pragma once
// The Controls screen's state, apart from its drawing (controls_overlay.h): two
// pages, the controls (each action's keys and gamepad inputs) and the graphics
// (quality, window size, full screen, vertical sync), over the game's Settings.
//
// Its controls go by name (kControlPrefix...): the overlay lays them out, the
// pointer and the focus press them by name, and an input script clicks them.
//
// Rebinding: pressing a slot captures the next key or gamepad input.
// - A key down, a pad button pressed, or a stick or trigger pushed past half
//   its travel is bound to the slot; an axis input binds only to the driving
//   axes' actions (a button action takes a pad button).
// - An input another action of the same kind holds (both read in a level, or
//   both on the menus: controls.h) is taken from it, and that action gets the
//   slot's old input in its place: bindings are swapped, never duplicated, and
//   the notice says so.
// - Esc, pressing the slot again, or kCaptureSeconds without an input cancel the
//   capture; F3 and F11 stay the window's own.
// - The key or A that ends a capture also comes up as a focus press: that one
//   press is swallowed, so it does not start a new capture.
// Outside a capture Esc or pad B close the screen.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "desktop/input_event.h"

inline constexpr std::string_view kControlPrefix = "@controls-";
inline constexpr std::string_view kGraphicsPrefix = "@graphics-";

class ControlsScreen {
public:
    static constexpr double kCaptureSeconds = 8.0;

    enum class Page { Controls, Graphics };
    struct Slot {
        std::size_t action = 0;
        bool pad = false;
        std::size_t index = 0;
        bool operator==(const Slot&) const = default;
    };
    // The window sizes offered, besides the one in use.
    static const std::vector<std::pair<int, int>>& window_sizes();

    explicit ControlsScreen(Settings settings = {});

    void open(Page page = Page::Controls);
    void close();
    bool is_open() const { return open_; }
    Page page() const { return page_; }
    const Settings& settings() const { return settings_; }
    // Grows with every change of the settings.
    std::uint64_t changes() const { return changes_; }
    const std::optional<Slot>& capturing() const { return capturing_; }
    // One line on the last rebinding or what stopped it; empty for none.
    const std::string& notice() const { return notice_; }
    // No gamepad button held and no stick or trigger pushed: the B that closed
    // the screen has come up, and would not reach the game as its Back.
    bool pad_at_rest() const;

    // A control of the screen pressed by the pointer or the focus; false when
    // `name` is none of its controls now.
    bool press(std::string_view name);
    // Every input event of the window while the screen is open, in order.
    void hear(const desktop::InputEvent& event, double now);
    // Ends a capture that waited too long.
    void tick(double now);

    // The names of the controls, as the layout and the scripts use them.
    static std::string slot_name(const Slot& slot);
    static std::string reset_name(std::size_t action);

private:
    bool press_controls_page(std::string_view name);
    bool press_graphics_page(std::string_view name);
    void start_capture(const Slot& slot);
    void hear_key(const std::string& key, bool down);
    void hear_pad(const desktop::PadState& pad);
    std::optional<std::string> pad_pressed(const desktop::PadState& pad) const;
    void bind(const std::string& input);
    void take_from_others(const Slot& slot, const std::string& input,
                          const std::optional<std::string>& old);
    void reset(std::size_t action);
    void changed() { ++changes_; }

    Settings settings_;
    bool open_ = false;
    Page page_ = Page::Controls;
    std::optional<Slot> capturing_;
    double capture_started_ = -1;  // unscaled time; -1 until the first tick
    double now_ = 0;
    bool swallow_press_ = false;
    desktop::PadState last_pad_{};
    std::string notice_;
    std::uint64_t changes_ = 0;
};
