#pragma once
// The second campaign's screens on small fixture scenes: the front-end fixture's
// build (an ad manager on the persistent root whose interstitials never fill, so
// each request reads as "an interstitial was asked for") with the scenes these
// screens open, each empty, so a test reads where a screen went from the active
// scene's name.

#include <string>

#include "game/bus_frontend/frontend_fixture.h"

namespace second_test {

using frontend_test::child;
using frontend_test::kBefore;
using frontend_test::kFrame;

class SecondCampaignFixture : public frontend_test::FrontendFixture {
public:
    SecondCampaignFixture() {
        static constexpr const char* kOpened[] = {"main menu", "MOde_Raxo", "Modes_Selection",
                                                  "SampleScene terrain"};
        std::vector<std::string> names = world.scenes().build_list().names();
        for (const char* n : kOpened) {
            names.emplace_back(n);
            world.scenes().register_simple_builder(n, [](engine::Scene&) {});
        }
        world.scenes().set_build_list(engine::BuildList(names));
    }

    bool banner(AdsManager::BannerRow which) const {
        return static_cast<bool>(ads->banner(which).view);
    }
    bool banner_showing(AdsManager::BannerRow which) const { return ads->banner(which).Showing; }
};

}  // namespace second_test
