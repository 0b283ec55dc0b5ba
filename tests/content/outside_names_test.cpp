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
#include "game/second_campaign/gameplay.h"
#include "game/second_campaign/gameplay2.h"
#include "game/second_campaign/level_selection_2.h"
#include "game/second_campaign/level_selection_d.h"
#include "game/second_campaign/loading.h"
#include "game/second_campaign/player_2.h"
#include "game/second_campaign/player_md.h"
#include "game/second_campaign/splash.h"
#include "game/services/saved_keys.h"

namespace {

// The length of one frame at 60 frames a second. The helpers below step the world by this much
// after an action, so that a scene change the action asked for has taken effect before the active
// scene's name is read.
constexpr double kFrame = 1.0 / 60.0;

// --- saved keys ------------------------------------------------------------------

using AnyKey = std::variant<SavedKey<int>, SavedKey<float>, SavedKey<std::string>>;
using Value = std::variant<int, float, std::string>;

TEST(OutsideNames, EverySavedKeyHasThisNameTypeAndMissingValue) {
    using namespace std::string_literals;
    // Each row sets the stored text, written out by hand, against the constant the game uses. The
    // literal in the last column picks the alternative of Value: a plain 0 is an int, 0.0f a
    // float, and the text with the s suffix a std::string. Changing 0 to 0.0f therefore changes
    // the expected type as well as the value.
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
    // Nothing is ever set in this store, so each read below has to fall back to the value for a
    // missing key.
    const engine::PrefsStore fresh;
    for (const auto& row : keys) {
        SCOPED_TRACE(row.name);
        // The indices can be compared because AnyKey and Value list int, float and string in the
        // same order. The fillM1 row, for instance, holds SavedKey<float> and 0.0f, which is index
        // 1 on both sides. The check is an ASSERT because std::get below would throw on a
        // mismatch; a failure here ends the test, leaving the later rows unchecked.
        ASSERT_EQ(row.key.index(), row.missing.index()) << "stored as another type";
        // The lambda is instantiated once for each key type, and if constexpr keeps only the
        // branch that fits. An ordinary if would not compile, since a string key's get is called
        // with a fallback and the other two without one.
        std::visit(
            [&](const auto& key) {
                using Key = std::decay_t<decltype(key)>;
                EXPECT_EQ(key.name(), row.name);
                if constexpr (std::is_same_v<Key, SavedKey<std::string>>) {
                    // The caller supplies the fallback for a string key, so this comparison also
                    // pins the text of SavedValues::DefaultPlayerName to the literal in the row.
                    EXPECT_EQ(key.get(fresh, SavedValues::DefaultPlayerName),
                              std::get<std::string>(row.missing));
                } else if constexpr (std::is_same_v<Key, SavedKey<int>>) {
                    EXPECT_EQ(key.get(fresh), std::get<int>(row.missing));
                } else {
                    // Exact comparison is fine here, since 0.0f has an exact representation and no
                    // arithmetic is done on it.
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
        // Points to the function that builds the key for a given number, so one loop can test the
        // whole family.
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
        // Zero, one digit and two digits together would show an offset or padding in the name:
        // UnlockLevel must give UnlockLevel0, UnlockLevel7 and UnlockLevel12, not UnlockLevel1 or
        // UnlockLevel07.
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
    "SchoolSplash",
};

// Comparing the whole list makes a missing, extra, renamed or moved scene fail. The order matters
// because a scene may be opened by its index: moving Main away from index 2 would send Slpashbus2
// somewhere else.
TEST(OutsideNames, TheBuildHoldsTheseScenesInThisOrder) {
    engine::World world;
    content::register_scenes(world.scenes(), content::default_content_paths());
    EXPECT_EQ(world.scenes().build_list().names(), kBuild);
}

// A world with the game's build, each scene empty, and "Screen" (last) holding
// the screen a row builds: where the screen goes shows as the active scene.
struct ScreenWorld {
    // Declared ahead of the world, so it is constructed first and destroyed last, and is there for
    // the world's whole lifetime.
    engine::LogCapture log;
    engine::World world;
    // Run by the builder of the Screen scene at the moment that scene loads. It is empty until
    // open() fills it, and calling an empty std::function throws, so Screen must be loaded through
    // open(). That builder holds a pointer to this struct, which therefore must not be copied or
    // moved.
    std::function<void(engine::Scene&)> build;

    ScreenWorld() {
        std::vector<std::string> names = kBuild;
        for (const auto& n : names) {
            world.scenes().register_simple_builder(n, [](engine::Scene&) {});
        }
        // Appended after the 13 real scenes, Screen gets index 13 and the real ones keep indices 0
        // to 12. Put at the front, it would shift them by one and break the loads that go by
        // index.
        names.push_back("Screen");
        world.scenes().register_simple_builder("Screen", [this](engine::Scene& s) { build(s); });
        world.scenes().set_build_list(engine::BuildList(names));
    }
    // The screen live, its components started.
    void open(std::function<void(engine::Scene&)> b) {
        // Has to be stored before the load, which calls it. By the time open() returns the builder
        // has run, so the pointers a caller's lambda fills in can be used straight away.
        build = std::move(b);
        world.scenes().load("Screen");
        world.step(0);
        world.step(kFrame);
    }
    // A screen that goes nowhere leaves this at Screen, a name no row expects, so a load that
    // never happens fails its row just as a wrong name does.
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
        // Runs after the content has registered its own builders, so the empty ones replace them;
        // in the opposite order the real scenes would come back. The name in live must be spelled
        // as in kBuild, or the scene under test would be emptied too.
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
    // Called directly on the component, as the button would do. The pointer was taken inside the
    // builder and stays usable while the scene is loaded.
    pp->Accept();
    w.world.step(kFrame);
    return w.scene();
}

std::string privacy_accepted_before() {
    ScreenWorld w;
    // Stored before the screen opens, so that the component finds it when it starts. Accept is not
    // called in this helper, so the saved value alone has to bring about the scene change.
    SavedKeys::PPP.set(w.world.prefs(), SavedValues::PrivacyAccepted);
    w.open([&](engine::Scene& s) {
        s.create("Privacy").add_component<PP>().pan = &s.create("Privacy Panel");
    });
    w.world.step(kFrame);
    return w.scene();
}

template <class Splash>
std::string after_splash(double seconds) {
    // The component type is the only thing that differs between the splash rows. The extra 0.1 s
    // takes the run past the delay, so a 5 s splash gets 5.1 s. The row proves that the scene is
    // open by then, not that it waited the full time.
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
        // These two panels are the only fields the tap is given; both are assigned while the scene
        // is being built, before the component starts.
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
        // Switched off before the component is added, so that Garage does not start without its
        // display. Its methods can still be called through the pointer, which is all a button test
        // needs.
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
    // A missing object is reported as text in place of a scene name, so the row fails with a
    // readable reason and the test does not dereference null. The other helpers on real scenes do
    // the same.
    if (!p) return "no panel " + panel;
    // Switching the panel on is the whole trigger: no button is pressed here, and the panel's own
    // components carry out the load within the time run below.
    p->set_active(true);
    w.world.run_for(4.0);
    return w.scene();
}

std::string menu_extra_mode_level() {
    ContentWorld w("Main");
    engine::Object* list = w.world.find_object("Extra Mode List", true);
    if (!list) return "no extra mode list";
    // The list is opened before its button is looked up and clicked, in the order a player would
    // do it. A button that is missing and one whose click is refused give the same message below.
    list->set_active(true);
    engine::Button* first = engine::find_button(w.world, "Extra Level 1");
    if (!first || !first->click()) return "no extra level button";
    w.world.run_for(6.5 + 0.1);
    return w.scene();
}

std::string menu_school_campaign() {
    ContentWorld w("Modes_Selection");
    engine::Button* b = engine::find_button(w.world, "School Campaign");
    if (!b || !b->click()) return "no School Campaign button";
    w.world.step(kFrame);
    return w.scene();
}

// A loading panel of the second campaign's menu, opened as its list opens it.
std::string second_menu_loading_panel(const std::string& panel) {
    ContentWorld w("main menu");
    engine::Object* p = w.world.find_object(panel, true);
    if (!p) return "no panel " + panel;
    p->set_active(true);
    // Long enough for both panels that use this helper, including the one whose loading takes 5 s.
    w.world.run_for(6.0);
    return w.scene();
}

std::string pick_up_list_back() {
    ScreenWorld w;
    LevelSelection_2* list = nullptr;
    w.open([&](engine::Scene& s) { list = &s.create("List").add_component<LevelSelection_2>(); });
    list->Back();
    w.world.step(kFrame);
    return w.scene();
}

std::string gameplay_home() {
    // The chosen level is a static that outlives any world, so it is set before the scene is
    // loaded and read. Each helper that opens a level sets its own value and does not depend on
    // what an earlier row left behind.
    LevelSelection_D::LevelNo = 1;
    ContentWorld w("MOde_Raxo");
    engine::Object* o = w.world.find_object("GameController");
    Gameplay* g = o ? o->get_component<Gameplay>() : nullptr;
    if (!g) return "no Gameplay controller";
    g->home();
    w.world.run_for(4.5 + 0.1);
    return w.scene();
}

// A pick-up level's leaving buttons: Home after its 5 s, and Next on the last level.
std::string gameplay2_leaves(int level, void (Gameplay2::*button)(), double wait) {
    // Set before the world is built, as the scene takes its level from it. The rows pass 3 for
    // Home, with a 5.1 s run, and 9 for Next, where a wait of 0 still leaves 0.1 s for the load to
    // happen.
    LevelSelection_2::LevelNo = level;
    ContentWorld w("SampleScene terrain");
    engine::Object* o = w.world.find_object("GameController");
    Gameplay2* g = o ? o->get_component<Gameplay2>() : nullptr;
    if (!g) return "no Gameplay2 controller";
    (g->*button)();
    w.world.run_for(wait + 0.1);
    return w.scene();
}

std::string mode1_home() {
    LevelSelectionBusSimu::LevelNo = 0;
    Garage::_index = 0;
    ContentWorld w("GamePlayBus");
    engine::Object* o = w.world.find_object("GameController");
    GamePlayeBusss* g = o ? o->get_component<GamePlayeBusss>() : nullptr;
    if (!g) return "no Mode 1 controller";
    // The level plays for 4 s before Home is tapped, so the 7 s that follow are counted from the
    // tap and not from the start of the scene.
    w.world.run_for(4.0);
    g->HOMEBS();
    w.world.run_for(7.0 + 0.1);
    return w.scene();
}

TEST(OutsideNames, EachScreenOpensItsSceneByThisName) {
    // A row reads as the expected scene, a label for the failure message, and a function that
    // builds a fresh world, performs the action and returns the scene it ended in. Lambdas fill in
    // the arguments where a helper takes some, so that all rows have the same signature.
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
        {"SchoolSplash", "the bus menu's School Campaign button", menu_school_campaign},
        {"main menu", "Splash, 5 s after it starts", [] { return after_splash<Splash>(5.0); }},
        {"MOde_Raxo", "the school-bus list's loading panel",
         [] { return second_menu_loading_panel("School Bus Loading"); }},
        {"SampleScene terrain", "the pick-up list's loading panel (Loading, 5 s)",
         [] { return second_menu_loading_panel("Pick-up Loading"); }},
        {"Modes_Selection", "LevelSelection_2.Back", pick_up_list_back},
        {"main menu", "the Gameplay level's home, 4.5 s after the tap", gameplay_home},
        {"main menu", "Gameplay2.Home, 5 s after the tap",
         [] { return gameplay2_leaves(3, &Gameplay2::Home, 5.0); }},
        {"main menu", "Gameplay2.Next on the last level, at once",
         [] { return gameplay2_leaves(9, &Gameplay2::Next, 0.0); }},
    };
    for (const auto& row : loads) {
        SCOPED_TRACE(row.by);
        // Checks the row itself: a scene name misspelled in the table is reported here as not
        // being in the build. Both checks are EXPECTs, so one failing screen does not hide the
        // rest.
        EXPECT_NE(std::find(kBuild.begin(), kBuild.end(), row.scene), kBuild.end());
        EXPECT_EQ(row.open(), row.scene);
    }
}

// --- trigger tags ------------------------------------------------------------------

// An object tagged `tag` with a trigger volume, for a handler to be told about.
engine::Collider& tagged(ScreenWorld& w, const std::string& tag, bool with_body = false) {
    // Added to the scene that is already open. The handlers are then called directly with the
    // returned collider, so its position and size do not matter and no physics contact is needed.
    // The scene owns the object, and the reference is good only while that world lives.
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
        // Bus 0 and level 0 are chosen to match the lists built below, such as Playerbus and
        // LevelsBus, which have a single entry. Any other index would reach past their end. Both
        // statics are set first because other tests may have changed them.
        Garage::_index = 0;
        LevelSelectionBusSimu::LevelNo = 0;
        w.open([this](engine::Scene& s) {
            engine::Object& holder = s.create("Controller");
            holder.set_active(false);
            g = &holder.add_component<GamePlayeBusss>();
            // Twelve hidden objects fill slots 0 to 11, so asset_shown() is true only after a
            // handler has switched one on. Slots 0, 5 and 8 get children, an animator and a camera
            // below; the others stay bare.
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
            // The bus starts with a drag of 0.5, and held() looks for the hold drag, so it reports
            // what a handler did. Being kinematic, the body is not moved by forces while a test
            // runs.
            body = &bus.add_component<engine::RigidBody>(
                engine::RigidBodyDef{.mass = 1000, .drag = 0.5f, .kinematic = true});
            // Hidden at first, because the finish test takes the first of these children becoming
            // active as one of its signs.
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
            // Must start hidden: boarding_starts() takes this object becoming active as proof that
            // boarding began.
            passengers.set_active(false);
            g->PassengerUp.emplace_back(&passengers);
            g->Passn_UP_Dummy.emplace_back(&s.create("Waiting Passengers"));
            g->Char_Sit.emplace_back(&s.create("Seated Passengers"));
            g->Before_Loading = &s.create("Cover");
            g->Bg_Music_New = &s.create("Music").add_component<engine::AudioSource>();
            sim = &bus.add_component<PlayerBusSim>();
            // Both handlers are given the same controller, so what either of them changes can be
            // read back through g.
            sim->GamePlays = g;
            boarding = &bus.add_component<kit::BoardingStarter>();
            boarding->level = g;
        });
    }
    // The index is cast because at() takes an unsigned size; a number outside 0 to 11 throws
    // instead of reading past the end.
    bool asset_shown(int i) const {
        return g->AssetsBus.at(static_cast<std::size_t>(i))->active_self();
    }
    // Exact equality works because the handler is expected to assign this very constant, with no
    // arithmetic in between.
    bool held() const { return body->drag() == PlayerBusSim::kHoldDrag; }
};

bool bus_hits_car(const std::string& tag) {
    Mode1Bus b;
    engine::Collider& car = tagged(b.w, tag, true);
    b.sim->on_trigger_enter(car);
    // The car's body was added with default settings, so being kinematic now is the handler's
    // doing; the Untagged run confirms that it does not start that way.
    return car.object().get_component<engine::RigidBody>()->is_kinematic();
}

bool bus_leaves_car(const std::string& tag) {
    Mode1Bus b;
    engine::Collider& car = tagged(b.w, tag, true);
    // Puts the car into the state a hit leaves it in, so that leaving can be tested on its own and
    // only the exit handler can undo it.
    car.object().get_component<engine::RigidBody>()->set_kinematic(true);
    b.sim->on_trigger_exit(car);
    return !car.object().get_component<engine::RigidBody>()->is_kinematic();
}

// The first steps of each event's sequence, which run at the contact.
bool bus_reaches_finish(const std::string& tag) {
    Mode1Bus b;
    engine::Collider& finish = tagged(b.w, tag);
    b.sim->on_trigger_enter(finish);
    // Three signs must appear together: the bus is held, the finish volume is gone, and the first
    // bus part is shown. The hold by itself would not do, since a stop and a toll plaza cause it
    // too.
    return b.held() && !finish.object().active_self() &&
           b.g->Playerbus.at(0)->child(0).active_self();
}

bool bus_reaches_stop(const std::string& tag) {
    Mode1Bus b;
    engine::Collider& stop = tagged(b.w, tag);
    b.sim->on_trigger_enter(stop);
    // Like the finish, a stop holds the bus and removes its volume; asset 1 being shown is what
    // tells the two apart.
    return b.held() && !stop.object().active_self() && b.asset_shown(1);
}

bool bus_reaches_toll_plaza(const std::string& tag) {
    Mode1Bus b;
    engine::Collider& plaza = tagged(b.w, tag);
    b.sim->on_trigger_enter(plaza);
    // The volume must still be active here, which separates the toll plaza from a finish or a
    // stop, where it is switched off.
    return b.held() && plaza.object().active_self();
}

bool bus_passes_plaza_marker(const std::string& tag) {
    Mode1Bus b;
    b.sim->on_trigger_enter(tagged(b.w, tag));
    // Only the asset in slot 3 is checked; whether the marker also holds the bus is left open.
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
        // The checkpoint is given its own object as triger. One template can serve Chakpoint,
        // Chakpoint_NEw and Chakpoin because all three have these two fields and the same handler.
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
    // One call stands for one frame of contact, and the animator must already be off when it
    // returns, with no time run in between.
    t.traffic->on_trigger_stay(tagged(t.w, tag));
    return !t.wheels->enabled();
}

bool traffic_drives_on(const std::string& tag) {
    Traffic t;
    // Stopped by hand rather than by a touch, so the animator being on after 3.1 s can only come
    // from the exit handling.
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
        // Hidden beforehand, so the sound object being active afterwards shows that the blast went
        // off.
        sound->set_active(false);
        b->blastsound = sound;
    });
    b->on_trigger_enter(tagged(w, tag));
    return sound->active_self();
}

// A Gameplay bus's trigger routine on the real scene (level 1, whose bus is out
// from the start): what each event does at its contact, held, failed or the
// checkpoint's collider off.
bool gameplay_bus_reacts(const std::string& tag) {
    LevelSelection_D::LevelNo = 1;
    ContentWorld w("MOde_Raxo");
    engine::Object* o = w.world.find_object("GameController");
    Gameplay* g = o ? o->get_component<Gameplay>() : nullptr;
    // Without a controller this returns false, so the row's positive check fails; the Untagged
    // check alone would not notice.
    if (!g) return false;
    engine::Object& bus = g->bus();
    auto* body = bus.get_component<engine::RigidBody>();
    engine::Object& volume = w.world.scenes().active()->create("Tagged " + tag);
    volume.set_tag(tag);
    for (int i = 0; i < 3; ++i) volume.add_child("Part " + std::to_string(i));
    auto& collider =
        volume.add_component<engine::BoxCollider>(engine::BoxColliderDef{.is_trigger = true});
    w.world.step(kFrame);
    bus.get_component<Player_MD>()->on_trigger_enter(collider);
    // Any one of the three outcomes counts, which lets a single function serve all the Player_MD
    // tags. A row therefore shows that the tag is recognised, not which of the outcomes it led to.
    // The bus must start without the hold drag and not kinematic, or the Untagged check would
    // fail.
    return body->drag() == GameplayBusTriggers::kHoldDrag || body->is_kinematic() ||
           !collider.enabled();
}

// The pick-up bus's trigger routine on the real scene (level 2, whose bus keeps
// the scene's drag until an event): at its contact a fail zone hides the bus, a
// cut-scene or a stop drags it.
bool gameplay2_bus_reacts(const std::string& tag) {
    LevelSelection_2::LevelNo = 2;
    ContentWorld w("SampleScene terrain");
    engine::Object* o = w.world.find_object("GameController");
    Gameplay2* g = o ? o->get_component<Gameplay2>() : nullptr;
    if (!g) return false;
    engine::Object& bus = g->bus();
    auto* body = bus.get_component<engine::RigidBody>();
    // Read before the contact, because the test compares with the drag the scene gave this bus and
    // not with a fixed number. A handler that set the same drag again would not be noticed.
    const float drag = body->drag();
    engine::Object& volume = w.world.scenes().active()->create("Tagged " + tag);
    volume.set_tag(tag);
    auto& collider =
        volume.add_component<engine::BoxCollider>(engine::BoxColliderDef{.is_trigger = true});
    w.world.step(kFrame);
    bus.get_component<Player_2>()->on_trigger_enter(collider);
    // A hidden bus covers the fail zone and a changed drag covers cut-scenes and stops, so the
    // Player_2 rows can share this function.
    return !bus.active_self() || body->drag() != drag;
}

TEST(OutsideNames, EachTriggerHandlerReactsToThisTag) {
    const struct {
        const char* tag;
        const char* handler;
        // A plain function pointer is enough, since the helpers capture nothing; for the
        // checkpoints, each row names its own instantiation of the template.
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
        {"fail", "Player_MD", gameplay_bus_reacts},
        {"chek", "Player_MD", gameplay_bus_reacts},
        {"lv1", "Player_MD", gameplay_bus_reacts},
        {"mid", "Player_MD", gameplay_bus_reacts},
        {"lv2", "Player_MD", gameplay_bus_reacts},
        {"mid3", "Player_MD", gameplay_bus_reacts},
        {"lion", "Player_MD", gameplay_bus_reacts},
        {"lv3", "Player_MD", gameplay_bus_reacts},
        {"mid4", "Player_MD", gameplay_bus_reacts},
        {"lv4", "Player_MD", gameplay_bus_reacts},
        {"mid5", "Player_MD", gameplay_bus_reacts},
        {"lv5", "Player_MD", gameplay_bus_reacts},
        {"failed", "Player_2", gameplay2_bus_reacts},
        {"animation", "Player_2", gameplay2_bus_reacts},
        {"animation1", "Player_2", gameplay2_bus_reacts},
        {"animation2", "Player_2", gameplay2_bus_reacts},
        {"animation3", "Player_2", gameplay2_bus_reacts},
        {"animation4", "Player_2", gameplay2_bus_reacts},
        {"animation5", "Player_2", gameplay2_bus_reacts},
        {"1level", "Player_2", gameplay2_bus_reacts},
        {"2level", "Player_2", gameplay2_bus_reacts},
        {"3levelp", "Player_2", gameplay2_bus_reacts},
        {"3leveld", "Player_2", gameplay2_bus_reacts},
        {"4levelp", "Player_2", gameplay2_bus_reacts},
        {"4leveld", "Player_2", gameplay2_bus_reacts},
        {"5levelp", "Player_2", gameplay2_bus_reacts},
        {"5leveld", "Player_2", gameplay2_bus_reacts},
        {"6levelp", "Player_2", gameplay2_bus_reacts},
        {"6leveld", "Player_2", gameplay2_bus_reacts},
        {"7levelp", "Player_2", gameplay2_bus_reacts},
        {"7leveld", "Player_2", gameplay2_bus_reacts},
        {"8levelp", "Player_2", gameplay2_bus_reacts},
        {"8leveld", "Player_2", gameplay2_bus_reacts},
        {"9levelp", "Player_2", gameplay2_bus_reacts},
        {"9levelp1", "Player_2", gameplay2_bus_reacts},
        {"9leveld", "Player_2", gameplay2_bus_reacts},
        {"9leveld1", "Player_2", gameplay2_bus_reacts},
        {"10levelp", "Player_2", gameplay2_bus_reacts},
        {"10levelp1", "Player_2", gameplay2_bus_reacts},
        {"10leveld", "Player_2", gameplay2_bus_reacts},
        {"10leveld1", "Player_2", gameplay2_bus_reacts},
    };
    for (const auto& row : tags) {
        SCOPED_TRACE(std::string(row.handler) + " / " + row.tag);
        // The function runs twice for each row, and each run builds its own world, so the tagged
        // contact cannot leave anything in the scene that affects the Untagged one. Both checks
        // are needed: the first proves that the tag works, the second that the tag is the cause.
        EXPECT_TRUE(row.reacts(row.tag));
        EXPECT_FALSE(row.reacts("Untagged")) << "it reacts to any tag, so the row proves nothing";
    }
}

}  // namespace
