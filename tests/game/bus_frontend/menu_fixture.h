/*
 * Builds a complete main menu in code and gives tests direct pointers into it. The constructor
 * puts the sound manager on the persistent root and steps a frame, so it is there before any menu
 * loads. start_menu() then loads a scene through build(), which creates the panels first and hangs
 * the other objects beneath them, and returns after one more frame. The panel readers go through
 * `menu`, so they need start_menu() to have run.
 */
#pragma once
// A main-menu scene with every field of MianBus filled by plain objects, laid
// out as the real menu starts: only the first-run profile panel shown, avatar 0
// and flag 0 on the images, nothing else open. A sound manager sits on the
// persistent root, as the first scene leaves it.

#include <memory>
#include <string>

#include "engine/ui/input_field.h"
#include "frontend_fixture.h"
#include "game/bus_frontend/mian_bus.h"
#include "game/bus_frontend/prifiler_zz.h"
#include "game/services/sound_manager.h"

namespace frontend_test {

class MenuFixture : public FrontendFixture {
public:
    MenuFixture() {
        engine::Object& holder = world.scenes().persistent().create("SoundManager");
        holder.add_component<engine::AudioSource>();
        holder.add_child("Effects").add_component<engine::AudioSource>();
        sound = &holder.add_component<SoundManager>();
        sound->menuSound = engine::AudioClip::make("menuSound", 30.0);
        world.step(kFrame);
    }

    // The menu has had its first frame when this returns, so saved values that its start should
    // see must be written before the call.
    MianBus& start_menu() {
        start([this](engine::Scene& s) { build(s); });
        return *menu;
    }

    // An index outside the array throws from at() instead of reading past its end.
    engine::Object& panel(int i) const { return *menu->Panels.at(static_cast<std::size_t>(i)); }
    // Panels 0..10 as '1' (active) and '0'.
    std::string panels() const {
        // Each panel's own switch is read, whatever its parents do. As built, before the menu's
        // start, this would be "00000000100".
        std::string out;
        for (const auto& p : menu->Panels) out += p->active_self() ? '1' : '0';
        return out;
    }
    // The same reading for any object array, such as the avatars or the flag frames: a 1 at
    // position i means object i is switched on.
    static std::string shown(const kit::ObjectArray& objects) {
        std::string out;
        for (const auto& o : objects) out += o->active_self() ? '1' : '0';
        return out;
    }

    // The first three pointers are null until start_menu() and belong to the scene it loaded last;
    // `sound` is set by the constructor and sits on the persistent root.
    MianBus* menu = nullptr;
    prifiler_zz* profile = nullptr;
    engine::InputField* name_field = nullptr;
    SoundManager* sound = nullptr;

private:
    void build(engine::Scene& s) {
        engine::Object& root = s.create("Menu");
        MianBus& m = root.add_component<MianBus>();
        menu = &m;
        m.store_address = "https://store.example/details?id=";
        engine::Object& ui = s.create("UI");
        for (int i = 0; i < 11; ++i) {
            // The names follow the indices, so object("Panel 8") and panel(8) are the same object.
            m.Panels.emplace_back(&child(ui, "Panel " + std::to_string(i), i == 8));
        }
        engine::Object& levels = m.Panels[MianBus::PanelAt::Levels];
        for (int k = 0; k < 4; ++k) {
            // Lists 0 to 2 sit under the Levels panel and disappear with it; list 3 hangs on the
            // UI root, so closing that panel does not hide it.
            engine::Object& holder = k < 3 ? levels : ui;
            m.Level_panelnew.emplace_back(&child(holder, "List " + std::to_string(k), false));
        }
        // Both halves of each tab pair start hidden, so a visible one was switched on by the menu.
        for (int k = 0; k < 3; ++k) {
            m.Mode_btn_true.emplace_back(&child(levels, "Tab On " + std::to_string(k), false));
            m.Mode_btn_false.emplace_back(&child(levels, "Tab Off " + std::to_string(k), false));
        }
        engine::Object& home = m.Panels[MianBus::PanelAt::Home];
        // Labels start as "?", so one that still reads "?" was never written by the menu.
        m.totalCoins = &text_child(home, "Cash", "?");
        for (int i = 0; i < 4; ++i) {
            m.coins2[static_cast<std::size_t>(i)] =
                &text_child(ui, "Purple " + std::to_string(i), "?");
            m.coins3[static_cast<std::size_t>(i)] =
                &text_child(ui, "Diamond " + std::to_string(i), "?");
        }
        m.Txt_mode_compl1 = &text_child(home, "Mode 1 Percent", "?");
        m.Txt_mode_compl2 = &text_child(home, "Mode 2 Percent", "?");
        m.Txt_mode_compl3 = &text_child(home, "Mode 3 Percent", "?");
        m.Fill_M1 = &home.add_child("Fill 1").add_component<engine::Image>();
        m.Fill_M2 = &home.add_child("Fill 2").add_component<engine::Image>();
        m.Fill_M3 = &home.add_child("Fill 3").add_component<engine::Image>();
        // Under a root of its own, so no panel or UI switch affects whether the buses show.
        m.Buses = &child(s.create("World"), "Buses", false);
        m.Before_Loading = &child(ui, "Cover", false);
        m.Click = &root.add_child("Click").add_component<engine::AudioSource>();
        m.Click->set_clip(engine::AudioClip::make("click", 0.2));

        // Appends `count` children named "name 0", "name 1" and so on. With first_shown only
        // number 0 is active, otherwise none, which is how the selection frames start. It appends,
        // so each array must be empty beforehand.
        const auto images = [&](kit::ObjectArray& into, engine::Object& parent,
                                const std::string& name, int count, bool first_shown) {
            for (int i = 0; i < count; ++i) {
                into.emplace_back(
                    &child(parent, name + " " + std::to_string(i), first_shown && i == 0));
            }
        };
        // The home and profile arrays get equal counts, so one index stands for the same picture
        // in both; the flags below follow the same rule.
        images(m.Img_Avtar, home, "Home Avatar", MianBus::kAvatars, true);
        images(m.Img_Avtar_profiler, m.Panels[MianBus::PanelAt::AvatarPanel], "Profile Avatar",
               MianBus::kAvatars, true);
        images(m.Avtr_select_Box, m.Panels[MianBus::PanelAt::AvatarChooser], "Avatar Frame",
               MianBus::kAvatars, false);
        images(m.Img_Flag_main, home, "Home Flag", MianBus::kFlags, true);
        images(m.img_Flags_Profiler, m.Panels[MianBus::PanelAt::AvatarPanel], "Profile Flag",
               MianBus::kFlags, true);
        images(m.Flag_select_Box, m.Panels[MianBus::PanelAt::FlagChooser], "Flag Frame",
               MianBus::kFlags, false);

        engine::Object& first_run = m.Panels[MianBus::PanelAt::FirstRunProfile];
        prifiler_zz& p = first_run.add_component<prifiler_zz>();
        profile = &p;
        p.loadname = &text_child(first_run, "Name Label");
        engine::Object& field = first_run.add_child("Name Field");
        name_field = &field.add_component<engine::InputField>();
        // The profile component and the input field share this one Text, so both refer to the same
        // displayed words.
        p.inputtext = &text_child(field, "Name Field Text");
        name_field->set_text_component(p.inputtext);
        engine::Object& save = first_run.add_child("Save");
        save.add_component<engine::Button>();
        // Takes the object that carries the button, not the Button component.
        p.Btn_Save_Main = &save;
    }
};

}  // namespace frontend_test
