/*
 * Checks the panels on each update and switches the strip only when its state is wrong.
 */
#include "game/common/strip_under_panels.h"

#include "game/common/panels_in_front.h"

namespace kit {

void StripUnderPanels::on_update() {
    const bool covered = any_in_front(panels);
    engine::Object* s = strip.get();
    // Equal values are the wrong state: shown while covered, or hidden while clear.
    if (s && s->active_self() == covered) s->set_active(!covered);
}

}  // namespace kit
