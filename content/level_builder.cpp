/*
 * Turns a level's layout into a tree of objects under `levels`. What opens after boarding goes
 * under one inactive group, with the stop, the city and the traffic beside it, and the root ends
 * inactive too, so whoever runs the level has to activate both. Checkpoints come from one template
 * that hands its parts to a member component; build_level uses it with Chakpoint.
 */
#include "content/level_builder.h"

#include "content/bus_model.h"
#include "content/city/city.h"
#include "content/scene_kit.h"
#include "content/shapes/shape_names.h"
#include "content/world_kit.h"
#include "engine/audio/audio_source.h"
#include "game/bus_levels/checkpoint_pass.h"

namespace content {

using engine::Object;
using engine::Primitive;

template <class Member>
void make_checkpoint(Object& parent, const std::string& name, const Volume& volume) {
    Object& group = marker(parent, name, volume.pose);
    // The volume's pose is its centre: the gate stands on the road, an arch the bus
    // drives under, with a line across the lane. Both go once it is passed.
    const float ground = -volume.size.y / 2;
    Object& outer = make_checkpoint_arch(group, "Outer", volume.size.x, ground);
    Object& inner = prop(group, "Inner", Primitive::Box, {volume.size.x, 0.02f, 0.8f},
                         {1, 1, 1, 0.7f}, {0, ground + 0.03f, 0});
    // For a volume 6 high, ground is -3: the line lies at -2.97 and this effect hangs at 0.5, both
    // relative to the group.
    Object& effect = prop(group, "Pass Effect", shape::kMarker, {3, 3, 3}, {0.3f, 1, 0.4f, 0.5f},
                          {0, ground + 3.5f, 0});
    auto& ding = effect.add_component<engine::AudioSource>();
    ding.set_clip(engine::AudioClip::make("beep", 0.4));
    ding.set_play_on_enable(true);
    effect.set_active(false);
    // The group already stands at the volume's pose, so the trigger keeps only the size; with the
    // pose left in, an unturned gate at z 50 would have its trigger at z 100.
    Volume local = volume;
    local.pose = {};
    Object& trig = trigger(group, "Checkpoint Trigger", "chek", local);
    auto& member = trig.add_component<Member>();
    member.outer = &outer;
    member.inner = &inner;
    member.ectiveeffect = &effect;
    member.triger = &trig;
}

// The header only declares the template, so a new member type needs a line here or it will not
// link.
template void make_checkpoint<Chakpoint>(Object&, const std::string&, const Volume&);
template void make_checkpoint<Chakpoint_NEw>(Object&, const std::string&, const Volume&);
template void make_checkpoint<Chakpoin>(Object&, const std::string&, const Volume&);

LevelObjects build_level(Object& levels, const LevelLayout& level, float road_width, int index) {
    Object& root = levels.add_child(level.name);
    Object& after = root.add_child("After Boarding");
    for (std::size_t k = 0; k < level.toll_ahead.size(); ++k) {
        trigger(after, "Toll Plaza Ahead " + std::to_string(k + 1), "toolplazaahead",
                level.toll_ahead[k]);
    }
    for (std::size_t k = 0; k < level.toll_plazas.size(); ++k) {
        trigger(after, "Toll Plaza " + std::to_string(k + 1), "toolplaza", level.toll_plazas[k]);
    }
    for (std::size_t k = 0; k < level.checkpoints.size(); ++k) {
        make_checkpoint<Chakpoint>(after, "Checkpoint " + std::to_string(k + 1),
                                   level.checkpoints[k]);
    }
    trigger(after, "Finish", "Finish", level.finish);
    make_finish_props(after, level.finish);
    after.set_active(false);

    trigger(root, "Bus Stop", "pas_UP", level.stop);
    make_city(root, city_plan(level, road_width, static_cast<unsigned>(index) + 1));

    Object& traffic = root.add_child("Traffic");
    for (std::size_t k = 0; k < level.traffic.size(); ++k) {
        // Adding the level index shifts the number: the first car gets 0 in level index 0 and 2 in
        // level index 2.
        make_traffic_car(traffic, "Car " + std::to_string(k + 1), level.traffic[k],
                         static_cast<int>(k) + index);
    }
    root.set_active(false);
    return {&root, &traffic};
}

}  // namespace content
