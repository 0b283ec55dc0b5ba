#pragma once
// "PrivacyPolicy", the first scene: the privacy notice (PP), and the services that
// outlive every scene: the sound manager, the ad manager and, on the ad manager's
// object, the consent flow (so that it still runs when a returning player passes
// straight on to the splash in the first frame).

#include "content/frontend_settings.h"
#include "engine/scene.h"

namespace content {

inline constexpr const char* kPrivacyPolicyScene = "PrivacyPolicy";

void build_privacy_policy_scene(engine::Scene& scene, const FrontendSettings& settings,
                                const AdsManagerSettings& ads);

}  // namespace content
