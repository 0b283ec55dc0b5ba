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
        // A machine without controller support skips these tests instead of failing them.
        if (SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            GTEST_SKIP() << "SDL game controllers unavailable: " << SDL_GetError();
        }
    }
    void TearDown() override {
        // Pads are closed while SDL is still running, as SDL_Quit shuts down the system their
        // handles belong to.
        input_.close_pads();
        SDL_Quit();
    }
    void pump() {
        // Makes SDL read the virtual pad and queue its changes; the loop then empties the queue
        // before the frame is written.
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
    // The test needs its own handle, because the virtual setters take an open joystick and not an
    // index.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    pump();
    ASSERT_EQ(input_.pad_count(), 1u) << "hot-plugged";

    // Full travel each way: -32767 has to arrive as -1 and the trigger's 32767 as 1.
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
    // No release is sent first, so the axis and the horn must drop because the pad is gone.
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
    // Moved from 100 to 350 in a window 1000 wide: 250 / 1000 is 0.25.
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
    // Down and up are both reported for this frame, but the last of the three edges is a release.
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
            case desktop::NavEvent::Kind::Cancel:
                out += "cancel ";
                break;
            case desktop::NavEvent::Kind::Back:
                out += "back ";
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
    input.handle(key_event(SDLK_SPACE, false), true);
    EXPECT_EQ(kinds(input.nav_events()), "release ") << "what a key held, its key-up lets go";
    input.end_frame();

    input.set_navigating(false);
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

namespace {

desktop::InputEvent key(const char* name, bool down) {
    return desktop::InputEvent::key_event(name, down);
}

desktop::InputEvent pad_with(desktop::PadButton b, float left_y = 0) {
    desktop::PadState p;
    p.button(b) = true;
    p.axis(desktop::PadAxis::LeftY) = left_y;
    return desktop::InputEvent::pads(p);
}

// The input as a run with no devices has it: only applied events count.
struct AppliedInput {
    AppliedInput() { input.leave_out_devices(true); }
    // One frame: the events, then the write; what the focus heard.
    std::string frame(std::initializer_list<desktop::InputEvent> events = {}) {
        for (const auto& e : events) input.apply(e);
        input.write(engine_input, 1.0f / 60, {1280, 720});
        std::string heard = kinds(input.nav_events());
        input.end_frame();
        return heard;
    }
    desktop::DeviceInput input{desktop_demo::demo_controls()};
    engine::Input engine_input;
};

}  // namespace

// A key held while the keys change hands belongs to the new owner: Up pressed during
// an introduction drives once the bus is the player's, with no second press; a key
// held from driving into a menu neither moves nor presses the focus, and a control
// the focus held down is let go without a click when driving starts.
TEST(DeviceInput, HeldKeysChangeHandsWithTheKeys) {
    AppliedInput in;
    in.input.set_navigating(true);
    EXPECT_EQ(in.frame({key("Up", true), key("Space", true)}), "move0 press ");
    EXPECT_EQ(in.engine_input.axis("Vertical"), 0.0f);

    in.input.set_navigating(false);
    std::string heard;
    for (int i = 0; i < 30; ++i) heard += in.frame();
    EXPECT_EQ(heard, "cancel ") << "the held control is let go, unclicked";
    EXPECT_NEAR(in.engine_input.axis("Vertical"), 1.0f, 1e-3) << "Up drives at once";
    EXPECT_TRUE(in.engine_input.button_held("Brake")) << "and Space brakes";
    EXPECT_EQ(in.frame({key("Space", false)}), "") << "its key-up clicks nothing";

    in.frame({key("Space", true)});
    in.input.set_navigating(true);
    heard.clear();
    for (int i = 0; i < 60; ++i) heard += in.frame();
    EXPECT_EQ(heard, "") << "Up and Space held from driving neither move, repeat nor press";
    EXPECT_EQ(in.engine_input.axis("Vertical"), 0.0f) << "the table let go of them";
    EXPECT_FALSE(in.engine_input.button_held("Brake"));
    EXPECT_EQ(in.frame({key("Space", false)}), "") << "nor does its key-up release anything";
    EXPECT_EQ(in.frame({key("Return", true)}), "press ");
    EXPECT_EQ(in.frame({key("Return", false)}), "release ");
    EXPECT_EQ(in.frame({key("Up", false), key("Up", true)}), "move0 ") << "pressed again";

    // Around again: the second hand-over is like the first.
    in.input.set_navigating(false);
    in.frame();
    EXPECT_GT(in.engine_input.axis("Vertical"), 0.0f);
}

// The pad the same way: the stick pushed while driving moves nothing when a panel
// opens until it came back to rest, and A pressed on a control sounds the horn (A's
// binding) once driving takes the pad, its hold let go without a click.
TEST(DeviceInput, HeldPadInputsChangeHandsWithTheKeys) {
    AppliedInput in;
    desktop::PadState stick_left;
    stick_left.axis(desktop::PadAxis::LeftX) = -1;
    in.frame({desktop::InputEvent::pads(stick_left)});
    EXPECT_LT(in.engine_input.axis("Horizontal"), -0.5f) << "driving: the stick steers";

    in.input.set_navigating(true);
    std::string heard;
    for (int i = 0; i < 60; ++i) heard += in.frame();
    EXPECT_EQ(heard, "") << "held from driving";
    EXPECT_EQ(in.frame({desktop::InputEvent::pads({})}), "");
    EXPECT_EQ(in.frame({desktop::InputEvent::pads(stick_left)}), "move2 ") << "pushed again";
    EXPECT_EQ(in.engine_input.axis("Horizontal"), 0.0f);
    EXPECT_EQ(in.frame({desktop::InputEvent::pads({})}), "");

    EXPECT_EQ(in.frame({pad_with(desktop::PadButton::A)}), "press ");
    EXPECT_FALSE(in.engine_input.button_held("Horn"));
    in.input.set_navigating(false);
    EXPECT_EQ(in.frame(), "cancel ");
    EXPECT_TRUE(in.engine_input.button_held("Horn"));
    EXPECT_EQ(in.frame({desktop::InputEvent::pads({})}), "");
}

// A held direction moves the focus at once, again after the repeat delay, then at
// the repeat rate, counted on the frames' own time; whichever of the arrows, the
// d-pad or the stick holds it. Letting go stops it, and so does driving.
TEST(DeviceInput, AHeldDirectionRepeatsAfterADelayThenAtASteadyRate) {
    struct Source {
        const char* name;
        desktop::InputEvent down, up;
    };
    desktop::PadState stick_down;
    stick_down.axis(desktop::PadAxis::LeftY) = 0.9f;
    const Source sources[] = {
        {"arrow key", key("Down", true), key("Down", false)},
        {"d-pad", pad_with(desktop::PadButton::DpadDown), desktop::InputEvent::pads({})},
        {"stick", desktop::InputEvent::pads(stick_down), desktop::InputEvent::pads({})},
    };
    using D = desktop::DeviceInput;
    const int delay = static_cast<int>(std::lround(D::kRepeatDelay * 60));
    const int interval = static_cast<int>(std::lround(D::kRepeatInterval * 60));
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        AppliedInput in;
        in.input.set_navigating(true);
        std::vector<int> moves;  // the frames that moved the focus
        for (int f = 0; f < 60; ++f) {
            const std::string heard = f == 0 ? in.frame({s.down}) : in.frame();
            if (heard == "move1 ") moves.push_back(f);
            EXPECT_TRUE(heard.empty() || heard == "move1 ") << "frame " << f << ": " << heard;
        }
        std::vector<int> expected = {0};
        for (int f = delay; f < 60; f += interval) expected.push_back(f);
        EXPECT_EQ(moves, expected);

        EXPECT_EQ(in.frame({s.up}), "");
        std::string heard;
        for (int f = 0; f < 60; ++f) heard += in.frame();
        EXPECT_EQ(heard, "") << "let go";

        in.frame({s.down});
        in.input.set_navigating(false);
        heard.clear();
        for (int f = 0; f < 60; ++f) heard += in.frame();
        EXPECT_EQ(heard, "") << "driving: no repeats";
    }
}

// While the window's own keyboard takes the way back, Esc and B close it instead of
// reaching the table, and give it back once the keyboard is gone.
TEST(DeviceInput, EscAndBCloseTheWindowsKeyboardWhileItTakesThem) {
    AppliedInput in;
    in.input.set_navigating(true);
    in.input.set_back_taken(true);
    EXPECT_EQ(in.frame({key("Escape", true)}), "back ");
    EXPECT_EQ(in.frame({key("Escape", false), pad_with(desktop::PadButton::B)}), "back ");
    EXPECT_FALSE(in.engine_input.button_held("Brake")) << "B is hidden from the table";
    in.input.set_back_taken(false);
    EXPECT_EQ(in.frame(), "");
    EXPECT_TRUE(in.engine_input.button_held("Brake"));
}
