// The garage: the display's wrap-around, buying, and what leaving keeps.

#include "game/bus_frontend/garage.h"

#include "engine/audio/audio_source.h"
#include "frontend_fixture.h"
#include "game/services/saved_keys.h"

using frontend_test::child;
using frontend_test::FrontendFixture;
using frontend_test::kFrame;
using frontend_test::text_child;

namespace {

// Prices by bus index, one for each bus. start_garage makes as many vehicles as there are entries,
// so changing the length also changes the five-digit strings and the last index, 4, that the tests
// below expect.
const std::vector<int> kPrices = {0, 1000, 2500, 4000, 6000};

class GarageFixture : public FrontendFixture {
public:
    GarageFixture() { Garage::_index = 0; }  // a new run's choice: it lives across scenes

    // The builder runs inside start() and leaves the new component in `garage`; start() then steps
    // one frame, so the caller gets a garage that has already started. Saved values and
    // Garage::_index must therefore be set before this call. A second call loads a new scene and
    // points `garage` at the new component, so a reference kept from the first call must not be
    // used after it.
    Garage& start_garage() {
        start([this](engine::Scene& s) {
            engine::Object& root = s.create("Garage");
            Garage& g = root.add_component<Garage>();
            garage = &g;
            engine::Object& buses = s.create("Buses");
            for (std::size_t i = 0; i < kPrices.size(); ++i) {
                // Only bus 0 is active as built, so a garage that opens on another bus has to
                // switch the display itself.
                g.Vehicle.emplace_back(&child(buses, "Bus " + std::to_string(i), i == 0));
            }
            g.VehiclePrice = kPrices;
            engine::Object& ui = s.create("UI");
            // Order matters: entry 0 is the refusal panel and entry 1 the bought panel.
            g.Panel = {&child(ui, "Not Enough", false), &child(ui, "Bought", false)};
            g.buyButton = &child(ui, "Buy", true);
            g.selectButton = &child(ui, "Select", true);
            g.chosen_mark = &child(ui, "Your Bus", false);
            g.totalCoins = &text_child(ui, "Cash");
            g.price = &text_child(ui, "Price");
            g.SoundClip = &root.add_component<engine::AudioSource>();
            g.SoundClip->set_clip(engine::AudioClip::make("swoosh", 0.3));
        });
        EXPECT_TRUE(garage->validate().empty());
        return *garage;
    }
    // The bus on display, its price text and which of buy / select shows.
    std::string display() {
        // One digit for each bus, then the price text, then the buttons in view: bus 1 unowned
        // reads "01000 1000 cash + 60 diamonds + 30 gems buy". Two buses shown at once, or both
        // buttons, would change the string and fail the comparison.
        std::string shown;
        for (const auto& bus : garage->Vehicle) shown += bus->active_self() ? '1' : '0';
        return shown + " " + garage->price->text() + (active("Buy") ? " buy" : "") +
               (active("Select") ? " select" : "");
    }
    // Read from the saved values and not from the label, so a test can check the two separately.
    int cash() { return SavedKeys::TotalCash.get(world.prefs()); }

    Garage* garage = nullptr;
};

TEST(Garage, FreshStartShowsBusZeroOwnedAndEveryOtherBusWithItsPrice) {
    GarageFixture f;
    // Bus 3 is chosen but nothing is owned, and time is frozen: the start has to fall back to bus
    // 0, store it as owned and set the time scale back to 1.
    Garage::_index = 3;
    f.world.time().set_time_scale(0.0f);
    Garage& g = f.start_garage();
    EXPECT_EQ(Garage::_index, 0);
    EXPECT_EQ(SavedKeys::Vehicle(0).get(f.world.prefs()), 1);
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);
    EXPECT_EQ(f.world.app().target_frame_rate(), 0);
    EXPECT_EQ(g.totalCoins->text(), "0");
    const char* expected[] = {"10000 Owned select", "01000 1000 cash + 60 diamonds + 30 gems buy",
                              "00100 2500 cash + 60 diamonds + 30 gems buy",
                              "00010 4000 cash + 60 diamonds + 30 gems buy",
                              "00001 6000 cash + 60 diamonds + 30 gems buy"};
    // The display is read before each step, so the first pass checks the opening state and the
    // fourth Next brings up bus 4.
    for (const char* e : expected) {
        EXPECT_EQ(f.display(), e);
        g.Next();
    }
}

TEST(Garage, OpensOnTheChosenBusOnlyWhenItIsOwned) {
    const struct {
        const char* what;
        int chosen;
        bool owned;
        // Bus 9 is stored as owned but lies outside the five vehicles, so ownership alone is not
        // enough to open on it.
        int opened_on;
    } cases[] = {{"owned", 3, true, 3}, {"not owned", 3, false, 0}, {"no such bus", 9, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GarageFixture f;
        if (c.owned) SavedKeys::Vehicle(c.chosen).set(f.world.prefs(), SavedValues::Owned);
        Garage::_index = c.chosen;
        Garage& g = f.start_garage();
        EXPECT_EQ(Garage::_index, c.opened_on);
        // Five zeros with a 1 put at the expected index: 3 gives "00010".
        EXPECT_EQ(f.display().substr(0, 5), std::string(5, '0').replace(c.opened_on, 1, "1"));
        // The bus it opened on is marked as the player's while the player browses,
        // and no other.
        EXPECT_TRUE(f.active("Your Bus"));
        g.Next();
        EXPECT_FALSE(f.active("Your Bus"));
        g.Prevoius();
        EXPECT_TRUE(f.active("Your Bus"));
    }
}

TEST(Garage, PrevoiusAndNextWrapAroundAndPlayTheDisplaySound) {
    GarageFixture f;
    Garage& g = f.start_garage();
    // From bus 0 one step back lands on the last bus, 5 - 1 = 4, and the Next below returns from 4
    // to 0.
    g.Prevoius();
    EXPECT_EQ(Garage::_index, 4);
    EXPECT_EQ(f.display(), "00001 6000 cash + 60 diamonds + 30 gems buy");
    g.Next();
    EXPECT_EQ(Garage::_index, 0);
    // Two moves, two plays: opening the garage makes no sound of its own.
    EXPECT_EQ(g.SoundClip->play_count(), 2u);
}

TEST(Garage, BuyNeedsOnlyEnoughCashAndAlwaysCosts60DiamondsAnd30Gems) {
    const struct {
        const char* name;
        int cash, diamonds, purple;
        bool owned_before;
        int cash_after, diamonds_after, purple_after;
        bool owned_after;
        // Only cash decides. In the first row 1000 - 1000 = 0, 500 - 60 = 440 and 500 - 30 = 470;
        // in the second the diamonds go to 20 - 60 = -40 and the gems to 0 - 30 = -30. An owned
        // bus costs nothing and opens neither panel.
        const char* panels;  // not enough / bought
    } cases[] = {
        {"cash equal to the price", 1000, 500, 500, false, 0, 440, 470, true, "01"},
        {"few diamonds go negative", 3000, 20, 0, false, 2000, -40, -30, true, "01"},
        {"one coin short", 999, 500, 500, false, 999, 500, 500, false, "10"},
        {"already owned", 5000, 500, 500, true, 5000, 500, 500, true, "00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GarageFixture f;
        auto& prefs = f.world.prefs();
        SavedKeys::TotalCash.set(prefs, c.cash);
        SavedKeys::TotalCash_Diomnd.set(prefs, c.diamonds);
        SavedKeys::TotalCash_Purple.set(prefs, c.purple);
        if (c.owned_before) SavedKeys::Vehicle(1).set(prefs, 1);
        Garage& g = f.start_garage();
        g.Next();  // bus 1, price 1000
        g.Buy();
        EXPECT_EQ(f.cash(), c.cash_after);
        EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(prefs), c.diamonds_after);
        EXPECT_EQ(SavedKeys::TotalCash_Purple.get(prefs), c.purple_after);
        EXPECT_EQ(SavedKeys::Vehicle(1).get(prefs) == 1, c.owned_after);
        // A refused purchase must leave the key unwritten, which the value check above cannot tell
        // from a stored 0.
        EXPECT_EQ(SavedKeys::Vehicle(1).exists(prefs), c.owned_before || c.owned_after);
        EXPECT_EQ(
            std::string(f.active("Not Enough") ? "1" : "0") + (f.active("Bought") ? "1" : "0"),
            c.panels);
        EXPECT_EQ(g.totalCoins->text(), std::to_string(c.cash_after));
        EXPECT_EQ(f.display(), c.owned_after ? "01000 Owned select"
                                             : "01000 1000 cash + 60 diamonds + 30 gems buy");
        // Ok closes whichever panel is open and does no harm when neither is, as in the owned
        // case.
        g.Ok();
        EXPECT_FALSE(f.active("Not Enough") || f.active("Bought"));
    }
}

TEST(Garage, LeavingKeepsTheBusOnDisplayAndComingBackResetsToBusZero) {
    using Handler = void (Garage::*)();
    // Pointers to members let the three ways out run through the same checks; they differ in the
    // scene they open and in whether they ask for an interstitial.
    const struct {
        Handler leave;
        const char* scene;
        bool interstitial;
    } cases[] = {
        {&Garage::SelectVehicle, "ModeSelectionBus", true},
        {&Garage::BackButtone, "Main", true},
        {&Garage::Back, "MainMenuScene", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        GarageFixture f;
        Garage& g = f.start_garage();
        g.Next();
        g.Next();  // bus 2, not owned
        (g.*c.leave)();
        // Checked before the frame step: the request is made within the leaving call itself, while
        // the new scene is active only after the next frame.
        EXPECT_EQ(f.interstitial_asked(), c.interstitial);
        f.world.step(kFrame);
        EXPECT_EQ(f.scene(), c.scene);
        EXPECT_EQ(Garage::_index, 2);

        // The same world and saved values are used again. Index 2 outlived the scene change, but
        // bus 2 was never bought, so the new start falls back to bus 0.
        f.start_garage();
        EXPECT_EQ(Garage::_index, 0);
        EXPECT_EQ(f.display(), "10000 Owned select");
    }
}

}  // namespace
