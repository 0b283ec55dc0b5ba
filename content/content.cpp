/*
 * Loads the build list and gives each scene name on it a way to be built; a separate check tells
 * whether the content folder can be read. Registration runs from the specific to the general: the
 * real screens first, then placeholders for names still without a builder, then a validation that
 * throws if problems remain. The check registers nothing and returns its error as text instead of
 * throwing.
 */
#include "content/content.h"

#include "content/shapes/shapes.h"
#include "content/sounds/sounds.h"

#include <stdexcept>

#include "content/frontend_settings.h"
#include "content/level_data.h"
#include "content/scenes/frontend_scenes.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/mode1_scene.h"
#include "content/scenes/mode2_scene.h"
#include "content/scenes/mode3_scene.h"
#include "content/scenes/placeholder_scene.h"
#include "content/scenes/second_menu_scene.h"
#include "content/scenes/terrain_scene.h"

namespace content {

void register_scenes(engine::SceneManager& scenes, const ContentPaths& paths) {
    std::string error;
    auto list = engine::BuildList::load(paths.build_list(), error);
    if (!list) throw std::runtime_error(error);
    scenes.set_build_list(*list);
    install_art(scenes.world());
    install_sounds(scenes.world());

    // The builder captures `paths` by value because it is kept and called after this function has
    // returned, when the caller's object may be gone.
    scenes.register_builder(kMode1Scene,
                            [paths](engine::Scene& s) { return build_mode1_scene(s, paths); });
    scenes.register_builder(kMode2Scene,
                            [paths](engine::Scene& s) { return build_mode2_scene(s, paths); });
    scenes.register_builder(kMode3Scene,
                            [paths](engine::Scene& s) { return build_mode3_scene(s, paths); });
    scenes.register_builder(kGameplayScene,
                            [paths](engine::Scene& s) { return build_gameplay_scene(s, paths); });
    scenes.register_builder(kTerrainScene,
                            [paths](engine::Scene& s) { return build_terrain_scene(s, paths); });
    register_frontend_scenes(scenes, paths);
    const auto settings = FrontendSettings::load(paths.root / "frontend.json", error);
    if (!settings) throw std::runtime_error(error);
    scenes.register_simple_builder(kSecondSplashScene, build_second_splash_scene);
    scenes.register_simple_builder(kSecondMenuScene, [s = *settings](engine::Scene& scene) {
        build_second_menu_scene(scene, s);
    });
    // Until their screens exist, every other scene is a placeholder with a way back.
    for (const auto& name : scenes.build_list().names()) {
        // Keeps the placeholder from being registered over a real screen, which is why this loop
        // has to follow the registrations above.
        if (scenes.has_builder(name)) continue;
        scenes.register_simple_builder(
            name, [name](engine::Scene& s) { build_placeholder_scene(s, name); });
    }
    const auto problems = scenes.validate();
    if (!problems.empty()) throw std::runtime_error("the build is incomplete: " + problems.front());
}

std::string content_problem(const ContentPaths& paths) {
    std::string error;
    if (!engine::BuildList::load(paths.build_list(), error)) return error;
    if (!FrontendSettings::load(paths.root / "frontend.json", error)) return error;
    if (!load_ads_settings(paths.root / "ads_settings.json", error)) return error;
    // Stops at the first bad file in the order of kLevelFiles: with mode2.json and gameplay.json
    // both broken, only mode2.json is reported.
    for (const char* file : kLevelFiles) {
        if (!load_mode_layout(paths.level_file(file), error)) return error;
    }
    return {};
}

}  // namespace content
