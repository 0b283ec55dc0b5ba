/*
 * Builds a small running game in one object: constructing DemoGame registers a builder for the
 * scene "Demo", loads it and steps the world once. The builder installs the shape and sprite
 * libraries first, then adds the world, the UI and the sound, in that order because the sound step
 * looks up the bus the world step made. One DemoState, passed by reference, ties it together:
 * button listeners, ad callbacks and the probe on the bus write to it while the world runs. The
 * window options are built apart from the game, and their control names must match those the probe
 * polls.
 */
#pragma once
// A demo scene for the window front end, without the game: a road under a bus,
// traffic, a shelter, a walking figure, a marker and a trigger volume, drawn by a
// few demo recipes of its own shape library and plain primitives with surfaces; a
// UI canvas with a panel, a title, a status text, a fill bar, a picture of its
// sprite library, a slider, a name field, a button and a locked button; a test
// banner, and a test interstitial after each press of the button (the window
// shows them with the desktop_ads overlay the demo hands it, as the program does);
// an engine sound and menu music. Shared by the window tests and the frame benchmark.

#include <cmath>
#include <memory>
#include <string>

#include "ads_sdk/banner_view.h"
#include "ads_sdk/full_screen_ad.h"
#include "ads_sdk/mobile_ads.h"
#include "desktop/frontend.h"
#include "desktop_ads/ad_overlay.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_library.h"
#include "engine/render/sky.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace desktop_demo {

// What the demo saw, for the tests to check.
struct DemoState {
    int clicks = 0;
    int presses = 0;
    int releases = 0;
    // Counts presses as well as clicks of the locked button, so a single zero covers both.
    int locked_clicks = 0;
    // Both ad flags are set by callbacks and never cleared here, so they tell that an ad was shown
    // or closed at least once, not how often.
    bool ad_shown = false;
    bool ad_closed = false;
    // Read at the moment of each click, so it can be switched between clicks without rebuilding
    // the scene.
    bool show_ad_on_click = true;
    // A running maximum that starts at 0: braking or reversing, which gives negative values,
    // leaves it untouched.
    float max_vertical = 0;
    // Latched: once the horn has been seen held it stays true after release.
    bool horn_seen = false;
    int pauses = 0;
    int resumes = 0;
    std::string name;
};

inline constexpr engine::Color kBusColor{0.98f, 0.74f, 0.12f, 1};

// Gives the impression of driving by sliding the road's texture while the bus stays at its place.
// It shares the material with the road's renderer, so the new offset shows without touching the
// renderer.
class RoadScroll : public engine::Behaviour {
public:
    explicit RoadScroll(std::shared_ptr<engine::Material> road) : road_(std::move(road)) {}
    void on_update() override {
        engine::Vec2 o = road_->main_texture_offset();
        // Scaled by the frame time, so the speed does not depend on the frame rate: at 60 frames a
        // second the offset falls by 0.025 a frame, 1.5 over a second.
        o.y -= 1.5f * time().delta_time();
        road_->set_texture_offset(engine::Material::kMainTexture, o);
    }

private:
    std::shared_ptr<engine::Material> road_;
};

// Revs the engine sound up and down, and notes the input the window gave.
class DemoProbe : public engine::Behaviour {
public:
    explicit DemoProbe(DemoState& state) : state_(state) {}
    void on_update() override {
        // Looked up on the probe's own object, so the probe must sit beside the source it revs.
        // Without one the pitch is skipped and the input below is still recorded.
        if (auto* engine_sound = get_component<engine::AudioSource>()) {
            // The pitch swings between 0.65 and 1.35, one full cycle in about 4.8 s (2 pi / 1.3).
            engine_sound->set_pitch(1.0f +
                                    0.35f * std::sin(static_cast<float>(time().time()) * 1.3f));
        }
        state_.max_vertical = std::max(state_.max_vertical, input().axis("Vertical"));
        state_.horn_seen = state_.horn_seen || input().button_held("Horn");
    }
    void on_app_paused() override { ++state_.pauses; }
    void on_app_resumed() override { ++state_.resumes; }

private:
    DemoState& state_;
};

// The demo's own recipes: a vehicle (body, glass band, four wheels) and a figure
// that swings its arms while its animator's "walk" is set.
inline std::shared_ptr<const engine::ShapeLibrary> demo_shapes() {
    auto library = std::make_shared<engine::ShapeLibrary>();
    // Heights are fractions of the requested size, measured from its centre: the body runs from
    // -0.3 to 0.5 of the height, which leaves the lowest fifth to the wheels.
    library->add("demo.vehicle", [](const engine::ShapeRequest& r, engine::ShapeBuilder& b) {
        const engine::Vec3 s = r.size;
        b.box({0, 0.1f * s.y, 0}, {s.x, 0.8f * s.y, s.z}, r.color);
        // The band is 0.04 wider than the body, so it stands out 0.02 on each side instead of
        // sharing a plane with the body's walls.
        b.box({0, 0.2f * s.y, 0}, {s.x + 0.04f, 0.3f * s.y, 0.9f * s.z}, {0.1f, 0.2f, 0.3f, 1})
            .surface = engine::Surface::Glass;
        for (const float x : {-0.5f, 0.5f}) {
            for (const float z : {-0.3f, 0.3f}) {
                // Wheel positions scale with the vehicle but the wheel size is fixed, so a bus and
                // a car get equal wheels. The quarter turn about z lays the cylinder's axis along
                // x, as an axle.
                b.cylinder({x * s.x, -0.35f * s.y, z * s.z}, {0.8f, 0.3f, 0.8f},
                           {0.05f, 0.05f, 0.05f, 1})
                    .rotation = engine::Quat::axis_angle({0, 0, 1}, 90);
            }
        }
    });
    // Registered as animated because its pose depends on the frame time and on memory kept between
    // runs, unlike the other two recipes, which depend on the request alone.
    library->add(
        "demo.figure",
        [](const engine::ShapeRequest& r, engine::ShapeBuilder& b) {
            // A figure without an animator counts as standing still.
            const bool walking = r.animator && r.animator->get_bool("walk");
            // A reference into the builder's memory, not a local copy: the phase has to carry over
            // from one run to the next. When "walk" is cleared it stops advancing, so the arms
            // hold their last angle rather than drop.
            float& phase = b.memory()[0];
            // Six radians a second, so a full swing takes a little over one second.
            if (walking) phase += r.dt * 6.0f;
            const engine::Vec3 s = r.size;
            b.add(engine::Primitive::Capsule, {0, 0, 0}, {s.x * 0.7f, s.y * 0.8f, s.z}, r.color);
            b.sphere({0, 0.42f * s.y, 0}, {0.25f, 0.25f, 0.25f}, {0.93f, 0.76f, 0.6f, 1});
            // The sign places one arm on each side and also flips its angle, so the arms swing in
            // opposition: when the sine is 1, one is at 30 degrees and the other at -30.
            for (const float side : {-1.0f, 1.0f}) {
                // The hinge is the shoulder. The arm is 0.4 of the height long and its centre
                // hangs 0.2 below the hinge, so it turns about its upper end, not its middle.
                b.hinged(engine::Primitive::Cylinder, {side * 0.4f * s.x, 0.25f * s.y, 0},
                         engine::Quat::axis_angle({1, 0, 0}, side * 30 * std::sin(phase)),
                         {0, -0.2f * s.y, 0}, {0.12f, 0.4f * s.y, 0.12f}, r.color);
            }
        },
        /*animated=*/true);
    // Uses its own see-through yellow and ignores the requested colour, so tinting the material's
    // colour through add_shape is not what sets it.
    library->add("demo.marker", [](const engine::ShapeRequest& r, engine::ShapeBuilder& b) {
        b.cylinder({}, r.size, {1.0f, 0.84f, 0.18f, 0.4f}).unlit = true;
    });
    return library;
}

// Sprites are drawn in a unit square, later shapes over earlier ones. The aspect of 1.5 matches
// the 60 by 40 rectangle build_ui gives the flag, where 0.2 of the width and 0.3 of the height are
// both 12, so the ellipse comes out as a circle.
inline std::shared_ptr<const engine::SpriteLibrary> demo_pictures() {
    auto library = std::make_shared<engine::SpriteLibrary>();
    engine::Sprite flag;
    flag.aspect = 1.5f;
    flag.rect({0, 0}, {1, 1}, {0.85f, 0.1f, 0.12f, 1});
    flag.ellipse({0.5f, 0.5f}, {0.2f, 0.3f}, {1, 1, 1, 1});
    library->add("demo.flag", flag);
    return library;
}

// The demo's controls, as a program hands them to the window.
inline desktop::InputBindings demo_controls() {
    desktop::InputBindings b;
    // Each axis lists its positive keys, then its negative keys, then pad axes with a sign. The
    // two triggers share "Vertical" with opposite signs, so the right one drives forward and the
    // left one back.
    b.axes = {
        {"Vertical",
         {"Up", "W"},
         {"Down", "S"},
         {{desktop::PadAxis::RightTrigger, 1}, {desktop::PadAxis::LeftTrigger, -1}},
         {},
         {}},
        {"Horizontal", {"Right", "D"}, {"Left", "A"}, {{desktop::PadAxis::LeftX, 1}}, {}, {}}};
    b.buttons = {{"Brake", {"Space"}, {desktop::PadButton::B}},
                 {"Horn", {"H"}, {desktop::PadButton::A}},
                 {"IndicatorRight", {"E"}, {desktop::PadButton::RightShoulder}}};
    return b;
}

// The window as the demo runs it: its controls and the test ads over it.
inline desktop::FrontendOptions demo_frontend_options() {
    desktop::FrontendOptions o;
    o.bindings = demo_controls();
    // The demo's car is always the player's: its keys drive, they never work the focus.
    o.keys_drive = [](engine::World&) { return true; };
    o.overlays.push_back(std::make_shared<desktop_ads::AdOverlay>());
    return o;
}

// Takes the point a thing stands on, not its centre: the local offset lifts the drawing by half
// its height. A bus 3.3 high placed at y = 0 is centred at 1.65. The yaw is in degrees, and 180
// turns a thing to face the other way.
inline engine::Renderer& add_shape(engine::Scene& s, const std::string& name,
                                   const std::string& shape, engine::Vec3 at, engine::Vec3 size,
                                   float yaw = 0, engine::Color color = engine::Color::white()) {
    engine::Object& o = s.create(name);
    o.transform().set_position(at);
    o.transform().set_rotation(engine::Quat::euler(0, yaw, 0));
    auto& r = o.add_component<engine::Renderer>();
    r.set_shape(shape);
    r.set_size(size);
    r.set_local_offset({0, size.y / 2, 0});
    r.material()->set_color(color);
    return r;
}

// Goes through add_shape for the placing, so the same half-height lift applies, then picks the
// primitive and the surface by name.
inline engine::Renderer& add_plain(engine::Scene& s, const std::string& name,
                                   engine::Primitive primitive, engine::Vec3 at, engine::Vec3 size,
                                   engine::Color color, const std::string& surface = {}) {
    engine::Renderer& r = add_shape(s, name, {}, at, size, 0, color);
    r.set_primitive(primitive);
    r.material()->set_main_texture(surface);
    return r;
}

// Where the anchors coincide on an axis, the size is the element's own; where they span the
// parent, it is added to the parent's. The title, spanning a panel 440 wide with a size of -32, is
// 408 wide. It adds a new UiRect, so call it once per object.
inline engine::UiRect& place(engine::Object& o, engine::Vec2 anchor_min, engine::Vec2 anchor_max,
                             engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size) {
    auto& r = o.add_component<engine::UiRect>();
    r.set_anchors(anchor_min, anchor_max);
    r.set_pivot(pivot);
    r.set_anchored_position(position);
    r.set_size_delta(size);
    return r;
}

// Fills the whole parent without a margin, so the text follows the parent's rectangle. The
// returned component lets a caller wire it up, as the name field does.
inline engine::Text& label(engine::Object& parent, const std::string& name, const std::string& text,
                           int size) {
    engine::Object& o = parent.add_child(name);
    place(o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& t = o.add_component<engine::Text>(text);
    t.set_font_size(size);
    return t;
}

inline void build_world(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    const engine::Vec3 eye{11, 5, -13};
    cam.transform().set_position(eye);
    // The view direction is target minus eye, here {-8, -3.6, 21}: ahead along the road, across it
    // and slightly down.
    cam.transform().set_rotation(engine::Quat::look_rotation(engine::Vec3{3, 1.4f, 8} - eye));
    cam.add_component<engine::Camera>().set_field_of_view(55);

    engine::Renderer& ground = add_plain(s, "Ground", engine::Primitive::Plane, {0, 0, 0},
                                         {400, 0, 400}, {0.38f, 0.62f, 0.3f, 1}, "grass");
    ground.set_local_offset({});
    // The thin box has its top 0.04 above the ground plane, so the two surfaces do not coincide.
    engine::Renderer& road = add_plain(s, "Road", engine::Primitive::Box, {0, 0, 0},
                                       {10, 0.04f, 400}, {0.26f, 0.27f, 0.29f, 1}, "asphalt");
    road.object().add_component<RoadScroll>(road.material());

    // Traffic keeps to the right (+x of the road, facing +z); the stop is on the kerb.
    add_shape(s, "Bus", "demo.vehicle", {2.4f, 0, 0}, {2.6f, 3.3f, 12}, 0, kBusColor);
    add_shape(s, "OncomingCar", "demo.vehicle", {-2.4f, 0, 16}, {1.9f, 1.5f, 4.4f}, 180,
              {0.8f, 0.16f, 0.16f, 1});
    add_shape(s, "CarAhead", "demo.vehicle", {2.4f, 0, 24}, {1.9f, 1.5f, 4.4f}, 0,
              {0.2f, 0.4f, 0.85f, 1});
    add_plain(s, "BusStop", engine::Primitive::Box, {8.5f, 0, 14}, {4, 2.8f, 0.3f},
              {0.14f, 0.4f, 0.86f, 1});
    add_plain(s, "Pavement", engine::Primitive::Box, {8.5f, 0, 14}, {4, 0.15f, 30},
              {0.7f, 0.7f, 0.68f, 1}, "paving");
    engine::Renderer& walker = add_shape(s, "Walker", "demo.figure", {7.4f, 0, 16.5f},
                                         {0.55f, 1.75f, 0.4f}, 180, {0.85f, 0.3f, 0.45f, 1});
    // The flag's name must match the one the "demo.figure" recipe reads, or the arms stay still.
    walker.object().add_component<engine::Animator>().set_bool("walk", true);
    add_shape(s, "Checkpoint", "demo.marker", {2.4f, 0, 36}, {3, 3, 3});
    engine::Renderer& trigger = add_plain(s, "StopTrigger", engine::Primitive::Box, {4.5f, 0, 14},
                                          {3, 2, 5}, {0.9f, 0.2f, 0.9f, 1});
    // Only a drawn box, with no collider added here; the flag keeps it out of the normal picture.
    trigger.set_debug_only(true);
}

// Listeners hold the state by reference and run long after this function returns, so what they
// capture must not be one of its locals.
inline void build_ui(engine::Scene& s, DemoState& state) {
    engine::Object& canvas = s.create("Canvas");
    canvas.add_component<engine::Canvas>();

    engine::Object& panel = canvas.add_child("Panel");
    // Hung from the top left corner, with y growing upwards, so the rows inside use negative
    // offsets. They are spaced by hand: the last starts 246 down and is 48 high, ending at 294 of
    // 330, so a new row needs a taller panel.
    place(panel, {0, 1}, {0, 1}, {0, 1}, {24, -24}, {440, 330});
    panel.add_component<engine::Image>().set_color({0.05f, 0.08f, 0.15f, 0.8f});

    engine::Object& title = panel.add_child("Title");
    place(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-32, 60});
    title.add_component<engine::Text>("Bus Demo").set_font_size(44);

    engine::Object& status = panel.add_child("Status");
    place(status, {0, 1}, {1, 1}, {0.5f, 1}, {0, -82}, {-32, 40});
    auto& status_text = status.add_component<engine::Text>("Clicks: 0");
    status_text.set_font_size(28);
    status_text.set_alignment(engine::TextAlignment::Left);

    engine::Object& back = panel.add_child("FillBack");
    place(back, {0, 1}, {1, 1}, {0.5f, 1}, {0, -140}, {-48, 26});
    back.add_component<engine::Image>().set_color({0.2f, 0.2f, 0.26f, 1});
    engine::Object& fill = back.add_child("Fill");
    place(fill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& fill_image = fill.add_component<engine::Image>();
    fill_image.set_color({0.3f, 0.85f, 0.35f, 1});
    fill_image.set_fill_method(engine::FillMethod::Horizontal);
    fill_image.set_fill_amount(0.65f);

    engine::Object& slider = panel.add_child("VolumeSlider");
    place(slider, {0, 1}, {1, 1}, {0.5f, 1}, {0, -186}, {-48, 40});
    auto& volume = slider.add_component<engine::Slider>();
    volume.set_value(0.8f);
    engine::World* world = &s.world();
    // Added after the starting value is set, so the 0.8 itself does not pass through this
    // listener; later changes do.
    volume.on_value_changed.add_listener([world](float v) { world->audio().listener_volume = v; });

    engine::Object& name = panel.add_child("NameField");
    place(name, {0, 1}, {1, 1}, {0.5f, 1}, {0, -246}, {-48, 48});
    auto& field = name.add_component<engine::InputField>();
    field.set_placeholder("Your name");
    // Starts empty and is handed to the field as the text it shows its content in.
    engine::Text& name_text = label(name, "NameText", "", 26);
    field.set_text_component(&name_text);
    field.on_end_edit.add_listener([&state](const std::string& t) { state.name = t; });

    engine::Object& flag = panel.add_child("Flag");
    place(flag, {1, 1}, {1, 1}, {1, 1}, {-16, -16}, {60, 40});
    flag.add_component<engine::Image>().set_sprite("demo.flag");

    engine::Object& play = canvas.add_child("PlayButton");
    place(play, {1, 0}, {1, 0}, {1, 0}, {-40, 130}, {260, 84});
    play.add_component<engine::Image>().set_color({0.95f, 0.5f, 0.1f, 1});
    auto& play_button = play.add_component<engine::Button>();
    label(play, "PlayLabel", "Play", 38);
    // Handles copied into the click listener, since the local references they come from end with
    // this function.
    engine::Ref<engine::Text> status_ref = &status_text;
    engine::Ref<engine::Image> fill_ref = &fill_image;
    play_button.on_click.add_listener([&state, status_ref, fill_ref, world] {
        ++state.clicks;
        status_ref->set_text("Clicks: " + std::to_string(state.clicks));
        // Grows from the bar's present amount, so the first click takes it from 0.65 to 0.75.
        fill_ref->set_fill_amount(fill_ref->fill_amount() + 0.1f);
        auto* sdk = ads_sdk::MobileAds::of(*world);
        // Comes after the count and the texts, so a click registers even in a world without an ad
        // network or with ads switched off.
        if (!sdk || !state.show_ad_on_click) return;
        // The ad arrives later, through the callback, which captures only the state. Each click
        // starts a load of its own.
        ads_sdk::InterstitialAd::load(*sdk, ads_sdk::test_units::kInterstitial, {},
                                      [&state](std::shared_ptr<ads_sdk::InterstitialAd> ad, auto) {
                                          // A failed load gives no ad; both flags then keep their
                                          // values.
                                          if (!ad) return;
                                          // Both handlers are set before show(), so the opening
                                          // cannot be missed.
                                          ad->on_opened = [&state] { state.ad_shown = true; };
                                          ad->on_closed = [&state] { state.ad_closed = true; };
                                          ad->show();
                                      });
    });

    // Kept apart from clicks, so a press that never became a click can be told from one that did.
    play_button.on_press.add_listener([&state] { ++state.presses; });
    play_button.on_release.add_listener([&state] { ++state.releases; });

    engine::Object& locked = canvas.add_child("LockedButton");
    // Sits above the play button, which spans 130 to 214 from the bottom, leaving a gap of 26.
    place(locked, {1, 0}, {1, 0}, {1, 0}, {-40, 240}, {260, 84});
    locked.add_component<engine::Image>().set_color({0.2f, 0.6f, 0.3f, 1});
    auto& locked_button = locked.add_component<engine::Button>();
    locked_button.set_interactable(false);
    // Click and press feed the same counter, so either one getting through the lock shows.
    locked_button.on_click.add_listener([&state] { ++state.locked_clicks; });
    locked_button.on_press.add_listener([&state] { ++state.locked_clicks; });
    label(locked, "LockedLabel", "Locked", 34);

    engine::Object& hint = canvas.add_child("Hint");
    place(hint, {0, 0}, {0, 0}, {0, 0}, {24, 110}, {330, 70});
    auto& hint_text =
        hint.add_component<engine::Text>("Arrows / WASD drive, H horn\nF3 debug, F11 fullscreen");
    hint_text.set_font_size(20);
    hint_text.set_alignment(engine::TextAlignment::BottomLeft);
}

inline void build_sound(engine::Scene& s, DemoState& state) {
    // Needs build_world to have run on this scene: the bus is found by name and used without a
    // check.
    engine::Object* bus = s.find("Bus");
    auto& engine_sound = bus->add_component<engine::AudioSource>();
    engine_sound.set_clip(engine::AudioClip::make("bus engine loop", 4.0));
    engine_sound.set_loop(true);
    engine_sound.set_volume(0.6f);
    engine_sound.set_play_on_enable(true);
    // Goes on the bus because the probe finds the engine's source on its own object.
    bus->add_component<DemoProbe>(state);

    engine::Object& music = s.create("Music");
    auto& m = music.add_component<engine::AudioSource>();
    m.set_clip(engine::AudioClip::make("menu music", 10.4));
    m.set_loop(true);
    m.set_volume(0.35f);
    m.set_play_on_enable(true);
}

// A world with the demo scene loaded and a simulated ad network with a banner.
class DemoGame {
public:
    // Without content the scene still gets its sky and both libraries, and the world its ad
    // network, but no objects from the build functions and no banner.
    explicit DemoGame(bool with_content = true) {
        world.scenes().set_build_list(engine::BuildList({"Demo"}));
        // Runs when the scene is loaded, not here, and reaches the state through this object.
        world.scenes().register_simple_builder("Demo", [this, with_content](engine::Scene& s) {
            engine::sky_material(s.world());
            s.world().render_settings().shapes = demo_shapes();
            s.world().render_settings().sprites = demo_pictures();
            if (!with_content) return;
            build_world(s);
            build_ui(s, state);
            build_sound(s, state);
        });
        ads_sdk::NetworkConfig config;
        // Ads take 0.2 to 0.3 s to arrive, and a full-screen one closes by itself after 4 s, so
        // ad_closed can turn true without any input.
        config.latency_min = 0.2;
        config.latency_max = 0.3;
        config.full_screen.auto_close_after = 4.0;
        ads = std::make_unique<ads_sdk::MobileAds>(world, config);
        if (with_content) {
            banner =
                ads_sdk::BannerView::create(*ads, std::string(ads_sdk::test_units::kBanner),
                                            ads_sdk::AdSize::banner(), ads_sdk::AdPosition::Bottom);
            banner->load_ad({});
        }
        world.scenes().load("Demo");
        // A step of zero length gives the world a pass over the new scene without moving time on,
        // so the banner's latency still lies ahead.
        world.step(0);
    }
    // The banner goes before the ad network it was created from, and both before the world, which
    // the network was built on.
    ~DemoGame() {
        banner.reset();
        ads.reset();
    }
    // Not copyable: the scene builder captures this object's address and the listeners hold
    // references to its state.
    DemoGame(const DemoGame&) = delete;
    DemoGame& operator=(const DemoGame&) = delete;

    // Declared ahead of the ads and the banner, since members are built in this order and
    // destroyed in reverse.
    engine::World world;
    DemoState state;
    std::unique_ptr<ads_sdk::MobileAds> ads;
    std::shared_ptr<ads_sdk::BannerView> banner;
};

}  // namespace desktop_demo
