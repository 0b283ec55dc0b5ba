#include "game/bus_levels/animationtexture.h"

#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/time.h"
#include "engine/world.h"

void Animationtexture::on_late_update() {
    const float dt = time().delta_time();
    uvOffset = {uvOffset.x + Animationspeed.x * dt, uvOffset.y + Animationspeed.y * dt};
    // The material's offset is only ever drawn; the offset itself moves on regardless.
    if (!world().presents()) return;
    engine::Renderer* r = get_component<engine::Renderer>();
    if (r && r->enabled())
        r->material()->set_texture_offset(engine::Material::kMainTexture, uvOffset);
}
