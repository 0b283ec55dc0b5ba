/*
 * Assembles the opening scene from code: camera, sound and ad objects, then the privacy notice and
 * its canvas. The PP component is created before the panel because the panel's buttons bind to it,
 * and the panel in turn is handed back to PP through its pan pointer. Only the policy address and
 * the ad settings come from the caller; the wording and layout are fixed here.
 */
#include "content/scenes/privacy_policy_scene.h"

#include <functional>
#include <string>

#include "content/scene_kit.h"
#include "content/sounds/sound_names.h"
#include "content/sounds/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/bind.h"
#include "engine/render/camera.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ump_manager.h"
#include "game/bus_frontend/auto_type_text.h"
#include "game/bus_frontend/pp.h"
#include "game/services/sound_manager.h"

namespace content {

namespace {

using engine::AudioClip;
using engine::Object;

// The adjacent literals join into one string, so each piece but the last must end with a space.
constexpr const char* kPolicySummary =
    "We keep your progress on this device only. The game shows ads from an ad network, "
    "which may use an advertising identifier to choose them. Read the full policy for "
    "what is collected and how to opt out.";

void make_sound_manager(engine::Scene& scene) {
    Object& holder = scene.create("SoundManager");
    auto& music = holder.add_component<engine::AudioSource>();
    music.set_loop(true);
    // Effects get a source of their own on a child object, so the loop flag set on the music
    // source does not apply to them.
    holder.add_child("Effects").add_component<engine::AudioSource>();
    auto& sm = holder.add_component<SoundManager>();
    // Music clips loop; a length of 0 with the loop flag plays until stopped.
    sm.menu = AudioClip::make("menu", 0);
    sm.menuSound = AudioClip::make("menuSound", 0);
    sm.game = AudioClip::make("game", 0);
    sm.game1 = AudioClip::make("game1", 0);
    sm.beep = AudioClip::make("beep", 0.4);
    sm.click = AudioClip::make("click", 0.15);
    sm.engine = sound_clip(sound::kEngineStart);
}

void make_ads(engine::Scene& scene, const AdsManagerSettings& ads) {
    Object& holder = scene.create("AdsManager");
    holder.add_component<AdsManager>(ads);
    holder.add_component<UmpManager>();
}

void make_privacy_panel(Object& ui, PP& pp, const FrontendSettings& settings) {
    Object& pan = panel(ui, "Privacy Panel", Place::centre(860, 560));
    engine::Text& title =
        text(pan, "Privacy Title", "Your privacy matters", Place::top(800, 70, 24), 44);
    title.object().add_component<AutoTypeText>().letterPause = 0.05f;
    text(pan, "Privacy Text", kPolicySummary, Place::centre(780, 220, 0, -10), 26);
    // No handler is passed here because Open_Link takes the address, which is bound as an argument
    // below. The offsets keep the buttons apart: Accept spans 30 to 102 from the bottom edge, this
    // one 120 to 184.
    auto& link = button(pan, "Privacy Policy Link", "Read the privacy policy",
                        Place::bottom(360, 64, 120), nullptr, palette::button_blue);
    link.on_click.add_listener(engine::bind(pp, &PP::Open_Link), settings.privacy_policy);
    main_action(button(pan, "Privacy Accept", "Accept", Place::bottom(300, 72, 30),
                       engine::bind(pp, &PP::Accept)));
    // Starts hidden, so PP needs the pointer below to reach it.
    pan.set_active(false);
    pp.pan = &pan;
}

}  // namespace

void build_privacy_policy_scene(engine::Scene& scene, const FrontendSettings& settings,
                                const AdsManagerSettings& ads) {
    scene.create("Camera").add_component<engine::Camera>();
    make_sound_manager(scene);
    make_ads(scene, ads);
    PP& pp = scene.create("Privacy").add_component<PP>();
    Object& ui = canvas(scene, "Privacy UI");
    // Unlike the panel, the backdrop stays active, covering the screen even while the notice is
    // hidden.
    panel(ui, "Privacy Backdrop", Place::fill(), palette::cover);
    make_privacy_panel(ui, pp, settings);
    link_failed_dialog(scene);
}

}  // namespace content
