/*
 * Ties one SdkCore to a world and exposes it to the game and the renderer. The constructor
 * registers the SDK under its world and hooks the core to the world's platform tick; the
 * destructor undoes both. Most other methods pass straight through to the core, while the ad
 * classes reach it with core_of.
 */
#include "ads_sdk/mobile_ads.h"

#include <algorithm>
#include <utility>

#include "ads_sdk/sdk_core.h"
#include "engine/log.h"
#include "engine/world.h"

namespace ads_sdk {

namespace {
// Both pointers are non-owning; the destructor of MobileAds removes its entry before they can
// dangle.
struct Registration {
    const engine::World* world;
    MobileAds* sdk;
};
// One SDK per world, as a phone has one per app.
std::vector<Registration>& registry() {
    static std::vector<Registration> r;
    return r;
}
}  // namespace

std::shared_ptr<detail::SdkCore> core_of(MobileAds& sdk) {
    return sdk.core_;
}

// consent_ is built from core_, so core_ must stay declared before it in the class.
MobileAds::MobileAds(engine::World& world, NetworkConfig config)
    : core_(std::make_shared<detail::SdkCore>(world, std::move(config))), consent_(core_) {
    auto& r = registry();
    const auto it =
        std::find_if(r.begin(), r.end(), [&](const Registration& e) { return e.world == &world; });
    if (it != r.end()) {
        engine::log_warning(
            "ads_sdk: a second MobileAds was created for this world and replaces the first; "
            "create one per world");
        // Overwriting the entry keeps at most one per world, so of() finds the newest SDK.
        it->sdk = this;
    } else {
        r.push_back({&world, this});
    }
    // The tick holds the core weakly: a strong pointer would keep the core alive for as long as
    // the world kept the callback.
    tick_id_ = world.add_platform_tick([weak = std::weak_ptr<detail::SdkCore>(core_)](double dt) {
        if (const auto core = weak.lock()) core->tick(dt);
    });
}

MobileAds::~MobileAds() {
    // The world is used here, which is why it must outlive this object.
    engine::World& world = core_->world();
    world.remove_platform_tick(tick_id_);
    // An ad that never closes must not leave the app paused for good.
    if (core_->full_screen_info()) world.set_app_paused(false);
    // Matches on the SDK, not the world: a replaced first MobileAds finds no entry of its own and
    // leaves its successor registered.
    std::erase_if(registry(), [this](const Registration& e) { return e.sdk == this; });
}

MobileAds* MobileAds::of(const engine::World& world) {
    for (const auto& e : registry()) {
        if (e.world == &world) return e.sdk;
    }
    return nullptr;
}

void MobileAds::initialize(std::function<void(const InitializationStatus&)> on_complete) {
    core_->initialize(std::move(on_complete));
}
bool MobileAds::initialized() const {
    return core_->initialized();
}
int MobileAds::initialize_calls() const {
    return core_->initialize_calls();
}

void MobileAds::set_offline(bool offline) {
    // Writes into the core's live config, the same one that config() returns.
    core_->config().offline = offline;
}
bool MobileAds::offline() const {
    return core_->config().offline;
}

ScreenSize MobileAds::screen() const {
    return core_->screen;
}
void MobileAds::set_screen(ScreenSize screen) {
    core_->screen = screen;
}

std::vector<BannerInfo> MobileAds::visible_banners() const {
    return core_->visible_banners();
}
std::optional<FullScreenInfo> MobileAds::full_screen_ad() const {
    return core_->full_screen_info();
}
bool MobileAds::close_full_screen() {
    return core_->close_full_screen();
}
bool MobileAds::consent_form_showing() const {
    return core_->consent_form_showing();
}
bool MobileAds::answer_consent_form(ConsentAnswer answer) {
    return core_->answer_consent_form(answer);
}

const std::vector<RequestRecord>& MobileAds::requests() const {
    return core_->requests;
}
const NetworkTraffic& MobileAds::traffic() const {
    return core_->traffic;
}
const std::vector<ImpressionRecord>& MobileAds::impressions() const {
    return core_->impressions;
}
const NetworkConfig& MobileAds::config() const {
    return core_->config();
}
double MobileAds::now() const {
    return core_->now();
}

}  // namespace ads_sdk
