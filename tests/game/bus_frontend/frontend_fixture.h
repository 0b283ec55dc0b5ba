#pragma once
// The front-end screens on small fixture scenes: a build whose index 2 is "Main"
// and which holds every scene the screens open (each an empty scene, so a test
// reads where a screen went from the active scene's name), and an ad manager on
// the persistent root with no interstitial ids: no interstitial is ever ready, so
// each request for one starts the pool's staggered reload (a scheduled load per
// slot over 2.5 s), which the tests read as "an interstitial was asked for". The
// manager is never initialised, so nothing else schedules those loads.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_fixture.h"

namespace frontend_test {

using game_test::kFrame;

// Half a frame: a check at t - kBefore sees the state just before a step due at t.
inline constexpr double kBefore = kFrame / 2;

class FrontendFixture : public game_test::GameFixture {
public:
    FrontendFixture() {
        world.scenes().set_build_list(
            engine::BuildList({"First", "Second", "Main", "Splash", "ModeSelectionBus",
                               "MainMenuScene", "MOde3", "GamePlayBus"}));
        for (const char* name :
             {"Main", "Splash", "ModeSelectionBus", "MainMenuScene", "MOde3", "GamePlayBus"}) {
            world.scenes().register_simple_builder(name, [](engine::Scene&) {});
        }
        AdsManagerSettings settings = game_test::test_settings();
        settings.admobInterstitialIds.clear();  // nothing ever fills: no ad pauses the app
        engine::Object& holder = world.scenes().persistent().create("AdsManager");
        ads = &holder.add_component<AdsManager>(settings);
        world.step(kFrame);
    }

    // The scene "First" built by `build`, live, with its components started.
    void start(Build build) {
        load("First", std::move(build));
        world.step(kFrame);
    }

    // Only the pool's slot loads count: the manager schedules other calls too (the
    // rewarded reload, the app-open check after a resume).
    bool interstitial_asked() const {
        for (std::size_t k = 0; k < AdsManager::kInterstitialSlots; ++k) {
            if (ads->is_invoking("loadAdMobInterstital" + std::to_string(k))) return true;
        }
        return false;
    }
    // A banner at the top as the player sees it: visible and showing an ad. A
    // hidden view still exists, so the view alone says nothing.
    bool top_banner_shown() const {
        for (const auto& b : sdk->visible_banners()) {
            if (b.position == ads_sdk::AdPosition::Top) return true;
        }
        return false;
    }
    std::string scene() { return world.scenes().active_name(); }
    engine::Object& object(const std::string& name) const {
        engine::Object* o = world.find_object(name, true);
        EXPECT_TRUE(o) << "no object '" << name << "'";
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    bool active(const std::string& name) const { return object(name).active_in_hierarchy(); }
    const std::string& text(const std::string& name) const {
        return object(name).get_component<engine::Text>()->text();
    }
    engine::Button& button(const std::string& name) const {
        return *object(name).get_component<engine::Button>();
    }

    AdsManager* ads = nullptr;
};

// An object for a scene array: a child of `parent`, active or not.
inline engine::Object& child(engine::Object& parent, const std::string& name, bool active) {
    engine::Object& o = parent.add_child(name);
    o.set_active(active);
    return o;
}

inline engine::Text& text_child(engine::Object& parent, const std::string& name,
                                const std::string& words = {}) {
    return parent.add_child(name).add_component<engine::Text>(words);
}

}  // namespace frontend_test
