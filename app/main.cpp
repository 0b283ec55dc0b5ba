// busgame: until the game's scenes exist, a small headless engine demo that plays a
// scripted scene on the virtual clock and prints what it does.

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/engine.h"

namespace {

class DemoClock : public engine::Behaviour {
public:
    void on_start() override { start_sequence(count()); }

private:
    engine::Sequence count() {
        for (int i = 1; i <= 5; ++i) {
            co_await engine::wait(1.0);
            engine::log_line("demo: " + std::to_string(i) + " s of game time");
        }
        app().quit();
    }
};

void print_help() {
    std::puts(
        "usage: busgame [--headless] [--help] [--version]\n"
        "  --headless   run on the virtual clock without a window\n"
        "  --version    print the version\n");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help")) {
            print_help();
            return 0;
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("busgame %s\n", BUSGAME_VERSION);
            return 0;
        }
    }
    engine::World world;
    world.scenes().set_build_list(engine::BuildList({"Demo"}));
    world.scenes().register_simple_builder(
        "Demo", [](engine::Scene& s) { s.create("clock").add_component<DemoClock>(); });
    world.scenes().load("Demo");
    const bool finished =
        world.run_until([&] { return world.app().quit_requested(); }, 60.0, 1.0 / 60.0);
    return finished ? 0 : 1;
}
