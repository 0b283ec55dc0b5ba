#pragma once
// Listener lists for widget events (a click, a changed value).
//
// Invariants:
// - Listeners run in the order they were added.
// - The list is copied before it runs: a listener may add or remove listeners, or
//   hide its own widget, and that takes effect from the next event on.
// - A listener that throws is logged with the event's source and the remaining
//   listeners still run, as one broken button handler must not stop the game.

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for remove_listener().
    int add_listener(Listener listener) {
        listeners_.push_back({next_id_, std::move(listener)});
        return next_id_++;
    }
    void remove_listener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void remove_all_listeners() { listeners_.clear(); }
    std::size_t listener_count() const { return listeners_.size(); }

    // `source` names the widget and event in the log line of a listener that throws.
    void invoke(std::string_view source, Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                log_error(std::string(source) + ": listener failed: " + ex.what());
            } catch (...) {
                log_error(std::string(source) + ": listener failed with an unknown exception");
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int next_id_ = 1;
};

// A click's bindings. Some handlers take a text argument that is fixed on the
// button when it is bound (the address of a link); each gets its own argument.
class ClickEvent {
public:
    int add_listener(std::function<void()> listener) {
        return event_.add_listener(std::move(listener));
    }
    int add_listener(std::function<void(const std::string&)> listener, std::string argument) {
        const int id = event_.add_listener([fn = std::move(listener), argument] { fn(argument); });
        arguments_.push_back({id, std::move(argument)});
        return id;
    }
    void remove_listener(int id) {
        event_.remove_listener(id);
        std::erase_if(arguments_, [id](const Argument& a) { return a.id == id; });
    }
    void remove_all_listeners() {
        event_.remove_all_listeners();
        arguments_.clear();
    }
    std::size_t listener_count() const { return event_.listener_count(); }
    // The text arguments of the bindings that take one, in binding order (for logs).
    std::vector<std::string> arguments() const {
        std::vector<std::string> out;
        for (const Argument& a : arguments_) out.push_back(a.text);
        return out;
    }

    void invoke(std::string_view source) const { event_.invoke(source); }

private:
    struct Argument {
        int id;
        std::string text;
    };
    UiEvent<> event_;
    std::vector<Argument> arguments_;
};

}  // namespace engine
