#pragma once
// The garage: the buses one at a time, buying them, and choosing the one the
// levels drive. `_index` is the bus on display and the bus every level uses; the
// garage opens on it when it is owned (else on bus 0), and leaving keeps whatever
// is shown. A price names all three currencies a purchase takes, and the bus the
// player drives is marked as theirs.
//
// Scene arrays:
//   Vehicle       the bus models, one per bus; their count is the number of buses
//   VehiclePrice  cash price per bus, an entry for every entry of Vehicle
//   Panel         the two purchase answers, by the enum beside it

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/ui/text.h"
#include "game/common/scene_array.h"
#include "game/services/cross_scene.h"

class Garage : public engine::Behaviour {
public:
    // The selected vehicle: index into every controller's per-vehicle arrays.
    static inline int& _index = cross_scene::selected_bus;

    // A purchase costs these on top of the cash price, whatever the bus, with no
    // check of either balance: both may fall below 0.
    static constexpr int kDiamondCost = 60;
    static constexpr int kPurpleCost = 30;

    kit::ObjectArray Vehicle{"Vehicle"};
    std::vector<int> VehiclePrice;
    enum class PanelAt : int { NotEnoughCash, PurchaseDone, Count };
    kit::ObjectArray Panel{"Panel"};
    kit::ObjectRef buyButton;
    kit::ObjectRef selectButton;
    engine::Ref<engine::Text> totalCoins;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::AudioSource> SoundClip;
    // Shown while the display is on the bus the player drives now, the one the
    // garage opened on (optional): browsing another bus never hides which is theirs.
    kit::ObjectRef chosen_mark;

    void on_start() override;

    void SetVehicle();
    void Prevoius();
    void Next();
    void Buy();
    void Ok();
    void SelectVehicle();
    void BackButtone();
    void Back();

    // "3000 cash + 60 diamonds + 30 gems"
    static std::string price_label(int cash);

    // Problems with the scene's fields, one line each; empty when the garage is usable.
    std::vector<std::string> validate() const;

private:
    int bus_count() const { return static_cast<int>(Vehicle.size()); }
    int price_of(int index) const;
    void show_cash();

    int chosen_ = 0;
};
