// The Mode 3 level scene, the traffic rules. Map of this file:
//   1. the level UI: instruction panels, alerts, rule messages, the level-4
//      summary, the HUD with its indicator buttons, and the panels (PanelsM3)
//   2. the level's props of Others_M3: the level camera, the signals, the
//      pedestrians and the go sign, placed for the selected level
//   3. the buses (content/bus_model.h) with their rule handler
//   4. the chosen level's root from the layout file (every level's for the load
//      bench): road, junction arms, the tagged volumes in driving order, the
//      finish and the traffic

#include "content/scenes/mode3_scene.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "content/bus_model.h"
#include "content/city/city.h"
#include "content/controls.h"
#include "content/level_scene_kit.h"
#include "content/mode3_layout.h"
#include "content/scene_kit.h"
#include "content/shapes/shape_names.h"
#include "content/world_kit.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/bind.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sky.h"
#include "engine/ui/ui_rect.h"
#include "game/bus_levels/game_play_m3.h"
#include "game/bus_levels/hud_shortcuts.h"
#include "game/bus_levels/player_m3.h"
#include "game/bus_levels/rule_props.h"
#include "game/common/strip_under_panels.h"
#include "game/services/cross_scene.h"
#include "vehicle/dashboard.h"
#include "vehicle/waypoint_follower.h"

namespace content {

namespace {

using engine::Object;
using engine::Primitive;
using engine::Ref;

namespace colours {
inline constexpr engine::Color followed{0.12f, 0.6f, 0.25f, 0.95f};
inline constexpr engine::Color broken{0.8f, 0.15f, 0.12f, 0.95f};
inline constexpr engine::Color unjudged{0.4f, 0.4f, 0.45f, 0.95f};
inline constexpr engine::Color lamp{0.2f, 0.95f, 0.3f, 1};
inline constexpr engine::Color cash_label{1.0f, 0.85f, 0.3f, 1};
inline constexpr engine::Color water{0.15f, 0.35f, 0.75f, 1};
inline constexpr engine::Color paint{0.95f, 0.95f, 0.95f, 1};
}  // namespace colours

// A UI container: a rectangle with no picture, so it neither shows nor catches
// the pointer.
Object& group(Object& parent, const std::string& name, const Place& p) {
    Object& o = parent.add_child(name);
    auto& rect = o.add_component<engine::UiRect>();
    rect.set_anchors(p.anchor_min, p.anchor_max);
    rect.set_pivot(p.pivot);
    rect.set_anchored_position(p.offset);
    rect.set_size_delta(p.size);
    return o;
}

// Builds a coloured panel whose words fill it, and hands back the panel itself, so switching that
// one object shows or hides both. It starts inactive because these messages wait for an event in
// the level.
Object& message(Object& parent, const std::string& name, const std::string& words,
                const Place& place, engine::Color colour) {
    Object& o = panel(parent, name, place, colour);
    text(o, name + " text", words, Place::fill(), 28);
    o.set_active(false);
    return o;
}

// --- 1. the level UI -------------------------------------------------------------------

struct Judgement {
    // Both members point at string literals, so a copy is cheap and nothing has to be freed.
    // message_for compares these pointers, so they should not be swapped for strings put together
    // at run time without changing that comparison.
    const char* followed;
    const char* broken;
};

// The red-light pair is the fallback: any tag other than the two turn checks gets it. A new kind
// of rule check therefore needs its own case here, or its messages will talk about a red light.
Judgement judgement_of(const std::string& tag) {
    if (tag == "Rule_Chek") {
        return {"Right indicator on before the turn - well done!",
                "You turned right without the right indicator!"};
    }
    if (tag == "Rule_ChekL2") {
        return {"Left indicator on before the turn - well done!",
                "You turned left without the left indicator!"};
    }
    return {"You waited for the green light - well done!", "You drove through a red light!"};
}

// The messages of a judgement: up to level 3 one per level (its number), from
// level 4 on one per judgement in driving order (png_icr).
Judgement message_for(const Mode3Level* level, int level_no, std::size_t m) {
    // The general text fills slots that have no check of their own. With no level selected it is
    // returned first, so a negative level_no never reaches the cast to size_t below.
    const Judgement general{"Traffic rule followed - well done!", "You broke a traffic rule!"};
    if (!level) return general;
    const auto checks = level->rule_checks();
    // Here m and level_no both count from 0. On level_no 2 just slot 2 gets a specific text and
    // slots 0, 1 and 3 stay general. On level_no 4 with three checks, slots 0 to 2 describe those
    // checks in order and slot 3 is general.
    if (level_no <= 3) {
        if (m != static_cast<std::size_t>(level_no) || checks.empty()) return general;
        // One slot stands for the whole level here, so a specific text fits only if the checks are
        // of one kind. A level that mixes right and left turn checks falls back to the general
        // text. The comparison is of literal addresses, not of characters.
        const bool one_kind = std::all_of(checks.begin(), checks.end(), [&](const auto* c) {
            return judgement_of(c->tag).followed == judgement_of(checks.front()->tag).followed;
        });
        return one_kind ? judgement_of(checks.front()->tag) : general;
    }
    return m < checks.size() ? judgement_of(checks[m]->tag) : general;
}

void build_rule_messages(Object& ui, GamePlay_M3& g, const Mode3Level* level, int level_no) {
    const std::size_t count =
        std::max<std::size_t>(4, level ? level->rule_checks().size() : std::size_t{0});
    Object& followed = group(ui, "Rule Followed Messages", Place::fill());
    Object& broken = group(ui, "Rule Broken Messages", Place::fill());
    for (std::size_t m = 0; m < count; ++m) {
        const Judgement j = message_for(level, level_no, m);
        const std::string n = std::to_string(m + 1);
        message(followed, "Rule Followed " + n, j.followed, Place::top(640, 56, 200),
                colours::followed);
        message(broken, "Rule Broken " + n, j.broken, Place::top(640, 56, 200), colours::broken);
    }
    Object& ok_badge = message(ui, "Rule Followed Badge", "RULE FOLLOWED", Place::top(280, 50, 350),
                               colours::followed);
    Object& broken_badge =
        message(ui, "Rule Broken Badge", "RULE BROKEN", Place::top(280, 50, 350), colours::broken);
    using RulePngAt = GamePlay_M3::RulePngAt;
    g.Rules_PNG_M3.put(RulePngAt::FollowedMessages, &followed);
    g.Rules_PNG_M3.put(RulePngAt::BrokenMessages, &broken);
    g.Rules_PNG_M3.put(RulePngAt::FollowedBadge, &ok_badge);
    g.Rules_PNG_M3.put(RulePngAt::BrokenBadge, &broken_badge);
}

// L5_Follow_PNG: 0-3 rules 1-4 followed, 4-7 broken (each in its rule's row),
// 8 unused, 9 "not judged".
void build_rule_summary(Object& ui, GamePlay_M3& g) {
    static const char* const kRules[] = {"Right indicator at the first turn",
                                         "Left indicator at the second turn",
                                         "Waited at the red light", "Let the pedestrians cross"};
    Object& summary = group(ui, "Rule Summary", Place::centre(620, 330, 0, 10));
    std::vector<Object*> images(10, nullptr);
    for (int rule = 0; rule < 4; ++rule) {
        const Place row = Place::top(600, 56, 10.0f + 64.0f * static_cast<float>(rule));
        const std::string n = std::to_string(rule + 1);
        images[static_cast<std::size_t>(rule)] =
            &message(summary, "Rule " + n + " Followed",
                     "Rule " + n + ": " + kRules[rule] + " - followed", row, colours::followed);
        images[static_cast<std::size_t>(rule) + 4] =
            &message(summary, "Rule " + n + " Broken",
                     "Rule " + n + ": " + kRules[rule] + " - broken", row, colours::broken);
    }
    images[8] = &group(summary, "Unused Summary Image", Place::fill());
    images[8]->set_active(false);
    images[9] = &message(summary, "Rule Not Judged", "Some rules were not judged",
                         Place::top(600, 56, 266), colours::unjudged);
    for (Object* o : images) g.L5_Follow_PNG.emplace_back(o);
}

void build_instruction_panels(Object& ui, GamePlay_M3& g, const ModeLayout& layout,
                              const std::vector<Mode3Level>& levels,
                              const LevelsToBuild& to_build) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!to_build.builds(i)) {
            g.Inst_Panel.leave_out();
            continue;
        }
        const std::string n = std::to_string(i + 1);
        Object& holder = group(ui, "Instruction " + n, Place::fill());
        auto& opens = holder.add_component<engine::Animator>();
        opens.set_bool("popen", true);  // the panel opens as it is shown
        Object& card = panel(holder, "Instruction Card", Place::centre(760, 360, 0, 20));
        card.add_component<engine::Animator>().set_enabled(false);  // the card's pulse
        text(card, "Instruction Title", layout.levels[i].name + " - the rule",
             Place::top(720, 60, 20), 40);
        text(card, "Instruction Text", levels[i].rule, Place::centre(700, 170, 0, -5), 26);
        auto& start =
            main_action(button(card, "Start Driving", "Start driving", Place::bottom(300, 70, 24),
                               engine::bind(g, &GamePlay_M3::Inst_PanelStart)));
        start.on_click.add_listener(engine::bind(g, &GamePlay_M3::btn_Close_Sound));
        auto& shows = holder.add_component<ShowWhileBool>();
        shows.animator = &opens;
        shows.bool_name = "popen";
        shows.target = &card;
        holder.set_active(false);
        g.Inst_Panel.emplace_back(&holder);
    }
}

void build_alerts(Object& ui, GamePlay_M3& g) {
    const struct {
        const char* name;
        const char* words;
    } alerts[] = {
        {"Alert Right Turn", "Right turn ahead - switch on the right indicator (E)"},
        {"Alert Left Turn", "Left turn ahead - switch on the left indicator (Q)"},
        {"Alert Signal", "Traffic signal ahead - stop at the line while it is red"},
        {"Alert Pedestrians", "Pedestrian crossing ahead - wait at the red light"},
        {"Alert Final Test", "The test: indicate at both turns and wait at the red light"},
    };
    // The alerts enter Ins_Triger in table order, so the row number is the index. Inserting or
    // moving a row shifts the index of those behind it.
    for (const auto& a : alerts) {
        g.Ins_Triger.emplace_back(&notice(ui, a.name, a.words, Place::top(760, 60, 210)));
    }
}

// Each indicator button lit with its lamp while its indicator blinks, the hazard
// button while both do: the button says what it has switched on.
void light_indicator_buttons(Object& indicators, vehicle::Dashboard& dashboard,
                             engine::Button& left, engine::Button& right, engine::Button& hazard) {
    const engine::Ref<vehicle::Dashboard> d(&dashboard);
    const auto blinking = [d](vehicle::Indicator which) {
        return [d, which] {
            const vehicle::Dashboard* board = d.get();
            return board && board->indicator() == which &&
                   (board->left_lamp_lit() || board->right_lamp_lit());
        };
    };
    const kit::LitWhile::Look lit = button_look(colours::lamp);
    auto& lamps = indicators.add_component<kit::LitWhile>();
    lamps.rows = {
        {&left, blinking(vehicle::Indicator::Left), lit, button_look(palette::button)},
        {&right, blinking(vehicle::Indicator::Right), lit, button_look(palette::button)},
        {&hazard, blinking(vehicle::Indicator::Hazard), lit, button_look(palette::button_blue)}};
}

// The HUD: [3] shown when the instruction panel has closed, with the pause
// button and the cash; [1] inside it, the driving controls and the indicators,
// which go away at the finish.
void build_hud(Object& ui, GamePlay_M3& g, vehicle::Dashboard& dashboard, Object*& hud_out,
               Object*& controls_out) {
    Object& hud = group(ui, "Level HUD", Place::fill());
    button(hud, "Pause", "II", Place::top_right(70, 70, 20, 140),
           engine::bind(g, &GamePlay_M3::Pause_M3));
    // Right of the input-mode buttons, which the driving controls put at the top left.
    Object& cash = panel(hud, "Cash", Place::top_left(220, 44, 270, 146), palette::panel);
    text(cash, "Cash Label", "Cash", Place::top_left(70, 44, 10, 0), 22, colours::cash_label);
    g.totalCoins = &text(cash, "Cash Amount", "0", Place::top_left(140, 44, 80, 0), 26);

    Object& controls = build_driving_hud(hud, g, nullptr);
    Object& indicators = group(controls, "Indicators", Place::fill());
    const auto left = engine::bind(dashboard, &vehicle::Dashboard::press_left);
    const auto right = engine::bind(dashboard, &vehicle::Dashboard::press_right);
    // Right of the on-screen steering, which has the bottom-left corner, and
    // marked like the lamps, so they are not taken for the steering arrows.
    auto& left_button =
        button(indicators, "Left Indicator", "<<", Place::bottom_left(90, 70, 300, 96), left);
    auto& right_button =
        button(indicators, "Right Indicator", ">>", Place::bottom_left(90, 70, 410, 96), right);
    auto& hazard =
        button(indicators, "Hazard", "Hazard", Place::bottom_left(120, 50, 300, 180),
               engine::bind(dashboard, &vehicle::Dashboard::press_hazard), palette::button_blue);
    light_indicator_buttons(indicators, dashboard, left_button, right_button, hazard);
    Object& left_lamp =
        panel(indicators, "Left Indicator Lamp", Place::centre(90, 50, -170, -195), colours::lamp);
    text(left_lamp, "Left Indicator Lamp Arrow", "<<", Place::fill(), 34, palette::dark_text);
    Object& right_lamp =
        panel(indicators, "Right Indicator Lamp", Place::centre(90, 50, 170, -195), colours::lamp);
    text(right_lamp, "Right Indicator Lamp Arrow", ">>", Place::fill(), 34, palette::dark_text);
    Object& label_back =
        panel(indicators, "Indicator State", Place::centre(230, 40, 0, -195), palette::panel);
    // They lie where the pause and result panels bring the rectangle ad: they
    // step aside under the level's panels (hide_hud_under).
    hud.add_component<kit::StripUnderPanels>().strip = &indicators;
    auto& lamps = indicators.add_component<IndicatorLamps>();
    lamps.dashboard = &dashboard;
    lamps.left_lamp = &left_lamp;
    lamps.right_lamp = &right_lamp;
    lamps.label = &text(label_back, "Indicator State Text", "Indicators off", Place::fill(), 22);
    left_lamp.set_active(false);
    right_lamp.set_active(false);

    // The window's keys: Q / E and the shoulders press the indicator buttons;
    // Escape the pause, which stays up at the finish.
    auto& keys = hud.add_component<HudShortcuts>();
    keys.shortcuts = {{std::string(controls::kIndicatorLeft), {"Left Indicator"}},
                      {std::string(controls::kIndicatorRight), {"Right Indicator"}},
                      {std::string(controls::kPause), {"Pause"}}};
    hud.set_active(false);
    hud_out = &hud;
    controls_out = &controls;
}

void build_panels(Object& ui, GamePlay_M3& g) {
    Object& broken = panel(ui, "Rule Broken Panel", Place::centre(640, 200), colours::broken);
    text(broken, "Rule Broken Title", "You broke a traffic rule!", Place::top(600, 70, 30), 40);
    text(broken, "Rule Broken Text", "The level is failed.", Place::centre(600, 50, 0, 30), 28);
    broken.set_active(false);
    LevelButtons buttons;
    buttons.resume = engine::bind(g, &GamePlay_M3::Resume_M3);
    buttons.replay = engine::bind(g, &GamePlay_M3::Replay_M3);
    buttons.home = engine::bind(g, &GamePlay_M3::Home_M3);
    buttons.next = engine::bind(g, &GamePlay_M3::Next);
    const LevelPanels p = build_level_panels(ui, g, buttons);
    // The level's own extras: a video for the player who asks for one after a
    // level, and, after a failed one, the way to the second campaign's menu at once.
    button(*p.complete, "Bonus Video", "Watch a video", Place::centre(240, 50, 0, -95),
           engine::bind(g, &GamePlay_M3::Reward_Video_Main), palette::button_blue);
    button(*p.fail, "More Campaigns", "More: School & off-road", Place::centre(380, 56, 0, 150),
           engine::bind(g, &GamePlay_M3::DelaYmain), palette::button_blue);
    using PanelAt = GamePlay_M3::PanelAt;
    g.PanelsM3.put(PanelAt::Complete, p.complete);
    g.PanelsM3.put(PanelAt::Pause, p.pause);
    g.PanelsM3.put(PanelAt::Failed, p.fail);
    g.PanelsM3.put(PanelAt::RuleBroken, &broken);
    g.PanelsM3.put(PanelAt::Cover, p.cover);
    hide_hud_under(ui, {p.complete, p.pause, p.fail, &broken, p.cover, p.loading});
}

// --- 2. the props of Others_M3 -----------------------------------------------------------

Object& make_signal(Object& parent, const std::string& name, const std::optional<Pose>& at,
                    bool shown) {
    Object& s = prop(parent, name, shape::kSignal, {0.6f, 5.0f, 0.6f}, SignalLamp::kGreen);
    s.add_component<engine::Animator>();
    // The pole is solid; the gantry and its head hang above the tallest bus.
    s.add_component<engine::BoxCollider>(engine::BoxColliderDef{.size = {0.3f, 5.0f, 0.3f}});
    auto& lamp = s.add_component<SignalLamp>();
    // A gantry over the bus's lane with a second head, seen from the stop line.
    prop(s, "Signal Gantry", Primitive::Box, {5.5f, 0.25f, 0.25f}, {0.3f, 0.32f, 0.35f, 1},
         {-2.9f, 2.6f, 0});
    // The gantry is 5.5 long and centred at x -2.9, so it reaches from -5.65 to -0.15, where it
    // meets the pole. The head at -4.6 hangs near its far end. Its renderer joins the lamp list of
    // the pole, so one SignalLamp has charge of both heads.
    Object& head = prop(s, "Signal Head", shape::kSignalHead, {0.45f, 1.2f, 0.35f},
                        SignalLamp::kGreen, {-4.6f, 1.9f, 0});
    lamp.lamps.emplace_back(head.get_component<engine::Renderer>());
    if (at) place(s, *at);
    // A signal without a pose stays hidden even if shown is true, but the object still exists, so
    // the caller can give it a fixed place in Others_M3.
    s.set_active(shown && at.has_value());
    return s;
}

// A null walker still gives a pedestrian, inactive and without a path, which keeps the indices of
// Others_M3 the same for every level. A walker that is passed in needs at least one path point,
// because the first one is read without a check.
Object& make_pedestrian(Object& parent, const std::string& name, const Pedestrian* walker,
                        bool shown) {
    Object& p = prop(parent, name, shape::kPerson, {0.5f, 1.75f, 0.34f}, {0.85f, 0.35f, 0.2f, 1});
    p.add_component<engine::Animator>();
    auto& mover = p.add_component<vehicle::WaypointFollower>();
    mover.set_loop(false);
    if (walker) {
        std::vector<engine::Vec3> path;
        // The figure is 1.75 tall and placed by its middle, so the path is lifted by 0.9, about
        // half its height, to keep the feet on the ground.
        for (const engine::Vec3& v : walker->path) path.push_back(v + engine::Vec3{0, 0.9f, 0});
        // The start position has to be read before the next line moves the path away.
        p.transform().set_position(path.front());
        mover.set_path(std::move(path));
        mover.set_speed(walker->speed);
    }
    mover.set_enabled(false);  // until the bus passes "manwalkL4"
    p.set_active(shown && walker);
    return p;
}

// --- 4. the levels ------------------------------------------------------------------------

void make_gate(Object& volume, const Volume& v) {
    // The two markers share one spot and one size, 0.6 of the volume's width, so a volume 10 wide
    // gets a gate 6 wide. Passing the gate is a swap of which one is active; the yellow one shows
    // first.
    const float w = v.size.x;
    Object& passed = prop(volume, "Gate Passed", shape::kMarker, {w * 0.6f, 3.0f, 0.4f},
                          {0.2f, 0.95f, 0.35f, 0.7f}, {0, 0, 0});
    passed.set_active(false);
    prop(volume, "Gate Ahead", shape::kMarker, {w * 0.6f, 3.0f, 0.4f}, {1.0f, 0.8f, 0.1f, 0.7f},
         {0, 0, 0});
}

void make_stop_line(Object& root, const Volume& check, float road_width) {
    // The paint hangs on a marker with the pose of the check, so its offsets turn with the check.
    // Local -z is the near side: a check 8 long has its line at z -4. The drop of 1.44 assumes
    // that the centre of the volume is about 1.5 above the road.
    Object& line = marker(root, "Stop Line", check.pose);
    // Across the bus's lane, at the near edge of the check.
    prop(line, "Stop Line Paint", Primitive::Box, {road_width * 0.5f, 0.06f, 0.5f}, colours::paint,
         {0, -1.44f, -check.size.z * 0.5f});
}

void make_crossing(Object& root, const Pedestrian& walker, float road_width) {
    // Only the ends of the path count here, so bends between them do not move the stripes. The
    // path must not be empty.
    const engine::Vec3 a = walker.path.front(), b = walker.path.back();
    const engine::Vec3 mid = (a + b) * 0.5f;
    // The arguments are x then z, which turns the local z axis along the walk. A walk from (-5, 0,
    // 20) to (5, 0, 20) gives atan2(10, 0), a yaw of 90 degrees.
    const float yaw = engine::rad_to_deg(std::atan2(b.x - a.x, b.z - a.z));
    Object& crossing = marker(root, "Pedestrian Crossing", {{mid.x, 0.06f, mid.z}, yaw});
    // Seven stripes spread along the walk, centred on its middle. A road 14 wide puts them 2
    // apart, from -6 to 6.
    for (int k = -3; k <= 3; ++k) {
        prop(crossing, "Zebra Stripe", Primitive::Box, {2.2f, 0.05f, 0.7f}, colours::paint,
             {0, 0, static_cast<float>(k) * road_width / 7.0f});
    }
}

struct LevelParts {
    Object* root = nullptr;
    Object* traffic = nullptr;
};

LevelParts build_level_root(Object& levels, const LevelLayout& level, const Mode3Level& rules,
                            float road_width, int index) {
    Object& root = levels.add_child(level.name);
    // The city along the road, with a sign before each rule check; the crossing
    // roads and the water are kept clear of its buildings.
    std::vector<Volume> rule_checks;
    for (const TaggedVolume& v : rules.volumes) {
        if (v.tag.starts_with("rulechek")) rule_checks.push_back(v.volume);
    }
    CityPlan plan = city_plan(level, road_width, static_cast<unsigned>(index) + 21, rule_checks);
    for (const auto& arm : rules.side_roads) {
        for (std::size_t i = 0; i + 1 < arm.size(); ++i) {
            const engine::Vec3 d = arm[i + 1] - arm[i];
            const int steps = std::max(1, static_cast<int>(d.length() / 8.0f));
            for (int k = 0; k <= steps; ++k)
                plan.keep_clear.push_back(arm[i] +
                                          d * (static_cast<float>(k) / static_cast<float>(steps)));
        }
    }
    for (const TaggedVolume& v : rules.volumes) {
        if (v.tag == "fail") plan.keep_clear.push_back(v.volume.pose.position);
    }
    make_city(root, plan);
    for (const auto& arm : rules.side_roads) make_road(root, arm, road_width);
    for (std::size_t k = 0; k < rules.volumes.size(); ++k) {
        const TaggedVolume& v = rules.volumes[k];
        Object& volume = trigger(root, v.tag + " " + std::to_string(k + 1), v.tag, v.volume);
        if (v.tag == "chek") make_gate(volume, v.volume);
        if (v.tag == "fail") {
            prop(volume, "Water", Primitive::Box, {v.volume.size.x, 0.05f, v.volume.size.z},
                 colours::water, {0, -1.46f, 0});
        }
        if (v.tag == "rulechek3" || v.tag == "rulechek5")
            make_stop_line(root, v.volume, road_width);
    }
    for (const Pedestrian& walker : rules.pedestrians) make_crossing(root, walker, road_width);
    // The finish volume's first child goes away as the bus arrives.
    Object& finish = trigger(root, "Finish", rules.finish_tag, level.finish);
    make_finish_props(finish, level.finish);

    Object& traffic = root.add_child("Traffic");
    for (std::size_t k = 0; k < level.traffic.size(); ++k) {
        make_traffic_car(traffic, "Car " + std::to_string(k + 1), level.traffic[k],
                         static_cast<int>(k) + index);
    }
    traffic.set_active(false);  // the level lets the traffic in 2 s after the start
    root.set_active(false);
    return {&root, &traffic};
}

}  // namespace

engine::BuildTask build_mode3_scene(engine::Scene& scene, ContentPaths paths, LevelScope scope) {
    std::string error;
    const auto layout = load_mode_layout(paths.level_file("mode3.json"), error);
    if (!layout) throw std::runtime_error(error);
    const auto rules = parse_mode3_levels(*layout, error);
    if (!rules) throw std::runtime_error(paths.level_file("mode3.json").string() + ": " + error);
    const int selected_level = cross_scene::mode3_level;
    const Mode3Level* selected =
        selected_level >= 0 && static_cast<std::size_t>(selected_level) < rules->size()
            ? &(*rules)[static_cast<std::size_t>(selected_level)]
            : nullptr;
    const LevelsToBuild to_build{scope, selected_level};

    engine::sky_material(scene.world()).set_color({0.6f, 0.78f, 0.95f, 1});
    make_ground(scene, layout->levels);

    Object& controller = scene.create("GameController");
    GamePlay_M3& g = controller.add_component<GamePlay_M3>();
    auto& dashboard = controller.add_component<vehicle::Dashboard>();
    g.dashboard = &dashboard;
    g.Horn = &audio_child(controller, "Horn", "horn", /*loop=*/true);
    // The place heard around the bus, under everything else.
    audio_child(controller, "Ambience", "city ambience", true).set_play_on_enable(true);
    auto& music = audio_child(controller, "Level Music", "game", true);
    music.set_play_on_enable(true);
    g.Bg_Music = &music;
    g.btn_Panel_Int_close = &audio_child(controller, "Instruction Close", "click", false);

    // 1. The UI, in drawing order: the summary under everything else.
    Object& ui = canvas(scene, "Level UI");
    build_rule_summary(ui, g);
    Object* hud = nullptr;
    Object* controls = nullptr;
    build_hud(ui, g, dashboard, hud, controls);
    build_instruction_panels(ui, g, *layout, *rules, to_build);
    build_alerts(ui, g);
    build_rule_messages(ui, g, selected, selected_level);
    Object& passed = notice(ui, "Level Passed", "Level passed!", Place::top(520, 70, 210));
    Object& all_followed = message(ui, "All Rules Followed", "You followed every rule!",
                                   Place::top(620, 64, 420), colours::followed);
    Object& summary_broken = message(ui, "Rule Broken Summary", "You broke a rule - test failed",
                                     Place::top(620, 64, 420), colours::broken);
    build_panels(ui, g);
    co_yield 0.05f;

    // 3. The buses, before the level camera that chases the selected one.
    const int selected_bus = std::clamp(cross_scene::selected_bus, 0, kGarageBusCount - 1);
    const std::vector<BusParts> buses = build_buses(scene, [&g](Object& bus) {
        bus.add_component<Player_M3>().GameM3 = &g;
        audio_child(bus.child(0), "Completion Music", "chime", false).set_play_on_enable(true);
    });
    for (const BusParts& parts : buses) {
        g.Players_M3.emplace_back(parts.bus);
        g.HeadLights_Me.emplace_back(parts.headlights);
        g.Music_Complet.emplace_back(parts.bus->child(0).find_descendant("Completion Music"));
    }
    co_yield 0.1f;

    // 2. Others_M3, each named in the table below; the signals and pedestrians
    // stand where the selected level has them.
    Object& props = scene.create("Level Props");
    Object& camera = build_level_camera(props, *buses[static_cast<std::size_t>(selected_bus)].bus,
                                        selected_bus, g);
    kit::component_of<engine::Camera>(camera).set_enabled(true);
    const auto signal_of = [&](int n) {
        return selected_level == n && selected ? selected->signal : std::optional<Pose>{};
    };
    const std::optional<Pose> signal_23 =
        selected_level == 2 || selected_level == 3 ? signal_of(selected_level) : std::nullopt;
    // Level 2's signal is shown by the level as it starts; level 3 finds it shown.
    Object& signal_a = make_signal(props, "Traffic Signal", signal_23, selected_level == 3);
    const auto walker = [&](int n, std::size_t k) -> const Pedestrian* {
        if (selected_level != n || !selected || selected->pedestrians.size() <= k) return nullptr;
        return &selected->pedestrians[k];
    };
    Object& walker_5 = make_pedestrian(props, "Pedestrian 1", walker(3, 0), true);
    Object& walker_6 = make_pedestrian(props, "Pedestrian 2", walker(3, 1), true);
    Object& walker_7 = make_pedestrian(props, "Pedestrian 3", walker(4, 0), true);
    Object& walker_8 = make_pedestrian(props, "Pedestrian 4", walker(4, 1), true);
    // The crossing beeps while its people walk, heard from where they cross.
    for (Object* w : {&walker_5, &walker_7}) {
        auto& beep = audio_child(*w, "Crossing Beeper", "pedestrian beep", true);
        beep.set_play_on_enable(true);
        beep.set_spatial(true);
        beep.set_distances(5.0f, 80.0f);
    }
    Object& signal_b = make_signal(props, "Test Signal", signal_of(4), true);
    Object& go = prop(props, "Go Sign", shape::kMarker, {3, 0.2f, 3}, {0.2f, 0.95f, 0.35f, 0.8f});
    if (signal_23 && selected->go_sign) {
        place(go, *selected->go_sign);
        go.transform().set_position(go.transform().position() + engine::Vec3{0, 0.1f, 0});
    }
    go.set_active(signal_23.has_value() && selected->go_sign.has_value());
    Object& unused = props.add_child("Unused Prop");
    unused.set_active(false);
    using OtherAt = GamePlay_M3::OtherAt;
    for (const auto& [at, o] : {std::pair{OtherAt::LevelCamera, &camera},
                                {OtherAt::DrivingControls, controls},
                                {OtherAt::LevelPassed, &passed},
                                {OtherAt::Hud, hud},
                                {OtherAt::SignalOfLevel2And3, &signal_a},
                                {OtherAt::Level3WalkerA, &walker_5},
                                {OtherAt::Level3WalkerB, &walker_6},
                                {OtherAt::Level4WalkerA, &walker_7},
                                {OtherAt::Level4WalkerB, &walker_8},
                                {OtherAt::SignalOfLevel4, &signal_b},
                                {OtherAt::GoSign, &go},
                                {OtherAt::Unused, &unused},
                                {OtherAt::AllRulesFollowed, &all_followed},
                                {OtherAt::ARuleBroken, &summary_broken}}) {
        g.Others_M3.put(at, o);
    }
    co_yield 0.2f;

    // 4. The levels.
    Object& markers = scene.create("Level Markers");
    Object& levels = scene.create("Levels");
    const std::size_t count = layout->levels.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (to_build.builds(i)) {
            const LevelLayout& level = layout->levels[i];
            const std::string n = std::to_string(i + 1);
            const LevelParts made = build_level_root(levels, level, (*rules)[i], layout->road_width,
                                                     static_cast<int>(i));
            g.Levels_M3.emplace_back(made.root);
            g.Traffic.emplace_back(made.traffic);
            g.Pos_StartM3.emplace_back(&marker(markers, "Start " + n, level.start));
            g.Finish_Position.emplace_back(
                &marker(markers, "Finish Point " + n, (*rules)[i].finish_point));
        } else {
            leave_out_level(g.Levels_M3, g.Traffic, g.Pos_StartM3, g.Finish_Position);
        }
        // A step per level, built or not: a load in the background takes the frames
        // it always took.
        co_yield 0.2f + 0.8f * static_cast<float>(i + 1) / static_cast<float>(count);
    }

    require_complete("Mode 3", g.validate(kGarageBusCount, count));
}

}  // namespace content
