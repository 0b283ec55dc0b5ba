#pragma once
// One ad transition at a time. A transition covers the screen for seconds; a
// second press of any transition button in that time (a double tap on "Next")
// would start a second sequence and, for "Next", raise the level number twice.
// Buttons ask the guard first; the transition's last step releases it where the
// screen stays (pause, resume), and a scene load ends it with the controller.
//
// A transition's waits run in game time. A level that freezes time while one
// waits (Mode 1's completion during a pause or resume) would hold its last step,
// and with it release(): the guard would stay busy and every button refuse for
// good. So a freeze asked for while a transition runs is kept and applied when
// the transition ends (freeze_when_idle), and a level that freezes begins no
// transition while time stands still (its leaving buttons start time first).

namespace kit {

class TransitionGuard {
public:
    // True if no transition runs; it then runs until release().
    bool begin() {
        if (busy_) return false;
        busy_ = true;
        return true;
    }
    // Ends the transition; true if the level stays frozen from now on, so the
    // caller freezes time again.
    bool release() {
        busy_ = false;
        return frozen_;
    }
    bool busy() const { return busy_; }

    // The level freezes from now on; true if time may stop at once, false if a
    // running transition must end first.
    bool freeze_when_idle() {
        frozen_ = true;
        return !busy_;
    }

private:
    bool busy_ = false;
    bool frozen_ = false;
};

}  // namespace kit
