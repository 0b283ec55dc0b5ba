#pragma once
// A state machine driven by named bools, as the game's doors and characters are.
// The engine keeps only the parameters and the state the game asked for; the
// desktop front end poses the model from them (a door with "open" true is drawn
// open).
//
// Parameters persist while the animator is disabled: switching it off freezes
// the pose, it does not forget what the game set.

#include <map>
#include <string>
#include <string_view>

#include "engine/component.h"

namespace engine {

class Animator : public Component {
public:
    void set_bool(std::string_view name, bool value);
    // A bool that was never set reads false.
    bool get_bool(std::string_view name) const;
    const std::map<std::string, bool, std::less<>>& bools() const { return bools_; }

    // Jumps to a named state; the front end plays the animation of that name.
    void play(std::string_view state_name) { current_state_ = state_name; }
    // Empty until play() was called.
    const std::string& current_state() const { return current_state_; }

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::string current_state_;
};

}  // namespace engine
