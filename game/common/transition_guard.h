#pragma once
// One ad transition at a time. A transition covers the screen for seconds; a
// second press of any transition button in that time (a double tap on "Next")
// would start a second sequence and, for "Next", raise the level number twice.
// Buttons ask the guard first; the transition's last step releases it where the
// screen stays (pause, resume), and a scene load ends it with the controller.

namespace kit {

class TransitionGuard {
public:
    // True if no transition runs; it then runs until release().
    bool begin() {
        if (busy_) return false;
        busy_ = true;
        return true;
    }
    void release() { busy_ = false; }
    bool busy() const { return busy_; }

private:
    bool busy_ = false;
};

}  // namespace kit
