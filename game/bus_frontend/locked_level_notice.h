#pragma once
// A tap on a locked level answers: a line under the level list says how to open
// it ("Level 4 opens when you finish level 3"), for a few seconds of unscaled
// time, so it reads the same while the menu's time is frozen.

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/text.h"

class LockedLevelNotice : public engine::Behaviour {
public:
    static constexpr double kShownFor = 2.5;

    engine::Ref<engine::Object> notice;  // shown and hidden; holds `line`
    engine::Ref<engine::Text> line;

    // `level` counts from 0, as the list's buttons do.
    void Tell(int level);
    void on_update() override;

private:
    double left_ = 0;
};
