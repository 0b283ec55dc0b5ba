#pragma once
// TIMER: a count-up level clock in scaled game time ("mm:ss"; minutes grow past 99).

#include <string>

#include "engine/behaviour.h"
#include "engine/ui/text.h"

class TIMER : public engine::Behaviour {
public:
    engine::Ref<engine::Text> timeText;
    float elapsedTime = 0.0f;
    bool counting = true;

    void on_start() override { show_time(); }
    void on_update() override;
    void StartCounting() { counting = true; }
    void StopCounting() { counting = false; }
    void ResetTimer();

    static std::string format(float seconds);

private:
    void show_time();

    std::string shown_;  // the text last written
    long long shown_minutes_ = -1;
    long long shown_seconds_ = -1;
    bool unshown_ = false;  // the count moved on while the world did not present
};
