/*
 * Reads the two settings files first and then registers a builder for each front-end scene name.
 * Both files must load before the first registration, so a bad one throws and leaves the scene
 * manager as it was.
 */
#include "content/scenes/frontend_scenes.h"

#include <stdexcept>

#include "content/frontend_settings.h"
#include "content/scenes/main_scene.h"
#include "content/scenes/privacy_policy_scene.h"
#include "content/scenes/splash_scene.h"

namespace content {

void register_frontend_scenes(engine::SceneManager& scenes, const ContentPaths& paths) {
    std::string error;
    const auto settings = FrontendSettings::load(paths.root / "frontend.json", error);
    if (!settings) throw std::runtime_error(error);
    const auto ads = load_ads_settings(paths.root / "ads_settings.json", error);
    if (!ads) throw std::runtime_error(error);

    // The builder captures copies of the settings, so it does not depend on these locals after the
    // function returns.
    scenes.register_simple_builder(kPrivacyPolicyScene,
                                   [s = *settings, a = *ads](engine::Scene& scene) {
                                       build_privacy_policy_scene(scene, s, a);
                                   });
    scenes.register_simple_builder(kSplashScene, build_splash_scene);
    const struct {
        const char* name;
        MenuOpening opening;
    } menus[] = {
        {kMainScene, MenuOpening::Home},
        {"MainMenuScene", MenuOpening::Home},
        {"ModeSelectionBus", MenuOpening::ModeSelection},
        {"Modes_Selection", MenuOpening::ModeSelection},
    };
    // The four names share build_main_scene() and differ only in the menu it opens with, captured
    // by value for each.
    for (const auto& menu : menus) {
        scenes.register_simple_builder(menu.name,
                                       [s = *settings, o = menu.opening](engine::Scene& scene) {
                                           build_main_scene(scene, s, o);
                                       });
    }
}

}  // namespace content
