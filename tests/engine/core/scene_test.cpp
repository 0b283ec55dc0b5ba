/*
 * Checks how the scene manager replaces one scene by another, at once or in the background, and
 * how it reads the list of scenes. Most cases build "Test" through the fixture, ask for another
 * scene, then step the world, because a request only takes effect inside a step. The builders
 * capture locals by reference and may run again on a later load, so those locals have to live as
 * long as the fixture is stepped. Log captures are opened just before the calls whose messages are
 * counted. The last two cases need no frames: they parse a build list and compare one with the
 * registered builders.
 */
#include "engine/scene_manager.h"

#include <gtest/gtest.h>

#include "fixture.h"

using engine::BuildTask;
using engine::Object;
using engine::Scene;
using engine_test::Recorder;
using engine_test::SceneFixture;

namespace {

class SceneLoader : public engine::Behaviour {
public:
    std::string target = "Other";
    void on_update() override {
        // The test raises the flag between two steps. It is lowered before the load is asked for,
        // so one raise makes one request.
        if (load_now) {
            load_now = false;
            scenes().load(target);
            loaded_same_frame = scenes().active_name();
        }
    }
    bool load_now = false;
    std::string loaded_same_frame;
};

// Yields the finished share after each object: with four steps 0.25, 0.5, 0.75 and 1. The scene is
// held by reference across the yields, so it must outlive the task.
BuildTask build_in_steps(Scene& scene, int steps) {
    for (int i = 0; i < steps; ++i) {
        scene.create("part" + std::to_string(i));
        co_yield static_cast<float>(i + 1) / static_cast<float>(steps);
    }
}

}  // namespace

TEST(Scenes, SwitchTakesEffectAtTheEndOfTheFrame) {
    SceneFixture f;
    engine::Ref<SceneLoader> loader;
    f.load([&](Scene& s) { loader = &s.create("loader").add_component<SceneLoader>(); });
    // A frame without a request comes first, so the switch below can only come from the flag.
    f.world.step(0.1);
    loader->load_now = true;
    f.world.step(0.1);
    EXPECT_EQ(f.world.scenes().active_name(), "Other");
    EXPECT_FALSE(loader);  // the old scene is gone
}

TEST(Scenes, OldSceneIsStillActiveDuringTheFrameThatAsks) {
    SceneFixture f;
    engine::Ref<SceneLoader> loader;
    f.load([&](Scene& s) { loader = &s.create("loader").add_component<SceneLoader>(); });
    f.world.step(0.1);
    loader->load_now = true;
    std::string seen;
    // The builder itself reads the active name, which shows what the rest of the game would see
    // while the new scene is being built. The new name must not show before the build has ended.
    f.world.scenes().register_simple_builder(
        "Other", [&](Scene&) { seen = f.world.scenes().active_name(); });
    f.world.step(0.1);
    EXPECT_EQ(seen, "Test");
}

TEST(Scenes, EachSceneBuildsFromThePlainSkyAndLightAndKeepsTheGamesArt) {
    SceneFixture f;
    const auto shapes = std::make_shared<const engine::ShapeLibrary>();
    f.world.render_settings().shapes = shapes;
    const auto evening = engine::Material::make("Evening", {0.96f, 0.62f, 0.45f, 1});
    f.load([&](Scene&) {
        f.world.render_settings().sky = evening;
        f.world.render_settings().ambient = {0.9f, 0.5f, 0.4f, 1};
    });
    // Makes sure the builder's sky was really in place; without this the null sky after the switch
    // would prove nothing.
    ASSERT_EQ(f.world.render_settings().sky, evening);
    // The next scene sets nothing of its own: it has the plain look, not the evening.
    f.world.scenes().load("Other");
    // A step of no time is enough to carry out a pending load.
    f.world.step(0);
    EXPECT_EQ(f.world.render_settings().sky, nullptr);
    // Compared with freshly made settings rather than a number, so a change of the default light
    // does not break the case.
    EXPECT_FLOAT_EQ(f.world.render_settings().ambient.r, engine::RenderSettings{}.ambient.r);
    EXPECT_EQ(f.world.render_settings().shapes, shapes);
}

TEST(Scenes, UnknownNameOrIndexIsOneLogLineAndTheGameStays) {
    SceneFixture f;
    f.load([](Scene& s) { s.create("x"); });
    engine::LogCapture log;
    EXPECT_FALSE(f.world.scenes().load("MOde_Raxo"));
    EXPECT_FALSE(f.world.scenes().load(7));
    EXPECT_EQ(f.world.scenes().load_async("nowhere"), nullptr);
    // A refused request must leave nothing pending that a later frame would carry out.
    f.world.step(0.1);
    EXPECT_EQ(f.world.scenes().active_name(), "Test");
    EXPECT_EQ(log.count("load scene 'MOde_Raxo'"), 1);
    EXPECT_EQ(log.count("load scene #7"), 1);
    // One for each of the three refusals: by name, by index and in the background.
    EXPECT_EQ(log.count("staying in 'Test'"), 3);
}

TEST(Scenes, BuildIndexAndReload) {
    SceneFixture f;
    int builds = 0;
    f.load([&](Scene& s) {
        ++builds;
        s.create("x");
    });
    EXPECT_EQ(f.world.scenes().active_build_index(), 0);
    f.world.scenes().reload_active();
    f.world.step(0.1);
    // The fixture's own load was the first build, the reload the second.
    EXPECT_EQ(builds, 2);
    f.world.scenes().load(1);
    f.world.step(0.1);
    EXPECT_EQ(f.world.scenes().active_build_index(), 1);
}

TEST(Scenes, SurvivingObjectsKeepTheirStateAcrossLoads) {
    std::vector<std::string> j;  // outlives the world
    SceneFixture f;
    engine::Ref<Object> keeper;
    f.load([&](Scene& s) {
        Object& k = s.create("keeper");
        k.add_component<Recorder>(j, "k");
        k.set_survives_scene_load();
        // The builder runs again when "Test" is loaded a second time, so from then on this handle
        // refers to the second keeper. Both recorders write under "k", so the count of "k.destroy"
        // below covers the two of them.
        keeper = &k;
    });
    f.world.scenes().load("Other");
    f.world.step(0.1);
    f.world.scenes().load("Test");
    f.world.step(0.1);
    ASSERT_TRUE(keeper);
    // A second "keeper" was built by the reload; the first kept its one life.
    EXPECT_EQ(std::count(j.begin(), j.end(), "k.destroy"), 0);
    EXPECT_EQ(&keeper->scene(), &f.world.scenes().persistent());
    // The reload built a second keeper, which moved to the persistent root too: the
    // duplicate rule belongs to the components that want one instance.
    EXPECT_EQ(f.world.scenes().persistent().roots().size(), 2u);
}

TEST(Scenes, OnlyRootObjectsCanSurvive) {
    SceneFixture f;
    engine::LogCapture log;
    engine::Ref<Object> child;
    f.load([&](Scene& s) { child = &s.create("root").add_child("child"); });
    // The refusal is only a log line: the child stays an ordinary part of its scene and goes with
    // it at the next load.
    child->set_survives_scene_load();
    EXPECT_TRUE(log.contains("'child' is not a root object"));
    f.world.scenes().load("Other");
    f.world.step(0.1);
    EXPECT_FALSE(child);
}

TEST(Scenes, BackgroundLoadReportsProgressAndHoldsActivation) {
    SceneFixture f;
    f.load([](Scene& s) { s.create("menu"); });
    f.world.scenes().register_builder("Other", [](Scene& s) { return build_in_steps(s, 4); });
    // One builder step a frame makes the progress after each frame a known number.
    f.world.scenes().set_load_budget({.max_steps = 1});

    auto op = f.world.scenes().load_async("Other");
    ASSERT_TRUE(op);
    // Without this hold the scene would become active once built, and the progress would not rest
    // at 0.9.
    op->set_allow_scene_activation(false);
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        f.world.step(0.1);
        seen.push_back(op->progress());
    }
    // One builder step per frame from the frame that asked: a quarter each, scaled
    // to 0.9, then held at 0.9.
    const std::vector<float> expected{0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6) << i;
    EXPECT_EQ(op->progress(), 0.9f);  // exactly, the loading screen compares with ==
    EXPECT_EQ(f.world.scenes().active_name(), "Test");
    EXPECT_FALSE(op->is_done());

    op->set_allow_scene_activation(true);
    // The building is long done, so a single frame after the permission is enough to activate.
    f.world.step(0.1);
    EXPECT_TRUE(op->is_done());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(f.world.scenes().active_name(), "Other");
    // The last of the four parts, so the builder ran to its end.
    EXPECT_NE(f.world.scenes().active()->find("part3"), nullptr);
}

TEST(Scenes, ABackgroundLoadTakesAsManyFramesAsItsBudgetInWorkSays) {
    // Six chunks of three objects (a root and two children), then the builder's end:
    // seven steps, eighteen objects.
    const auto chunks = [](Scene& s) -> BuildTask {
        for (int i = 0; i < 6; ++i) {
            Object& o = s.create("chunk" + std::to_string(i));
            o.add_child("a");
            o.add_child("b");
            co_yield static_cast<float>(i + 1) / 6.0f;
        }
    };
    struct Case {
        const char* what;
        engine::LoadBudget budget;
        int frames;  // building, plus the frame that activates
    };
    // The object limit is checked after a step, so the step that crosses it is still finished.
    // With seven objects a frame goes 3, 6, 9 and stops after three steps; the seven steps then
    // take 3 + 3 + 1, three frames. With four it goes 3, 6 and stops after two steps, which takes
    // four frames. A step limit of 0 means no limit.
    const Case cases[] = {
        {"default: one step a frame", {}, 7 + 1},
        {"two steps", {.max_steps = 2}, 4 + 1},
        {"no limits: all at once", {.max_steps = 0}, 1 + 1},
        {"seven objects: three steps", {.max_steps = 0, .max_objects = 7}, 3 + 1},
        {"the object limit first", {.max_steps = 4, .max_objects = 4}, 4 + 1},
        {"the step limit first", {.max_steps = 4, .max_objects = 100}, 2 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture f;
        f.load([](Scene&) {});
        f.world.scenes().register_builder("Other", chunks);
        f.world.scenes().set_load_budget(c.budget);
        auto op = f.world.scenes().load_async("Other");
        int frames = 0;
        // The bound turns a load that never ends into a failed count instead of a hanging test.
        while (!op->is_done() && frames < 100) {
            f.world.step(1.0 / 60);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(f.world.scenes().active()->object_count(), 18u);
    }
}

TEST(Scenes, NothingInABackgroundSceneRunsBeforeActivation) {
    std::vector<std::string> j;  // outlives the world
    SceneFixture f;
    f.load([](Scene&) {});
    f.build_other = [&](Scene& s) { s.create("o").add_component<Recorder>(j, "o"); };
    auto op = f.world.scenes().load_async("Other");
    op->set_allow_scene_activation(false);
    // A whole second of frames gives the builder time to finish, so the recorder exists by then
    // and still must not have been called.
    f.world.run_for(1.0);
    EXPECT_TRUE(j.empty());
    op->set_allow_scene_activation(true);
    f.world.step(0.1);
    // The step that activates the scene creates and enables the component and journals nothing
    // more.
    EXPECT_EQ(j, (std::vector<std::string>{"o.created", "o.enable"}));
}

TEST(Scenes, FailingBuilderLeavesTheGameWhereItWas) {
    SceneFixture f;
    f.load([](Scene& s) { s.create("x"); });
    // The exception must not leave the step: its text ends up in the log line and the active scene
    // is kept.
    f.build_other = [](Scene&) { throw std::runtime_error("level data missing"); };
    engine::LogCapture log;
    f.world.scenes().load("Other");
    f.world.step(0.1);
    EXPECT_EQ(f.world.scenes().active_name(), "Test");
    EXPECT_TRUE(log.contains("its builder failed: level data missing"));
}

TEST(BuildListFile, ParsesNamesInOrderAndRejectsBadLists) {
    std::string error;
    auto ok = engine::BuildList::parse(R"({"version":1,"scenes":["PP","Splash","Main"]})", error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->index_of("Main"), 2);
    // Names are matched with their case, and an unknown one gives -1.
    EXPECT_EQ(ok->index_of("main"), -1);
    EXPECT_EQ(*ok->name_at(1), "Splash");
    EXPECT_EQ(ok->name_at(3), nullptr);

    struct Bad {
        const char* text;
        const char* says;
    };
    // Each text breaks one rule, and the message has to name that rule. Entries are counted from
    // zero: in ["a",3] the number is "scene 1".
    for (const Bad& b : {Bad{"{", "not valid JSON"}, Bad{R"({"scenes":["a"]})", "version"},
                         Bad{R"({"version":1,"scenes":[]})", "non-empty"},
                         Bad{R"({"version":1,"scenes":["a",3]})", "scene 1"},
                         Bad{R"({"version":1,"scenes":["a","a"]})", "listed twice"}}) {
        SCOPED_TRACE(b.text);
        EXPECT_FALSE(engine::BuildList::parse(b.text, error));
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

TEST(BuildListFile, ValidationNamesScenesWithoutBuilders) {
    engine::World world;
    world.scenes().set_build_list(engine::BuildList({"A", "B"}));
    world.scenes().register_simple_builder("A", [](Scene&) {});
    world.scenes().register_simple_builder("C", [](Scene&) {});
    // Both directions are checked, and the listed scene without a builder comes before the builder
    // that is not listed. "A" has both and is not reported.
    const auto problems = world.scenes().validate();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("'B' is in the build list but has no builder"), std::string::npos);
    EXPECT_NE(problems[1].find("'C' has a builder but is not in the build list"),
              std::string::npos);
}
