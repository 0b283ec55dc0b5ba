#pragma once
// The world's sky material, made on first use, so game code that changes the sky
// (its tint, a named float) never meets a null material.

#include "engine/render/material.h"

namespace engine {

class World;

Material& sky_material(World& world);

}  // namespace engine
