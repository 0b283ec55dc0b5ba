#pragma once
// The second campaign's menu: one scene of panels that its buttons switch, the
// steering input mode, the listener volume, quitting, and the outside pages. It
// loads no scene itself; the level lists on its panels hand over to the levels.
//
// panels, by index:
//   0 main  1 settings  2 exit confirmation  3 mode selection
//   4 the level list Level_Panel opens  5 the off-road list  6 the school-bus list
// Which list component sits on panels 4 to 6 is scene data.
//
// Invariant: Settting_Back serves the settings, exit and mode selection panels,
// and leaves the list panels (4 to 6) as they are.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "game/common/scene_array.h"

class Menu : public engine::Behaviour {
public:
    kit::ObjectArray panels{"panels"};
    engine::Ref<engine::AudioSource> Click_Sound;

    // Settings of the scene: the store's app-details address (RateUs appends the
    // app's own identifier), the privacy-policy page, the maker's developer page
    // and the store page of the maker's farming game. Opened only as http(s).
    std::string store_address;
    std::string privacy_address;
    std::string developer_address;
    std::string farming_address;

    void on_start() override;

    void Play();
    void School_Bus_mode_Level();
    void Offroad_mode_Level();
    void Offroad_mode_Level_Back();
    void Level_Panel();
    void Level_Back();
    void Exit_panel();
    void Settting_Panel();
    void Settting_Back();
    void Quit();
    void Steering();
    void Touch();
    void SoundOff();
    void SoundOn();
    void Privacy();
    void RateUs();
    void Mgames();
    void Farming();

    // Problems with the scene's fields, one line each; empty when the menu is usable.
    std::vector<std::string> validate() const;

private:
    void click();
    void switch_panels(std::initializer_list<int> shown, std::initializer_list<int> hidden);
};
