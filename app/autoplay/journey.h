#pragma once
// What the bot sets out to do over a whole run, across scenes: the story of a
// new player. Accept the privacy notice, enter a name, pick an avatar and a
// flag, look at the garage, open Mode 1 and play level 0, go back to the menu,
// play every Mode 1 level in order from the list, buy the cheapest bus the
// balance allows and play one more level with it. Scene players ask the journey
// what comes next; a second run on the same save finds the name already there.

#include <string>

namespace autoplay {

class Journey {
public:
    enum class Phase { Levels, BuyBus, LastLevel, Done };

    explicit Journey(int mode1_levels) : levels_(mode1_levels) {}

    Phase phase() const { return phase_; }
    // The Mode 1 list's level to pick now (0-based).
    int next_level() const { return phase_ == Phase::LastLevel ? 0 : next_; }
    int levels_planned() const { return levels_ + 1; }

    void level_done();
    void bus_bought() { phase_ = Phase::LastLevel; }
    // No bus the balance allows: the last level is played with the bus there is.
    void no_bus_to_buy() { phase_ = Phase::LastLevel; }

    bool profile_done = false;
    bool garage_seen = false;

private:
    int levels_;
    int next_ = 0;
    Phase phase_ = Phase::Levels;
};

}  // namespace autoplay
