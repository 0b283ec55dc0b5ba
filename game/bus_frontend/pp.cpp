/*
 * Gates the way into the game on a stored acceptance: on_start either moves straight on or shows
 * the panel, and Accept stores the answer and opens the same next scene.
 */
#include "game/bus_frontend/pp.h"

#include "engine/application.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/common/scene_array.h"
#include "game/services/saved_keys.h"

using kit::show;

namespace {
constexpr const char* kNextScene = "Splash";
}  // namespace

void PP::on_start() {
    time().set_time_scale(1.0f);
    if (SavedKeys::PPP.get(prefs()) == SavedValues::PrivacyAccepted) {
        scenes().load(kNextScene);
    } else {
        show(*pan);
    }
}

void PP::Accept() {
    scenes().load(kNextScene);
    SavedKeys::PPP.set(prefs(), SavedValues::PrivacyAccepted);
}

void PP::Open_Link(const std::string& link) {
    app().open_url(link);
}
