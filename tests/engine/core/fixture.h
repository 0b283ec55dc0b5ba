#pragma once
// A world with a two-scene build ("Test", "Other") whose contents each test gives.

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine_test {

class SceneFixture {
public:
    using Build = std::function<void(engine::Scene&)>;

    SceneFixture() {
        world.scenes().set_build_list(engine::BuildList({"Test", "Other"}));
        world.scenes().register_simple_builder("Test", [this](engine::Scene& s) {
            if (build_test) build_test(s);
        });
        world.scenes().register_simple_builder("Other", [this](engine::Scene& s) {
            if (build_other) build_other(s);
        });
    }

    // Loads "Test" and runs the frame that activates it: created / enable have run,
    // start comes with the next frame.
    engine::Scene& load(Build build) {
        build_test = std::move(build);
        world.scenes().load("Test");
        world.step(0);
        return *world.scenes().active();
    }

    engine::World world;
    Build build_test;
    Build build_other;
};

// Writes "<name>.<callback>" into a shared journal for every callback it receives.
class Recorder : public engine::Behaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string name, bool per_frame = false)
        : journal_(journal), name_(std::move(name)), per_frame_(per_frame) {}

    void on_created() override { note("created"); }
    void on_enable() override { note("enable"); }
    void on_start() override { note("start"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void on_update() override {
        if (per_frame_) {
            note("update");
        } else {
            Behaviour::on_update();
        }
    }
    void on_late_update() override {
        if (per_frame_) {
            note("late");
        } else {
            Behaviour::on_late_update();
        }
    }
    void on_app_paused() override { note("paused"); }
    void on_app_resumed() override { note("resumed"); }

private:
    void note(const char* what) { journal_.push_back(name_ + "." + what); }
    std::vector<std::string>& journal_;
    std::string name_;
    bool per_frame_;
};

}  // namespace engine_test
