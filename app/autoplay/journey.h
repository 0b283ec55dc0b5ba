#pragma once
// What the bot sets out to do over a whole run, across scenes: the story of a
// new player. Accept the privacy notice, enter a name, pick an avatar and a
// flag, look at the garage, open Mode 1 and play level 0, go back to the menu,
// play every Mode 1 level in order from the list, buy the cheapest bus the
// balance allows and play one more level with it, then open Mode 2 and play its
// first levels. Then the second campaign: open the extra mode from the bus menu
// and play its first level, which ends in the second campaign's menu ("main
// menu"); look at its lists and settings, play the level the first one unlocked
// from the school-bus list, then one from the pick-up list (kPickUpLevel, whose
// button the Mode 1 levels opened: the two lists share their unlock keys), and
// leave through the pick-up list's way back to the bus campaign. Scene players ask the journey what
// comes next; a second run on the same save finds the name already there.

#include <string>

namespace autoplay {

class Journey {
public:
    enum class Phase {
        Levels,          // the Mode 1 levels from the list
        BuyBus,          // a bus from the winnings
        LastLevel,       // one more Mode 1 level with it
        Mode2,           // Mode 2's first levels
        ExtraMode,       // the bus menu's extra mode: its first level
        SecondCampaign,  // "main menu": its lists, then a level from the school-bus list
        PickUp,          // "main menu" again: a level from the pick-up list
        LeaveSecond,     // "main menu" again: back to the bus campaign
        Done,
    };
    static constexpr int kSecondCampaignLevels = 3;
    // The pick-up list's level the journey plays (0-based): two pick-ups, an
    // intermediate and a final drop-off.
    static constexpr int kPickUpLevel = 8;

    explicit Journey(int mode1_levels, int mode2_levels = 0)
        : levels_(mode1_levels), mode2_levels_(mode2_levels) {}

    Phase phase() const { return phase_; }
    // The mode whose list the bot picks from now (1 or 2).
    int mode() const { return phase_ == Phase::Mode2 ? 2 : 1; }
    // That list's level to pick now (0-based).
    int next_level() const;
    int levels_planned() const { return levels_ + 1 + mode2_levels_ + kSecondCampaignLevels; }

    void level_done();
    void bus_bought() { phase_ = Phase::LastLevel; }
    // No bus the balance allows: the last level is played with the bus there is.
    void no_bus_to_buy() { phase_ = Phase::LastLevel; }
    // Back in the bus campaign from the second one: the story is told.
    void left_second_campaign() { phase_ = Phase::Done; }

    bool profile_done = false;
    bool garage_seen = false;

private:
    int levels_;
    int mode2_levels_;
    int next_ = 0;
    int mode2_next_ = 0;
    Phase phase_ = Phase::Levels;
};

}  // namespace autoplay
