#pragma once
// What the bot sets out to do over a whole run, across scenes: the story of a
// new player. Accept the privacy notice, enter a name, pick an avatar and a
// flag, look at the garage, open Mode 1 and play level 0, go back to the menu,
// play every Mode 1 level in order from the list, buy the cheapest bus the
// balance allows and play one more level with it, then open Mode 2 and play its
// first levels, and Mode 3's first levels, which end in the second campaign's
// menu: back from there to the bus campaign through the pick-up list. Then the
// second campaign: open the extra mode from the bus menu
// and play its first level, which ends in the second campaign's menu ("main
// menu"); look at its lists and settings, play the level the first one unlocked
// from the school-bus list, then one from the pick-up list (kPickUpLevel, whose
// button the Mode 1 levels opened: the two lists share their unlock keys), and
// leave through the pick-up list's way back to the bus campaign. Scene players ask the journey what
// comes next; a second run on the same save finds the name already there.
//
// Everything (Journey::everything()): every level of both campaigns, each from
// its own list, in order: the ten Mode 1, Mode 2 and Mode 3 levels from the bus
// menu (a Mode 3 level ends in "main menu", and the bot goes back through the
// pick-up list's way to the bus campaign), then from "main menu" the five
// school-bus levels and the ten pick-up levels: 45 levels.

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
        Mode3,           // Mode 3's first levels (everything: all ten)
        SchoolBus,       // everything: "main menu"'s school-bus list
        PickUpAll,       // everything: "main menu"'s pick-up list
        Done,
    };
    static constexpr int kEveryMode = 10;
    static constexpr int kEverySchoolBus = 5;
    static constexpr int kSecondCampaignLevels = 3;
    // The pick-up list's level the journey plays (0-based): two pick-ups, an
    // intermediate and a final drop-off.
    static constexpr int kPickUpLevel = 8;

    explicit Journey(int mode1_levels, int mode2_levels = 0, int mode3_levels = 0)
        : levels_(mode1_levels), mode2_levels_(mode2_levels), mode3_levels_(mode3_levels) {}
    static Journey everything();

    Phase phase() const { return phase_; }
    bool every_level() const { return every_level_; }
    // The mode whose list the bot picks from now (1, 2 or 3).
    int mode() const { return phase_ == Phase::Mode2 ? 2 : phase_ == Phase::Mode3 ? 3 : 1; }
    // That list's level to pick now (0-based).
    int next_level() const;
    int levels_planned() const {
        if (every_level_) return 3 * kEveryMode + kEverySchoolBus + kEveryMode;
        return levels_ + 1 + mode2_levels_ + mode3_levels_ + kSecondCampaignLevels;
    }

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
    int mode3_levels_ = 0;
    void every_level_done();

    int next_ = 0;
    int mode2_next_ = 0;
    int list_next_ = 0;  // the level of Mode 3's list; everything: of the list after Mode 1
    bool every_level_ = false;
    Phase phase_ = Phase::Levels;
};

}  // namespace autoplay
