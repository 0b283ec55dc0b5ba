/*
 * Handles a checkpoint's single pass: the first accepted collider sets a latch, then the marker
 * parts go and the effect appears.
 */
#include "game/bus_levels/checkpoint_pass.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/time.h"
#include "game/common/game_events.h"
#include "game/services/saved_keys.h"

void CheckpointPass::on_start() {
    time().set_time_scale(1.0f);
}

bool CheckpointPass::accepts(const engine::Object& o) const {
    return std::any_of(accepted_.begin(), accepted_.end(),
                       [&](std::string_view tag) { return o.compare_tag(tag); });
}

void CheckpointPass::on_trigger_enter(engine::Collider& other) {
    if (passed_ || !accepts(other.object())) return;
    passed_ = true;
    if (outer) outer->destroy();
    if (inner) inner->destroy();
    if (sound_rule_ && ectiveeffect) {
        const int sounds = SavedKeys::All_Sounds.get(prefs());
        if (auto* source = ectiveeffect->get_component<engine::AudioSource>()) {
            // The source is switched before the effect is activated below, so the sound setting
            // already holds when it appears. A stored value matching neither constant leaves the
            // source as it was.
            if (sounds == SavedValues::AllSoundsOn) source->set_enabled(true);
            if (sounds == SavedValues::AllSoundsOff) source->set_enabled(false);
        }
    }
    if (ectiveeffect) ectiveeffect->set_active(true);
    if (triger) triger->destroy();
    kit::game_event("level event: checkpoint");
}
