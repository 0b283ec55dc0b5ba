#pragma once
// The Mode 3 bus's trigger handler: the traffic rules. Each tagged volume the bus
// enters reacts once (its collider goes off) and starts its own sequence: alerts,
// pedestrians, a signal red for 6 s, rule checks that judge the indicators and
// the signal, a fail zone, and the finish, where the bus is drawn onto the finish
// point and the last judgement ("chek"), or in level 4 any broken rule
// ("chek_L5"), decides between the complete and the fail routine.
//
// A broken rule does not end the level at once: the finish decides.

#include "engine/handle.h"
#include "game/bus_levels/game_play_m3.h"
#include "game/common/bus_triggers.h"

class Player_M3 : public kit::BusTriggerHandler {
public:
    // L5_Follow_PNG's image of a rule that was not judged.
    static constexpr int kNotJudged = 9;

    engine::Ref<GamePlay_M3> GameM3;
    bool ok = false;  // the bus is being drawn onto the finish point
    int png_icr = 0;  // message number from level 4 on
    int R1 = kNotJudged;
    int R2 = kNotJudged;
    int R3 = kNotJudged;
    int R4 = kNotJudged;

    void on_start() override;
    void on_update() override;
    void on_trigger_enter(engine::Collider& other) override;

    void On_RuleFollowed();
    void On_Rule_Not_Followed();
    void Rless_PNG_False();
    void DelayFail();
    engine::Sequence Delay_L5_Finish_PNG();

    const engine::InvokeTable& invocables() const override;

private:
    engine::Sequence final_rule_check(kit::ObjectRef volume);
    engine::Sequence final_alert(kit::ObjectRef volume);
    engine::Sequence level4_finish(kit::ObjectRef volume);
    engine::Sequence finish(kit::ObjectRef volume);
    engine::Sequence fail_zone(kit::ObjectRef volume);
    engine::Sequence pedestrians(kit::ObjectRef volume);
    engine::Sequence alert_level4(kit::ObjectRef volume);
    engine::Sequence alert_level3(kit::ObjectRef volume);
    engine::Sequence alert_right(kit::ObjectRef volume);
    engine::Sequence alert_left(kit::ObjectRef volume);
    engine::Sequence checkpoint(kit::ObjectRef volume);
    engine::Sequence signal(kit::ObjectRef volume);
    engine::Sequence signal_check(kit::ObjectRef volume);
    engine::Sequence level4_signal_check(kit::ObjectRef volume);
    engine::Sequence right_turn_check(kit::ObjectRef volume);
    engine::Sequence left_turn_check(kit::ObjectRef volume);

    engine::Sequence show_alert(int index);
    void arrive(engine::Object& volume);
    void stop();
    // The message shown for a judgement: the level number up to level 3, then
    // the count of judgements so far.
    int message_number() const;
    void judge(bool followed, const char* check);
};
