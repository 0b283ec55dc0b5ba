/*
 * Moves the player between the menu's panels by hiding one and showing another, and applies the
 * settings directly to the running game. Each button handler is complete in itself: no current
 * panel is recorded, so a handler relies on being reachable only from the panels it hides. The ad
 * banner follows the exit and settings panels, coming on with them and going off in Settting_Back.
 */
#include "game/second_campaign/menu.h"

#include "engine/application.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/common/services.h"
#include "game/services/saved_keys.h"
#include "vehicle/mobile_input_mode.h"

using kit::hide;
using kit::show;

namespace {

// The values index the scene's panels array, so the two must be reordered together.
enum Panel : int {
    kMain = 0,
    kSettings = 1,
    kExit = 2,
    kModeSelection = 3,
    kLevelPanelList = 4,
    kOffroadList = 5,
    kSchoolBusList = 6,
};

}  // namespace

void Menu::click() {
    Click_Sound->play();
}

void Menu::switch_panels(std::initializer_list<int> shown, std::initializer_list<int> hidden) {
    for (int i : hidden) hide(panels[i]);
    for (int i : shown) show(panels[i]);
}

void Menu::on_start() {
    // A level may have left time frozen or slowed.
    time().set_time_scale(1.0f);
    // Clears any banner still up, so the main panel starts without one.
    kit::ads().hideAdmobBottomLeftBanner();
}

void Menu::Play() {
    hide(panels[kMain]);
    show(panels[kModeSelection]);
    click();
}

void Menu::School_Bus_mode_Level() {
    hide(panels[kModeSelection]);
    show(panels[kSchoolBusList]);
}

void Menu::Offroad_mode_Level() {
    hide(panels[kModeSelection]);
    show(panels[kOffroadList]);
}

// Serves both the off-road and the school-bus list by hiding both, so it need not know which was
// open.
void Menu::Offroad_mode_Level_Back() {
    show(panels[kModeSelection]);
    hide(panels[kOffroadList]);
    hide(panels[kSchoolBusList]);
}

void Menu::Level_Panel() {
    hide(panels[kModeSelection]);
    show(panels[kLevelPanelList]);
    click();
}

void Menu::Level_Back() {
    show(panels[kModeSelection]);
    hide(panels[kLevelPanelList]);
    click();
}

void Menu::Exit_panel() {
    hide(panels[kMain]);
    show(panels[kExit]);
    click();
    kit::ads().showAdMobRectangleBannerBottomLeft();
}

void Menu::Settting_Panel() {
    hide(panels[kMain]);
    show(panels[kSettings]);
    click();
    kit::ads().showAdMobRectangleBannerBottomLeft();
}

void Menu::Settting_Back() {
    show(panels[kMain]);
    for (int i : {kModeSelection, kExit, kSettings}) hide(panels[i]);
    click();
    kit::ads().hideAdmobBottomLeftBanner();
}

void Menu::Quit() {
    app().quit();
    click();
}

// Stores the choice and applies it to the live input as well; Touch does the same, and the two
// writes must name the same mode.
void Menu::Steering() {
    SavedKeys::MyControl.set(prefs(), SavedValues::SteeringWheel);
    vehicle::set_mobile_input_mode(world(), vehicle::MobileInputMode::SteeringWheel);
    click();
}

void Menu::Touch() {
    SavedKeys::MyControl.set(prefs(), SavedValues::TouchButtons);
    vehicle::set_mobile_input_mode(world(), vehicle::MobileInputMode::TouchButtons);
    click();
}

// Changes the live listener volume only; unlike the steering choice, nothing is saved.
void Menu::SoundOff() {
    world().audio().listener_volume = 0.0f;
    click();
}

void Menu::SoundOn() {
    world().audio().listener_volume = 1.0f;
    click();
}

void Menu::Privacy() {
    app().open_url(privacy_address);
    click();
}

// The identifier is appended with no separator, so store_address must already end with whatever
// precedes it, such as "id=".
void Menu::RateUs() {
    app().open_url(store_address + app().identifier());
    click();
}

void Menu::Mgames() {
    app().open_url(developer_address);
    click();
}

void Menu::Farming() {
    app().open_url(farming_address);
    click();
}

std::vector<std::string> Menu::validate() const {
    std::vector<std::string> problems;
    // The highest index used is 6, so 7 panels are required; a panel added after it must raise
    // this bound.
    panels.require(problems, kSchoolBusList + 1);
    if (!Click_Sound) problems.push_back("Click_Sound is not set");
    return problems;
}
