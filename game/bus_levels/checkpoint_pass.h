#pragma once
// The checkpoint marker shared by Chakpoint, Chakpoint_NEw and Chakpoin: passing
// it destroys its outer and inner parts and its trigger (it passes once) and shows
// the pass effect. The members differ only in the tags they accept and whether the
// effect's sound follows the "All_Sounds" setting.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object.h"

class CheckpointPass : public engine::Behaviour {
public:
    engine::Ref<engine::Object> outer;
    engine::Ref<engine::Object> inner;
    engine::Ref<engine::Object> ectiveeffect;
    engine::Ref<engine::Object> triger;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;

protected:
    CheckpointPass(std::initializer_list<std::string_view> accepted, bool sound_rule)
        : accepted_(accepted), sound_rule_(sound_rule) {}

private:
    bool accepts(const engine::Object& o) const;
    std::vector<std::string_view> accepted_;
    bool sound_rule_;
    // The trigger goes at the end of the frame; a second player touching it in the
    // same physics step must not pass it again.
    bool passed_ = false;
};

class Chakpoint : public CheckpointPass {
public:
    Chakpoint() : CheckpointPass({"Player", "Player2", "Player3", "Player4"}, true) {}
};

class Chakpoint_NEw : public CheckpointPass {
public:
    Chakpoint_NEw() : CheckpointPass({"Player", "Player2", "Player3", "Player4"}, true) {}
};

class Chakpoin : public CheckpointPass {
public:
    Chakpoin() : CheckpointPass({"Player"}, false) {}
};
