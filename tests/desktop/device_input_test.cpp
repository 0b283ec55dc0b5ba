#include "desktop/device_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "demo_scene.h"
#include "engine/input.h"

#include <string>
#include <vector>

namespace {

// SDL's own virtual game controller stands in for a real one: no display needed.
class DeviceInputPad : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            GTEST_SKIP() << "SDL game controllers unavailable: " << SDL_GetError();
        }
    }
    void TearDown() override {
        input_.close_pads();
        SDL_Quit();
    }
    void pump() {
        SDL_GameControllerUpdate();
        for (SDL_Event e; SDL_PollEvent(&e);) input_.handle(e, true);
        input_.write(engine_input_, 1.0f / 60, {1280, 720});
    }

    desktop::DeviceInput input_{desktop_demo::demo_controls()};
    engine::Input engine_input_;
};

}  // namespace

TEST_F(DeviceInputPad, APluggedInPadDrivesAndLetsGoWhenUnplugged) {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    pump();
    ASSERT_EQ(input_.pad_count(), 1u) << "hot-plugged";

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
    pump();
    EXPECT_NEAR(engine_input_.axis("Horizontal"), -1.0f, 1e-3);
    EXPECT_NEAR(engine_input_.axis("Vertical"), 1.0f, 1e-3);
    EXPECT_TRUE(engine_input_.button_held("Horn"));
    EXPECT_TRUE(engine_input_.button_held("IndicatorRight"));
    EXPECT_FALSE(engine_input_.button_held("Brake"));

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(input_.pad_count(), 0u) << "unplugged";
    EXPECT_EQ(engine_input_.axis("Horizontal"), 0.0f);
    EXPECT_FALSE(engine_input_.button_held("Horn"));
}

// Presses and releases reach the engine in their order, with the drag axis in
// screen widths, also when a quick click fits within one frame.
TEST(DeviceInput, PointerEventsReachTheEngineInOrder) {
    desktop::DeviceInput input;
    engine::Input engine_input;
    const auto event = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input.handle(e, true);
    };
    event(SDL_MOUSEMOTION, 100, 50);
    event(SDL_MOUSEBUTTONDOWN, 100, 50);
    input.write(engine_input, 0.016f, {1000, 500});
    EXPECT_TRUE(engine_input.pointer_down());
    EXPECT_TRUE(engine_input.pointer_held());
    engine_input.end_frame();
    input.end_frame();

    event(SDL_MOUSEMOTION, 350, 60);
    input.write(engine_input, 0.016f, {1000, 500});
    EXPECT_FLOAT_EQ(engine_input.pointer_axis_x(), 0.25f);
    EXPECT_EQ(engine_input.pointer_position(), (engine::Vec2{350, 60}));
    engine_input.end_frame();

    event(SDL_MOUSEBUTTONUP, 350, 60);
    event(SDL_MOUSEBUTTONDOWN, 360, 60);
    event(SDL_MOUSEBUTTONUP, 360, 60);
    ASSERT_EQ(input.pointer().edges.size(), 3u);
    EXPECT_FALSE(input.pointer().edges[0].press);
    EXPECT_TRUE(input.pointer().edges[1].press);
    input.write(engine_input, 0.016f, {1000, 500});
    EXPECT_TRUE(engine_input.pointer_down());
    EXPECT_TRUE(engine_input.pointer_up());
    EXPECT_FALSE(engine_input.pointer_held());
}

namespace {

SDL_Event key_event(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

std::string kinds(const std::vector<desktop::NavEvent>& events) {
    std::string out;
    for (const auto& e : events) {
        switch (e.kind) {
            case desktop::NavEvent::Kind::Move:
                out += "move" + std::to_string(static_cast<int>(e.move)) + " ";
                break;
            case desktop::NavEvent::Kind::Press:
                out += "press ";
                break;
            case desktop::NavEvent::Kind::Release:
                out += "release ";
                break;
        }
    }
    return out;
}

}  // namespace

// While navigation owns the keys, the arrows move the focus (a key's repeats do not,
// as a kept run keeps none) and Enter / Space press it once for as long as either
// is held; the bindings hear none of them. While the keys drive, they drive and the focus hears
// nothing.
TEST(DeviceInput, NavigationKeysMoveAndPressTheFocusInsteadOfDriving) {
    desktop::DeviceInput input{desktop_demo::demo_controls()};
    engine::Input engine_input;
    input.set_navigating(true);
    for (const SDL_Event& e : {key_event(SDLK_RIGHT, true), key_event(SDLK_RIGHT, true, true),
                               key_event(SDLK_RIGHT, false), key_event(SDLK_RETURN, true),
                               key_event(SDLK_SPACE, true), key_event(SDLK_RETURN, true, true)})
        input.handle(e, true);
    input.write(engine_input, 1.0f, {1280, 720});
    EXPECT_EQ(kinds(input.nav_events()), "move3 press ");
    EXPECT_EQ(engine_input.axis("Horizontal"), 0.0f);
    EXPECT_FALSE(engine_input.button_held("Brake")) << "Space pressed the focus only";
    input.end_frame();

    input.handle(key_event(SDLK_RETURN, false), true);
    EXPECT_EQ(kinds(input.nav_events()), "") << "Space still holds it";
    input.set_navigating(false);  // the level hands the bus over meanwhile
    input.handle(key_event(SDLK_SPACE, false), true);
    EXPECT_EQ(kinds(input.nav_events()), "release ") << "what a key held, its key-up lets go";
    input.end_frame();

    input.handle(key_event(SDLK_RIGHT, true), true);
    input.handle(key_event(SDLK_SPACE, true), true);
    input.write(engine_input, 1.0f, {1280, 720});
    EXPECT_EQ(kinds(input.nav_events()), "");
    EXPECT_GT(engine_input.axis("Horizontal"), 0.5f) << "driving: the arrows steer";
    EXPECT_TRUE(engine_input.button_held("Brake"));
}

// The gamepad's d-pad and left stick move the focus once per push and A presses
// it, hidden from the bindings (A is the horn in a level); B stays the way back.
TEST_F(DeviceInputPad, TheDpadTheStickAndANavigateWhileNavigationOwnsThePad) {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    input_.set_navigating(true);
    pump();
    input_.end_frame();

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    pump();
    EXPECT_EQ(kinds(input_.nav_events()), "move1 move2 press ");
    EXPECT_FALSE(engine_input_.button_held("Horn"));
    EXPECT_EQ(engine_input_.axis("Horizontal"), 0.0f) << "the stick moved the focus, not the wheel";
    EXPECT_TRUE(engine_input_.button_held("Brake")) << "B reaches the bindings";
    input_.end_frame();

    pump();
    EXPECT_EQ(kinds(input_.nav_events()), "") << "held: one move per push";
    input_.end_frame();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    pump();
    input_.end_frame();
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    pump();
    EXPECT_EQ(kinds(input_.nav_events()), "move2 ") << "pushed again after it came back";

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
}
