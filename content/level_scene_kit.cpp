#include "content/level_scene_kit.h"

#include "content/controls.h"

#include <algorithm>
#include <stdexcept>

#include "content/shapes/shape_kit.h"
#include "content/world_kit.h"
#include "engine/bind.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "game/bus_levels/hud_shortcuts.h"
#include "game/common/back_key.h"
#include "game/common/camera_views.h"
#include "game/common/strip_under_panels.h"
#include "game/common/visibility_hook.h"
#include "game/services/cross_scene.h"
#include "vehicle/camera_rig.h"

namespace content {

using engine::Object;
using engine::Ref;
using engine::Vec3;
using kit::BusLevelController;

namespace {

// Panels that show the bottom-left rectangle ad stand right of it and below the
// top banner's band, whatever the window's shape.
const Place kRightOfTheRectangle = Place::centre(680, 540, 280, 50);

void optional_button(Object& parent, const std::string& name, const std::string& label,
                     const Place& place, const std::function<void()>& handler,
                     engine::Color colour = palette::button) {
    if (handler) button(parent, name, label, place, handler, colour);
}

// A panel's main action, where the focus starts when the panel opens.
void optional_main_button(Object& parent, const std::string& name, const std::string& label,
                          const Place& place, const std::function<void()>& handler) {
    if (handler) main_action(button(parent, name, label, place, handler));
}

Object& build_pause_panel(Object& ui, BusLevelController& c, const LevelButtons& b) {
    Object& pause = panel(ui, "Pause Panel", kRightOfTheRectangle);
    text(pause, "Pause Title", "Paused", Place::top(600, 60, 16), 44);
    optional_main_button(pause, "Resume", "Resume", Place::centre(260, 64, 0, -120), b.resume);
    optional_button(pause, "Restart", "Restart", Place::centre(260, 64, -140, -40), b.replay);
    optional_button(pause, "Home", "Home", Place::centre(260, 64, 140, -40), b.home);
    text(pause, "Music Label", "Music", Place::centre(140, 40, -220, 40), 24);
    auto& music = slider(pause, "Music Slider", Place::centre(320, 30, 20, 40), 1.0f);
    text(pause, "Sound Label", "Sound", Place::centre(140, 40, -220, 90), 24);
    auto& sound = slider(pause, "Sound Slider", Place::centre(320, 30, 20, 90), 1.0f);
    const auto on_music = engine::bind(c, &BusLevelController::MusicControl);
    const auto on_sound = engine::bind(c, &BusLevelController::Sound_Game);
    music.on_value_changed.add_listener([on_music](float) { on_music(); });
    sound.on_value_changed.add_listener([on_sound](float) { on_sound(); });
    c.MusciSlider = {Ref<engine::Slider>(&music), Ref<engine::Slider>(&sound)};
    const struct {
        const char* name;
        const char* label;
        void (BusLevelController::*handler)();
        float dx;
    } toggles[] = {{"Music On", "Music on", &BusLevelController::MusicPlay, -240},
                   {"Music Off", "Music off", &BusLevelController::MusicOFF, -80},
                   {"Sound On", "Sound on", &BusLevelController::Sound_ON, 80},
                   {"Sound Off", "Sound off", &BusLevelController::Sound_OFF, 240}};
    for (const auto& t : toggles) {
        button(pause, t.name, t.label, Place::centre(150, 56, t.dx, 170),
               engine::bind(c, t.handler), palette::button_blue);
    }
    if (b.pause_panel_shown || b.pause_panel_hidden) {
        auto& hook = pause.add_component<kit::VisibilityHook>();
        hook.shown = b.pause_panel_shown;
        hook.hidden = b.pause_panel_hidden;
    }
    pause.set_active(false);
    return pause;
}

// The words stand right of the rectangle ad, which the pause and result panels
// bring and which may still be up while the cover is.
Object& cover_panel(Object& ui, const std::string& name, const std::string& words) {
    Object& cover = panel(ui, name, Place::fill(), palette::cover);
    text(cover, name + " Text", words, Place::centre(600, 80, kRightOfTheRectangle.offset.x, 0),
         44);
    cover.set_active(false);
    return cover;
}

}  // namespace

kit::LitWhile::Look button_look(engine::Color face) {
    return {face, readable_text_on(face)};
}

Object& build_result_panel(Object& ui, const LevelButtons& b, const std::string& reward,
                           const Place& place) {
    Object& complete = panel(ui, "Complete Panel", place);
    text(complete, "Complete Title", "Level Complete!", Place::top(580, 80, 20), 48);
    text(complete, "Reward Text", reward, Place::centre(580, 50, 0, -40), 26);
    optional_main_button(complete, "Next", "Next", Place::centre(240, 70, 0, 60), b.next);
    optional_button(complete, "Replay", "Replay", Place::centre(200, 60, -160, 160), b.replay,
                    palette::button_blue);
    optional_button(complete, "Home Complete", "Home", Place::centre(200, 60, 160, 160), b.home,
                    palette::button_blue);
    complete.set_active(false);
    return complete;
}

Object& build_fail_panel(Object& ui, const LevelButtons& b, const std::string& reason,
                         const Place& place) {
    Object& fail = panel(ui, "Fail Panel", place);
    text(fail, "Fail Title", "Level Failed", Place::top(580, 80, 20), 48);
    if (!reason.empty()) text(fail, "Fail Reason", reason, Place::centre(560, 50, 0, -40), 28);
    optional_main_button(fail, "Retry", "Retry", Place::centre(220, 64, -130, 60), b.replay);
    optional_button(fail, "Home Fail", "Home", Place::centre(220, 64, 130, 60), b.home,
                    palette::button_blue);
    fail.set_active(false);
    return fail;
}

LevelPanels build_level_panels(Object& ui, BusLevelController& c, const LevelButtons& buttons) {
    LevelPanels p;
    p.pause = &build_pause_panel(ui, c, buttons);
    p.complete = &build_result_panel(ui, buttons, "+500 cash   +100 diamonds   +100 gems");
    p.fail = &build_fail_panel(ui, buttons);
    p.loading = &cover_panel(ui, "Loading Panel", "Loading...");
    p.cover = &cover_panel(ui, "Before Loading", "Please wait...");
    return p;
}

namespace {

// Pause, horn, lights and the camera with its view indicator, and their keys.
void add_strip_buttons(Object& hud, BusLevelController& c, std::function<void()> pause) {
    if (pause) button(hud, "Pause", "II", Place::top_right(70, 70, 20, 140), std::move(pause));
    auto& horn = button(hud, "Horn", "Horn", Place::bottom_right(120, 70, 30, 130), nullptr);
    horn.on_press.add_listener(engine::bind(c, &BusLevelController::HornPlay));
    horn.on_release.add_listener(engine::bind(c, &BusLevelController::HornPlayStop));
    // One switch for the headlights, lit while they are: the bus's lamps are the
    // state it shows, however they were last switched.
    auto& lights =
        button(hud, std::string(kLightsButton), "Lights", Place::bottom_right(120, 60, 30, 220),
               engine::bind(c, &BusLevelController::toggle_headlights), palette::unchosen);
    auto& lit = hud.add_component<kit::LitWhile>();
    lit.rows = {{&lights,
                 [controller = Ref<BusLevelController>(&c)] {
                     return controller && controller->headlights_on();
                 },
                 button_look(palette::lit), button_look(palette::unchosen)}};
    button(hud, "Camera", "Camera", Place::top_right(120, 60, 110, 145),
           engine::bind(c, &BusLevelController::Cam_PNG));
    // The view the camera button has chosen, said in words beside it.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        Object& view = panel(hud, "Cam View " + n, Place::top_right(100, 30, 250, 160),
                             {0.9f, 0.9f, 0.9f, 0.85f});
        text(view, "Cam View Label", "View " + n, Place::fill(), 22, palette::dark_text);
        view.set_active(i == 0);
        c.Cam_NUMBR_PNG.emplace_back(&view);
    }
}

// The keys for the HUD buttons, by the control names the program binds
// (content/controls.h). The pause control pauses and, on the pause panel,
// resumes, through the same buttons.
void add_hud_keys(Object& hud) {
    auto& keys = hud.add_component<HudShortcuts>();
    keys.shortcuts = {{std::string(controls::kHorn), {"Horn"}, 0, /*hold=*/true},
                      {std::string(controls::kLights), {std::string(kLightsButton)}},
                      {std::string(controls::kCamera), {"Camera"}}};
    if (hud.find_descendant("Pause")) {
        auto& back = hud.add_component<kit::BackKey>();
        back.input_button = std::string(controls::kPause);
        back.controls = {"Resume", "Pause"};
    }
}

void add_input_mode_buttons(kit::OnScreenDriving& d, BusLevelController& c) {
    Object& modes = *d.mode_set;
    auto& wheel = button(modes, "Steering", "Wheel", Place::top_left(110, 56, 20, 140),
                         engine::bind(c, &BusLevelController::Steering), palette::button_blue);
    auto& touch = button(modes, "Touch", "Buttons", Place::top_left(110, 56, 140, 140),
                         engine::bind(c, &BusLevelController::Touch), palette::button_blue);
    d.mode_buttons = {{vehicle::MobileInputMode::SteeringWheel, &wheel},
                      {vehicle::MobileInputMode::TouchButtons, &touch}};
}

// The player has the bus: the level has handed over and the bus is not held (at
// a stop, a toll plaza, the finish or a pause, by drag or by a kinematic body).
bool player_drives(const BusLevelController& c, BodyOf& body_of) {
    if (!c.driving()) return false;
    const engine::RigidBody* body = body_of(c.bus());
    return !body || (!body->is_kinematic() && body->drag() < kit::kHoldDrag);
}

void add_on_screen_driving(Object& parent, BusLevelController& c) {
    kit::OnScreenDriving& d = build_on_screen_driving(parent);
    add_input_mode_buttons(d, c);
    d.player_drives = [controller = Ref<BusLevelController>(&c), body_of = BodyOf{}]() mutable {
        const BusLevelController* level = controller.get();
        return level && player_drives(*level, body_of);
    };
}

}  // namespace

Object& build_driving_hud(Object& ui, BusLevelController& c, std::function<void()> pause,
                          const std::vector<Object*>& panels) {
    Object& hud = ui.add_child("Driving Controls");
    add_strip_buttons(hud, c, std::move(pause));
    add_hud_keys(hud);
    add_on_screen_driving(hud, c);
    hide_hud_under(hud, panels);
    return hud;
}

HudParts build_hud_with_strip(Object& ui, BusLevelController& c, std::function<void()> pause,
                              const std::vector<Object*>& panels) {
    Object& holder = ui.add_child("HUD Strip Holder");
    Object& strip = holder.add_child("HUD Strip");
    add_strip_buttons(strip, c, std::move(pause));
    add_hud_keys(holder);
    holder.add_component<kit::StripUnderPanels>().strip = &strip;
    // Not under the driving controls: a level hides those until its first stop
    // has boarded, and the bus has to be driven there.
    add_on_screen_driving(holder, c);
    // The level's part that comes and goes with the driving by its own rules;
    // a mode puts its own driving notices in it.
    Object& controls = ui.add_child("Driving Controls");
    hide_hud_under(holder, panels);
    return {&controls, &strip};
}

Object& notices_under_panels(Object& ui, const std::string& name,
                             const std::vector<Object*>& panels) {
    Object& holder = ui.add_child(name + " Holder");
    Object& group = holder.add_child(name);
    auto& rect = group.add_component<engine::UiRect>();
    rect.set_anchors({0, 0}, {1, 1});
    rect.set_size_delta({0, 0});
    auto& under = holder.add_component<kit::StripUnderPanels>();
    under.strip = &group;
    for (Object* p : panels) under.panels.emplace_back(p);
    // Out until its first update has seen no panel in front: the level's loading
    // panel comes up as the level starts, under the rectangle ad of the list.
    group.set_active(false);
    return group;
}

void hide_when_shown(Object& panel, const std::vector<Object*>& notices) {
    std::vector<Ref<Object>> refs(notices.begin(), notices.end());
    panel.add_component<kit::VisibilityHook>().shown = [refs] {
        for (const Ref<Object>& n : refs) {
            if (n) n->set_active(false);
        }
    };
}

void hide_hud_under(Object& hud, const std::vector<Object*>& panels) {
    std::vector<kit::StripUnderPanels*> strips;
    hud.get_components_in_children(strips, true);
    std::vector<kit::OnScreenDriving*> on_screen;
    hud.get_components_in_children(on_screen, true);
    for (Object* p : panels) {
        for (kit::StripUnderPanels* s : strips) s->panels.emplace_back(p);
        for (kit::OnScreenDriving* d : on_screen) d->panels.emplace_back(p);
    }
}

engine::AudioSource& audio_child(Object& parent, const std::string& name, const char* clip,
                                 bool loop) {
    auto& source = parent.add_child(name).add_component<engine::AudioSource>();
    source.set_clip(engine::AudioClip::make(clip, loop ? 0.0 : 1.2));
    source.set_loop(loop);
    return source;
}

std::vector<BusParts> build_buses(engine::Scene& scene,
                                  const std::function<void(Object& bus)>& equip) {
    Object& buses = scene.create("Buses");
    std::vector<BusParts> all;
    for (int b = 0; b < kGarageBusCount; ++b) {
        BusParts parts = make_bus(buses, b);
        if (equip) equip(*parts.bus);
        all.push_back(parts);
    }
    return all;
}

Object& build_level_camera(Object& parent, Object& bus) {
    Object& holder = parent.add_child("Level Camera");
    auto& cam = holder.add_component<engine::Camera>();
    cam.set_depth(1);
    cam.set_enabled(false);
    holder.add_component<vehicle::CameraRig>().set_target(&bus);
    return holder;
}

namespace {

const BusModel& bus_model(int model) {
    return kBusModels[static_cast<std::size_t>(model) % kBusModels.size()];
}

// What the driver sees of the bus, in the bus's frame: the dashboard under the
// windscreen, the bonnet where the model has one, the pillars, the walls under
// the side windows, the roof's edge and the wheel. It stands in for the body
// from the seat, where the body's tinted glass would darken the road.
engine::PartList cab_parts(const BusModel& m, const Vec3& eye) {
    using engine::Primitive;
    using shape_kit::kInterior;
    using shape_kit::kRubber;
    const float bottom = -ride_height(m) + m.clearance, h = m.size.y, w = m.size.x;
    const float lo = bottom + m.layout.lower.lo * h, hi = bottom + m.layout.lower.hi * h;
    const float top = bottom + h, front = m.size.z / 2, cab = front - m.layout.hood;
    engine::PartList parts;
    const auto part = [&parts](engine::Primitive shape, Vec3 centre, Vec3 size,
                               engine::Color colour) -> engine::ShapePart& {
        engine::ShapePart& p = parts.emplace_back();
        p.primitive = shape;
        p.offset = centre;
        p.size = size;
        p.color = colour;
        return p;
    };
    const auto box = [&part](Vec3 centre, Vec3 size, engine::Color colour) {
        part(Primitive::Box, centre, size, colour);
    };
    box({0, lo - 0.2f, cab - 0.45f}, {w - 0.1f, 0.4f, 0.9f}, kInterior);
    if (m.layout.hood > 0) {
        const float bonnet = bottom + m.layout.hood_top * h;
        box({0, (bottom + bonnet) / 2, cab + m.layout.hood / 2},
            {0.9f * w, bonnet - bottom, m.layout.hood}, m.paint);
    }
    for (const float side : {-1.0f, 1.0f}) {
        box({side * (w / 2 - 0.06f), (lo + hi) / 2, cab - 0.1f}, {0.12f, hi - lo, 0.14f}, m.paint);
        box({side * (w / 2 - 0.04f), (lo + hi) / 2, cab - 2.0f}, {0.08f, hi - lo, 0.12f}, m.paint);
        box({side * (w / 2 - 0.05f), lo - 0.3f, cab - 1.6f}, {0.1f, 0.6f, 3.2f}, kInterior);
    }
    box({0, (hi + top) / 2, cab - 1.2f}, {w, top - hi, 2.4f}, m.paint);
    part(Primitive::Cylinder, eye + Vec3{0, -0.55f, 0.5f}, {0.5f, 0.05f, 0.5f}, kRubber).rotation =
        engine::Quat::axis_angle({1, 0, 0}, -35);
    return parts;
}

// The cab as a child of the camera, which rides at the seat: its parts are in the
// bus's frame, so the child undoes the seat's pose.
Object& driver_cab(Object& camera, const BusModel& m, const vehicle::CameraView& seat) {
    Object& cab = camera.add_child("Driver's Cab");
    const engine::Quat back = engine::Quat::look_rotation(seat.look - seat.eye).conjugate();
    cab.transform().set_local_rotation(back);
    cab.transform().set_local_position(back.rotate(Vec3{} - seat.eye));
    cab.add_component<engine::Renderer>().set_parts(
        std::make_shared<const engine::PartList>(cab_parts(m, seat.eye)));
    cab.set_active(false);
    return cab;
}

}  // namespace

std::array<vehicle::CameraView, kit::kCameraViewCount> level_camera_views(int model) {
    const BusModel& m = bus_model(model);
    const float roof = -ride_height(m) + m.clearance + m.size.y;  // in the bus's frame
    const float tail = m.size.z / 2;
    const vehicle::CameraView chase;
    // A few metres behind the tail and over the roof: the bus big on screen, the road
    // ahead still seen over it. Stiffer, so that at speed it does not fall back to the
    // chase's distance.
    const vehicle::CameraView close{.eye = {0, roof + 1.8f, -(tail + 4.0f)},
                                    .look = {0, 0.6f * roof, tail + 3.0f},
                                    .position_sharpness = 6};
    const Vec3 eye = driver_eye(model);
    const vehicle::CameraView seat{
        .eye = eye, .look = eye + Vec3{0, -1.0f, 12}, .field_of_view = 70, .attached = true};
    // Nearly straight down from a little behind, so the bus heads up the screen
    // with the road ahead of it in view.
    const vehicle::CameraView above{.eye = {0, 36, -3}, .look = {0, 0, 6}};
    return {chase, close, seat, above};
}

void fill_camera_views(kit::CameraViews& views, Object& bus, int model) {
    views.views = level_camera_views(model);
    views.body = bus.get_component<engine::Renderer>();
    views.cab = &driver_cab(views.object(), bus_model(model), views.views[2]);
}

Object& build_level_camera(Object& parent, Object& bus, int model, BusLevelController& controller) {
    Object& holder = build_level_camera(parent, bus);
    auto& views = holder.add_component<kit::RigCameraViews>();
    fill_camera_views(views, bus, model);
    views.show_view(cross_scene::camera_view, /*cut=*/true);
    controller.camera_views = &views;
    return holder;
}

void require_complete(const std::string& scene, const std::vector<std::string>& problems) {
    if (problems.empty()) return;
    std::string all = "the " + scene + " scene is incomplete:";
    for (const auto& p : problems) all += " " + p + ";";
    throw std::runtime_error(all);
}

const LevelLayout* selected_level(const ModeLayout& layout, int level_no) {
    if (level_no < 0 || static_cast<std::size_t>(level_no) >= layout.levels.size()) return nullptr;
    return &layout.levels[static_cast<std::size_t>(level_no)];
}

}  // namespace content
