// The small behaviours the bus main menu's scene puts on its objects: the garage
// display's turntable, the menu opened on another panel than home, and the
// profile's name field opened on the stored name.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/fixture.h"
#include "engine/ui/input_field.h"
#include "game/bus_frontend/field_shows_stored_name.h"
#include "game/bus_frontend/open_on_panel.h"
#include "game/bus_frontend/turntable.h"
#include "game/services/saved_keys.h"

namespace {

using engine::Object;

constexpr double kFrame = 1.0 / 60.0;

TEST(Turntable, TurnsAboutItsUpAxisInScaledTimeAndStandsWhenTimeIsFrozen) {
    engine_test::SceneFixture f;
    Object* table = nullptr;
    f.load([&](engine::Scene& s) {
        table = &s.create("Turntable");
        table->transform().set_local_rotation(engine::Quat::euler(0, 35, 0));
        table->add_component<Turntable>();
    });
    const auto yaw = [&] { return table->transform().local_rotation().yaw_degrees(); };
    f.world.run_for(2.0, kFrame);
    EXPECT_NEAR(yaw(), 35 + 2 * 12, 0.3f);
    // Only about up: the display's floor stays level.
    EXPECT_NEAR(table->transform().up().y, 1, 1e-5);
    f.world.time().set_time_scale(0);
    const float frozen = yaw();
    f.world.run_for(1.0, kFrame);
    EXPECT_NEAR(yaw(), frozen, 1e-4) << "a frozen game holds the display";
}

// Stands in for the menu: its start shows home, as MianBus's does.
class ShowsHomeOnStart : public engine::Behaviour {
public:
    engine::Ref<Object> home;
    void on_start() override { home->set_active(true); }
};

TEST(OpenOnPanel, AfterTheMenusOwnStartTheChosenPanelIsOpenAndHomeIsNot) {
    engine_test::SceneFixture f;
    Object* home = nullptr;
    Object* modes = nullptr;
    f.load([&](engine::Scene& s) {
        Object& menu = s.create("Menu");
        home = &menu.add_child("Home");
        modes = &menu.add_child("Modes");
        modes->set_active(false);
        menu.add_component<ShowsHomeOnStart>().home = home;
        auto& open = menu.add_component<OpenOnPanel>();
        open.hide_panel = home;
        open.show_panel = modes;
    });
    f.world.step(kFrame);
    EXPECT_FALSE(home->active_self());
    EXPECT_TRUE(modes->active_self());
}

TEST(FieldShowsStoredName, EachOpeningShowsTheStoredNameWithoutTellingTheField) {
    engine_test::SceneFixture f;
    Object* profile = nullptr;
    engine::InputField* field = nullptr;
    f.load([&](engine::Scene& s) {
        profile = &s.create("Profile Panel");
        field = &profile->add_child("Name").add_component<engine::InputField>();
        profile->add_component<FieldShowsStoredName>().field = field;
        profile->set_active(false);
    });
    int told = 0;
    field->on_value_changed.add_listener([&](const std::string&) { ++told; });
    // Nothing saved yet: the field stays empty and shows its placeholder.
    profile->set_active(true);
    EXPECT_EQ(field->text(), "");
    profile->set_active(false);
    SavedKeys::name.set(f.world.prefs(), std::string("Ayesha"));
    profile->set_active(true);
    EXPECT_EQ(field->text(), "Ayesha");
    // An edit left unsaved is put back to the stored name on the next opening.
    field->set_text("Ayesh");
    profile->set_active(false);
    profile->set_active(true);
    EXPECT_EQ(field->text(), "Ayesha");
    EXPECT_EQ(told, 1) << "only the test's own edit is heard: the stored name is no edit";
}

}  // namespace
