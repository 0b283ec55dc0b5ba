#pragma once
// "Splash": the bus splash (Slpashbus), five seconds on the way to "Main".

#include "engine/scene.h"

namespace content {

inline constexpr const char* kSplashScene = "Splash";

void build_splash_scene(engine::Scene& scene);

}  // namespace content
