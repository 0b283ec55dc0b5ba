// The names the game shares with the world outside its code, written out as
// text: the preferences keys every existing save is stored under, the scenes of
// the build and the names the screens open them by, and the tags the trigger
// handlers react to. A misspelling on either side fails its row, so a renamed
// constant cannot silently lose a player's save or a level's events. New modes
// add their rows here.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "content/content.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/widget_lookup.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/bus_frontend/level_selection_bus_simu_m3.h"
#include "game/bus_frontend/loadinggameplay.h"
#include "game/bus_frontend/pp.h"
#include "game/bus_frontend/slpashbus.h"
#include "game/bus_frontend/slpashbus2.h"
#include "game/bus_levels/blast.h"
#include "game/bus_levels/checkpoint_pass.h"
#include "game/bus_levels/game_playe_busss.h"
#include "game/bus_levels/player_bus_sim.h"
#include "game/bus_levels/traffic_script.h"
#include "game/common/boarding_starter.h"
#include "game/services/saved_keys.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// --- saved keys ------------------------------------------------------------------

using AnyKey = std::variant<SavedKey<int>, SavedKey<float>, SavedKey<std::string>>;
using Value = std::variant<int, float, std::string>;

TEST(OutsideNames, EverySavedKeyHasThisNameTypeAndMissingValue) {
    using namespace std::string_literals;
    const struct {
        const char* name;
        AnyKey key;
        Value missing;  // also gives the stored type
    } keys[] = {
        {"TotalCash", SavedKeys::TotalCash, 0},
        {"TotalCash_Diomnd", SavedKeys::TotalCash_Diomnd, 0},
        {"TotalCash_Purple", SavedKeys::TotalCash_Purple, 0},
        {"Total_Mode_Complt_M2", SavedKeys::Total_Mode_Complt_M2, 0},
        {"Total_Mode_Complt_M10", SavedKeys::Total_Mode_Complt_M10, 0},
        {"Total_Mode_Complt_M13", SavedKeys::Total_Mode_Complt_M13, 0},
        {"fillM1", SavedKeys::fillM1, 0.0f},
        {"fillM2", SavedKeys::fillM2, 0.0f},
        {"fillM3", SavedKeys::fillM3, 0.0f},
        {"counter", SavedKeys::counter, 0},
        {"MY_music", SavedKeys::MY_music, 0.0f},
        {"MY_Sound", SavedKeys::MY_Sound, 0.0f},
        {"All_Sounds", SavedKeys::All_Sounds, 0},
        {"MyControl", SavedKeys::MyControl, 0},
        {"avtr", SavedKeys::avtr, 0},
        {"flag", SavedKeys::flag, 0},
        {"name", SavedKeys::name, "Player Name"s},
        {"PF_Panel", SavedKeys::PF_Panel, 0},
        {"PPP", SavedKeys::PPP, 0},
        {"Right_Indicator", SavedKeys::Right_Indicator, 0},
        {"Left_Indicator", SavedKeys::Left_Indicator, 0},
        {"chek", SavedKeys::chek, 0},
        {"chek_L5", SavedKeys::chek_L5, 0},
    };
    const engine::PrefsStore fresh;
    for (const auto& row : keys) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.key.index(), row.missing.index()) << "stored as another type";
        std::visit(
            [&](const auto& key) {
                using Key = std::decay_t<decltype(key)>;
                EXPECT_EQ(key.name(), row.name);
                if constexpr (std::is_same_v<Key, SavedKey<std::string>>) {
                    EXPECT_EQ(key.get(fresh, SavedValues::DefaultPlayerName),
                              std::get<std::string>(row.missing));
                } else if constexpr (std::is_same_v<Key, SavedKey<int>>) {
                    EXPECT_EQ(key.get(fresh), std::get<int>(row.missing));
                } else {
                    EXPECT_EQ(key.get(fresh), std::get<float>(row.missing));
                }
            },
            row.key);
    }
    // The one key whose absence differs from a stored 0.
    EXPECT_FALSE(SavedKeys::counter.exists(fresh));

    // Numbered keys: the prefix, then the number in decimal digits; all int, 0
    // when missing.
    const struct {
        const char* prefix;
        SavedKey<int> (*key)(int);
    } prefixes[] = {
        {"UnlockLevel", &SavedKeys::UnlockLevel},
        {"UnlockLevelM2", &SavedKeys::UnlockLevelM2},
        {"UnlockLevelM3", &SavedKeys::UnlockLevelM3},
        {"UnlockLevelMD", &SavedKeys::UnlockLevelMD},
        {"Vehicle", &SavedKeys::Vehicle},
    };
    for (const auto& row : prefixes) {
        SCOPED_TRACE(row.prefix);
        for (const int n : {0, 7, 12}) {
            EXPECT_EQ(row.key(n).name(), row.prefix + std::to_string(n));
            EXPECT_EQ(row.key(n).get(fresh), 0);
        }
    }
}

// --- scenes ------------------------------------------------------------------------

// The build, in build-index order: the app opens index 0, the second splash index 2.
const std::vector<std::string> kBuild = {
    "PrivacyPolicy", "Splash",          "Main",        "ModeSelectionBus",
    "MainMenuScene", "Modes_Selection", "GamePlayBus", "GamePlayBusMode2",
    "MOde3",         "main menu",       "MOde_Raxo",   "SampleScene terrain",
};

TEST(OutsideNames, TheBuildHoldsTheseScenesInThisOrder) {
    engine::World world;
    content::register_scenes(world.scenes(), content::default_content_paths());
    EXPECT_EQ(world.scenes().build_list().names(), kBuild);
}

// A world with the game's build, each scene empty, and "Screen" (last) holding
// the screen a row builds: where the screen goes shows as the active scene.
struct ScreenWorld {
    engine::LogCapture log;
    engine::World world;
    std::function<void(engine::Scene&)> build;

    ScreenWorld() {
        std::vector<std::string> names = kBuild;
        for (const auto& n : names) {
            world.scenes().register_simple_builder(n, [](engine::Scene&) {});
        }
        names.push_back("Screen");
        world.scenes().register_simple_builder("Screen", [this](engine::Scene& s) { build(s); });
        world.scenes().set_build_list(engine::BuildList(names));
    }
    // The screen live, its components started.
    void open(std::function<void(engine::Scene&)> b) {
        build = std::move(b);
        world.scenes().load("Screen");
        world.step(0);
        world.step(kFrame);
    }
    std::string scene() { return world.scenes().active_name(); }
    engine::Object& add(const std::string& name) { return world.scenes().active()->create(name); }
};

// The game's own scenes on the content's builders, but every scene other than
// `live` empty, so that only the screen under test runs.
struct ContentWorld {
    engine::LogCapture log;
    engine::World world;

    explicit ContentWorld(const std::string& live) {
        content::register_scenes(world.scenes(), content::default_content_paths());
        for (const auto& n : kBuild) {
            if (n != live) world.scenes().register_simple_builder(n, [](engine::Scene&) {});
        }
        world.scenes().load(live);
        world.step(0);
        world.step(kFrame);
    }
    std::string scene() { return world.scenes().active_name(); }
};

std::string privacy_accepted() {
    ScreenWorld w;
    PP* pp = nullptr;
    w.open([&](engine::Scene& s) {
        pp = &s.create("Privacy").add_component<PP>();
        pp->pan = &s.create("Privacy Panel");
    });
    pp->Accept();
    w.world.step(kFrame);
    return w.scene();
}

std::string privacy_accepted_before() {
    ScreenWorld w;
    SavedKeys::PPP.set(w.world.prefs(), SavedValues::PrivacyAccepted);
    w.open([&](engine::Scene& s) {
        s.create("Privacy").add_component<PP>().pan = &s.create("Privacy Panel");
    });
    w.world.step(kFrame);
    return w.scene();
}

template <class Splash>
std::string after_splash(double seconds) {
    ScreenWorld w;
    w.open([](engine::Scene& s) { s.create("Splash").add_component<Splash>(); });
    w.world.run_for(seconds + 0.1);
    return w.scene();
}

std::string level_list_back() {
    ScreenWorld w;
    LevelSelectionBusSimu* list = nullptr;
    w.open(
        [&](engine::Scene& s) { list = &s.create("List").add_component<LevelSelectionBusSimu>(); });
    list->Back();
    w.world.step(kFrame);
    return w.scene();
}

std::string mode3_level_tapped() {
    ScreenWorld w;
    LevelSelectionBusSimu_M3* list = nullptr;
    w.open([&](engine::Scene& s) {
        list = &s.create("List").add_component<LevelSelectionBusSimu_M3>();
        list->LevelPanel = &s.create("Levels");
        list->LoadingPanel = &s.create("Loading");
    });
    list->LevelSelect(0);
    w.world.run_for(6.5 + 0.1);
    return w.scene();
}

// The garage's buttons only load; its display is not needed for them.
std::string garage_button(void (Garage::*button)()) {
    ScreenWorld w;
    Garage* garage = nullptr;
    w.open([&](engine::Scene& s) {
        engine::Object& o = s.create("Garage");
        o.set_active(false);
        garage = &o.add_component<Garage>();
    });
    (garage->*button)();
    w.world.step(kFrame);
    return w.scene();
}

std::string loadinggameplay_waited() {
    ScreenWorld w;
    w.open([](engine::Scene& s) {
        s.create("Loader").add_component<Loadinggameplay>().loadpanel = &s.create("Panel");
    });
    w.world.run_for(7.0 + 0.1);
    return w.scene();
}

// A loading panel of the real menu, opened as a level button opens it.
std::string menu_loading_panel(const std::string& panel) {
    ContentWorld w("Main");
    engine::Object* p = w.world.find_object(panel, true);
    if (!p) return "no panel " + panel;
    p->set_active(true);
    w.world.run_for(4.0);
    return w.scene();
}

std::string menu_extra_mode_level() {
    ContentWorld w("Main");
    engine::Object* list = w.world.find_object("Extra Mode List", true);
    if (!list) return "no extra mode list";
    list->set_active(true);
    engine::Button* first = engine::find_button(w.world, "Extra Level 1");
    if (!first || !first->click()) return "no extra level button";
    w.world.step(kFrame);
    return w.scene();
}

std::string mode1_home() {
    LevelSelectionBusSimu::LevelNo = 0;
    Garage::_index = 0;
    ContentWorld w("GamePlayBus");
    engine::Object* o = w.world.find_object("GameController");
    GamePlayeBusss* g = o ? o->get_component<GamePlayeBusss>() : nullptr;
    if (!g) return "no Mode 1 controller";
    w.world.run_for(4.0);
    g->HOMEBS();
    w.world.run_for(7.0 + 0.1);
    return w.scene();
}

TEST(OutsideNames, EachScreenOpensItsSceneByThisName) {
    const struct {
        const char* scene;
        const char* by;
        std::function<std::string()> open;
    } loads[] = {
        {"Splash", "PP.Accept", privacy_accepted},
        {"Splash", "PP, accepted at an earlier launch", privacy_accepted_before},
        {"Main", "Slpashbus, 5 s after it starts", [] { return after_splash<Slpashbus>(5.0); }},
        {"Main", "Slpashbus2 by build index 2, 4 s after it starts",
         [] { return after_splash<Slpashbus2>(4.0); }},
        {"ModeSelectionBus", "a bus level list's Back", level_list_back},
        {"MOde3", "the Mode 3 level list, 6.5 s after a tap", mode3_level_tapped},
        {"ModeSelectionBus", "Garage.SelectVehicle",
         [] { return garage_button(&Garage::SelectVehicle); }},
        {"Main", "Garage.BackButtone", [] { return garage_button(&Garage::BackButtone); }},
        {"MainMenuScene", "Garage.Back", [] { return garage_button(&Garage::Back); }},
        {"GamePlayBus", "Loadinggameplay, 7 s after it starts", loadinggameplay_waited},
        {"GamePlayBus", "the menu's Mode 1 loading panel",
         [] { return menu_loading_panel("Mode 1 Loading"); }},
        {"GamePlayBusMode2", "the menu's Mode 2 loading panel",
         [] { return menu_loading_panel("Mode 2 Loading"); }},
        {"MOde_Raxo", "the menu's extra mode level buttons", menu_extra_mode_level},
        {"Main", "the Mode 1 level's Home, 7 s after the tap", mode1_home},
    };
    for (const auto& row : loads) {
        SCOPED_TRACE(row.by);
        EXPECT_NE(std::find(kBuild.begin(), kBuild.end(), row.scene), kBuild.end());
        EXPECT_EQ(row.open(), row.scene);
    }
}

// --- trigger tags ------------------------------------------------------------------

// An object tagged `tag` with a trigger volume, for a handler to be told about.
engine::Collider& tagged(ScreenWorld& w, const std::string& tag, bool with_body = false) {
    engine::Object& o = w.add("Tagged " + tag);
    o.set_tag(tag);
    if (with_body) o.add_component<engine::RigidBody>();
    return o.add_component<engine::BoxCollider>(engine::BoxColliderDef{.is_trigger = true});
}

// A Mode 1 bus with its trigger handlers, and a controller whose level never
// starts (its object is inactive): the handlers use only its fields.
struct Mode1Bus {
    ScreenWorld w;
    PlayerBusSim* sim = nullptr;
    kit::BoardingStarter* boarding = nullptr;
    GamePlayeBusss* g = nullptr;
    engine::RigidBody* body = nullptr;

    Mode1Bus() {
        Garage::_index = 0;
        LevelSelectionBusSimu::LevelNo = 0;
        w.open([this](engine::Scene& s) {
            engine::Object& holder = s.create("Controller");
            holder.set_active(false);
            g = &holder.add_component<GamePlayeBusss>();
            for (int i = 0; i < 12; ++i) {
                engine::Object& a = s.create("Asset " + std::to_string(i));
                a.set_active(false);
                g->AssetsBus.emplace_back(&a);
            }
            g->AssetsBus.at(0)->add_child("Stop Sign");
            g->AssetsBus.at(0)->add_child("Boarding").set_active(false);
            g->AssetsBus.at(5)->add_component<engine::Animator>();
            g->AssetsBus.at(8)->add_component<engine::Camera>();
            engine::Object& bus = s.create("Bus");
            bus.set_tag("Player");
            body = &bus.add_component<engine::RigidBody>(
                engine::RigidBodyDef{.mass = 1000, .drag = 0.5f, .kinematic = true});
            for (int i = 0; i < 5; ++i)
                bus.add_child("Bus Part " + std::to_string(i)).set_active(false);
            g->Playerbus.emplace_back(&bus);
            engine::Object& door = s.create("Door");
            door.add_component<engine::Animator>();
            door.add_child("Door Part");
            g->Door_Bus.emplace_back(&door);
            g->Pos_Bus_Pasngr_UP.emplace_back(&s.create("Stop Pose"));
            engine::Object& level = s.create("Level 0");
            level.add_child("Stage 1").set_active(false);
            g->LevelsBus.emplace_back(&level);
            engine::Object& passengers = s.create("Passengers");
            passengers.set_active(false);
            g->PassengerUp.emplace_back(&passengers);
            g->Passn_UP_Dummy.emplace_back(&s.create("Waiting Passengers"));
            g->Char_Sit.emplace_back(&s.create("Seated Passengers"));
            g->Before_Loading = &s.create("Cover");
            g->Bg_Music_New = &s.create("Music").add_component<engine::AudioSource>();
            sim = &bus.add_component<PlayerBusSim>();
            sim->GamePlays = g;
            boarding = &bus.add_component<kit::BoardingStarter>();
            boarding->level = g;
        });
    }
    bool asset_shown(int i) const {
        return g->AssetsBus.at(static_cast<std::size_t>(i))->active_self();
    }
    bool held() const { return body->drag() == PlayerBusSim::kHoldDrag; }
};

bool bus_hits_car(const std::string& tag) {
    Mode1Bus b;
    engine::Collider& car = tagged(b.w, tag, true);
    b.sim->on_trigger_enter(car);
    return car.object().get_component<engine::RigidBody>()->is_kinematic();
}

bool bus_leaves_car(const std::string& tag) {
    Mode1Bus b;
    engine::Collider& car = tagged(b.w, tag, true);
    car.object().get_component<engine::RigidBody>()->set_kinematic(true);
    b.sim->on_trigger_exit(car);
    return !car.object().get_component<engine::RigidBody>()->is_kinematic();
}

// The first steps of each event's sequence, which run at the contact.
bool bus_reaches_finish(const std::string& tag) {
    Mode1Bus b;
    engine::Collider& finish = tagged(b.w, tag);
    b.sim->on_trigger_enter(finish);
    return b.held() && !finish.object().active_self() &&
           b.g->Playerbus.at(0)->child(0).active_self();
}

bool bus_reaches_stop(const std::string& tag) {
    Mode1Bus b;
    engine::Collider& stop = tagged(b.w, tag);
    b.sim->on_trigger_enter(stop);
    return b.held() && !stop.object().active_self() && b.asset_shown(1);
}

bool bus_reaches_toll_plaza(const std::string& tag) {
    Mode1Bus b;
    engine::Collider& plaza = tagged(b.w, tag);
    b.sim->on_trigger_enter(plaza);
    return b.held() && plaza.object().active_self();
}

bool bus_passes_plaza_marker(const std::string& tag) {
    Mode1Bus b;
    b.sim->on_trigger_enter(tagged(b.w, tag));
    return b.asset_shown(3);
}

bool boarding_starts(const std::string& tag) {
    Mode1Bus b;
    b.boarding->on_trigger_enter(tagged(b.w, tag));
    return b.g->PassengerUp.at(0)->active_self();
}

template <class Member>
bool checkpoint_passed(const std::string& tag) {
    ScreenWorld w;
    Member* member = nullptr;
    engine::Object* effect = nullptr;
    w.open([&](engine::Scene& s) {
        effect = &s.create("Effect");
        effect->set_active(false);
        engine::Object& trigger = s.create("Checkpoint");
        member = &trigger.add_component<Member>();
        member->ectiveeffect = effect;
        member->triger = &trigger;
    });
    member->on_trigger_enter(tagged(w, tag));
    return effect->active_self();
}

// Traffic stands still while it is touched (its wheels' animator off) and drives
// on 3 s after the toucher left.
struct Traffic {
    ScreenWorld w;
    engine::Animator* wheels = nullptr;
    TrafficScript* traffic = nullptr;
    Traffic() {
        w.open([this](engine::Scene& s) {
            engine::Object& car = s.create("Traffic Car");
            traffic = &car.add_component<TrafficScript>();
            wheels = &car.add_child("Wheels").add_component<engine::Animator>();
        });
    }
};

bool traffic_waits(const std::string& tag) {
    Traffic t;
    t.traffic->on_trigger_stay(tagged(t.w, tag));
    return !t.wheels->enabled();
}

bool traffic_drives_on(const std::string& tag) {
    Traffic t;
    t.wheels->set_enabled(false);
    t.traffic->on_trigger_exit(tagged(t.w, tag));
    t.w.world.run_for(3.0 + 0.1);
    return t.wheels->enabled();
}

bool blast_goes_off(const std::string& tag) {
    ScreenWorld w;
    blast* b = nullptr;
    engine::Object* sound = nullptr;
    w.open([&](engine::Scene& s) {
        b = &s.create("Blast").add_component<blast>();
        sound = &s.create("Blast Sound");
        sound->set_active(false);
        b->blastsound = sound;
    });
    b->on_trigger_enter(tagged(w, tag));
    return sound->active_self();
}

TEST(OutsideNames, EachTriggerHandlerReactsToThisTag) {
    const struct {
        const char* tag;
        const char* handler;
        bool (*reacts)(const std::string& tag);
    } tags[] = {
        {"Car", "PlayerBusSim, entering", bus_hits_car},
        {"Car", "PlayerBusSim, leaving", bus_leaves_car},
        {"Finish", "PlayerBusSim", bus_reaches_finish},
        {"pas_UP", "PlayerBusSim", bus_reaches_stop},
        {"toolplaza", "PlayerBusSim", bus_reaches_toll_plaza},
        {"toolplazaahead", "PlayerBusSim", bus_passes_plaza_marker},
        {"pas_UP", "BoardingStarter", boarding_starts},
        {"Player", "Chakpoint", checkpoint_passed<Chakpoint>},
        {"Player2", "Chakpoint", checkpoint_passed<Chakpoint>},
        {"Player3", "Chakpoint", checkpoint_passed<Chakpoint>},
        {"Player4", "Chakpoint", checkpoint_passed<Chakpoint>},
        {"Player", "Chakpoint_NEw", checkpoint_passed<Chakpoint_NEw>},
        {"Player2", "Chakpoint_NEw", checkpoint_passed<Chakpoint_NEw>},
        {"Player3", "Chakpoint_NEw", checkpoint_passed<Chakpoint_NEw>},
        {"Player4", "Chakpoint_NEw", checkpoint_passed<Chakpoint_NEw>},
        {"Player", "Chakpoin", checkpoint_passed<Chakpoin>},
        {"Player", "TrafficScript, touched", traffic_waits},
        {"Player", "TrafficScript, left", traffic_drives_on},
        {"Player", "blast (any tag holding it)", blast_goes_off},
    };
    for (const auto& row : tags) {
        SCOPED_TRACE(std::string(row.handler) + " / " + row.tag);
        EXPECT_TRUE(row.reacts(row.tag));
        EXPECT_FALSE(row.reacts("Untagged")) << "it reacts to any tag, so the row proves nothing";
    }
}

}  // namespace
