/*
 * Shows one bus at a time and sells it for cash, diamonds and gems kept in the preferences. Next
 * and Prevoius move the shared `_index`, and SetVehicle then redraws price, buttons, cash and
 * model from the stored values. Buy therefore only has to write the keys and call SetVehicle for
 * the result to show.
 */
#include "game/bus_frontend/garage.h"

#include <stdexcept>
#include <string>

#include "engine/application.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/common/scene_array.h"
#include "game/common/services.h"
#include "game/services/saved_keys.h"

using kit::hide;
using kit::show;

namespace {
constexpr const char* kOwnedText = "Owned";
}  // namespace

std::string Garage::price_label(int cash) {
    return std::to_string(cash) + " cash + " + std::to_string(kDiamondCost) + " diamonds + " +
           std::to_string(kPurpleCost) + " gems";
}

void Garage::on_start() {
    time().set_time_scale(1.0f);
    app().set_target_frame_rate(0);
    // Bus 0 is made owned on every start, so the fallback to index 0 below always lands on an
    // owned bus.
    SavedKeys::Vehicle(0).set(prefs(), SavedValues::Owned);
    // Back on the bus the player chose; a bus only looked at (not owned) is
    // never the one the levels drive, so the garage opens on the first.
    if (_index < 0 || _index >= bus_count() ||
        SavedKeys::Vehicle(_index).get(prefs()) != SavedValues::Owned)
        _index = 0;
    // Taken once per start: browsing moves `_index` but not this, which keeps the mark on the bus
    // the garage opened on.
    chosen_ = _index;
    show_cash();
    SetVehicle();
}

// Throws for an index without a price: with three prices, index 3 fails. SetVehicle and Buy ask
// only for buses not owned, so an owned bus is displayed even without a price.
int Garage::price_of(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= VehiclePrice.size()) {
        throw std::out_of_range("Garage: VehiclePrice has " + std::to_string(VehiclePrice.size()) +
                                " entries, no price for bus " + std::to_string(index) +
                                "; give every entry of Vehicle a price in the scene");
    }
    return VehiclePrice[static_cast<std::size_t>(index)];
}

void Garage::show_cash() {
    totalCoins->set_text(std::to_string(SavedKeys::TotalCash.get(prefs())));
}

void Garage::SetVehicle() {
    engine::Object& shown = Vehicle[_index];
    if (SavedKeys::Vehicle(_index).get(prefs()) == SavedValues::Owned) {
        price->set_text(kOwnedText);
        hide(*buyButton);
        show(*selectButton);
    } else {
        price->set_text(price_label(price_of(_index)));
        show(*buyButton);
        hide(*selectButton);
    }
    show_cash();
    if (chosen_mark) chosen_mark->set_active(_index == chosen_);
    // Every model is hidden first, the wanted one included, so the show below has to come last.
    for (const kit::ObjectRef& bus : Vehicle) {
        if (bus) hide(*bus);
    }
    show(shown);
}

void Garage::Prevoius() {
    // Wraps around: with four buses, index 0 goes to 3, and Next takes 3 back to 0.
    _index = _index <= 0 ? bus_count() - 1 : _index - 1;
    SetVehicle();
    SoundClip->play();
}

void Garage::Next() {
    _index = _index < bus_count() - 1 ? _index + 1 : 0;
    SetVehicle();
    SoundClip->play();
}

// Charges only for a bus not yet owned; for an owned one it just redraws. A cash balance equal to
// the price is enough: 3000 against a price of 3000 leaves 0.
void Garage::Buy() {
    const SavedKey<int> owned = SavedKeys::Vehicle(_index);
    if (owned.get(prefs()) != SavedValues::Owned) {
        const int cost = price_of(_index);
        if (SavedKeys::TotalCash.get(prefs()) < cost) {
            show(Panel[PanelAt::NotEnoughCash]);
        } else {
            SavedKeys::TotalCash.add(prefs(), -cost);
            SavedKeys::TotalCash_Diomnd.add(prefs(), -kDiamondCost);
            SavedKeys::TotalCash_Purple.add(prefs(), -kPurpleCost);
            owned.set(prefs(), SavedValues::Owned);
            show(Panel[PanelAt::PurchaseDone]);
        }
    }
    SetVehicle();
}

// Closes both answers, so either panel can use the same button.
void Garage::Ok() {
    hide(Panel[PanelAt::NotEnoughCash]);
    hide(Panel[PanelAt::PurchaseDone]);
}

// Stores nothing: `_index` already holds the bus on display and outlives the scene.
void Garage::SelectVehicle() {
    scenes().load("ModeSelectionBus");
    kit::ads().showAdmobInterstitial();
}

void Garage::BackButtone() {
    scenes().load("Main");
    kit::ads().showAdmobInterstitial();
}

void Garage::Back() {
    scenes().load("MainMenuScene");
}

std::vector<std::string> Garage::validate() const {
    std::vector<std::string> problems;
    Vehicle.require(problems, 1);
    Panel.require<PanelAt>(problems);
    // Extra prices are accepted; only a shortage is a problem, since price_of would throw for the
    // buses at the end.
    if (VehiclePrice.size() < Vehicle.size()) {
        problems.push_back("VehiclePrice has " + std::to_string(VehiclePrice.size()) +
                           " entries for " + std::to_string(Vehicle.size()) + " buses");
    }
    const auto require = [&problems](bool set, const char* field) {
        if (!set) problems.push_back(std::string(field) + " is not set");
    };
    require(static_cast<bool>(buyButton), "buyButton");
    require(static_cast<bool>(selectButton), "selectButton");
    require(static_cast<bool>(totalCoins), "totalCoins");
    require(static_cast<bool>(price), "price");
    require(static_cast<bool>(SoundClip), "SoundClip");
    return problems;
}
