#include "desktop/device_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/input.h"

namespace desktop {

namespace {

constexpr SDL_GameControllerButton kPadButtons[kPadButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

constexpr SDL_GameControllerAxis kPadAxes[kPadAxisCount] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
    return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
}

constexpr std::int32_t kPadA = -1;

std::optional<FocusMove> arrow(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return FocusMove::Up;
        case SDLK_DOWN:
            return FocusMove::Down;
        case SDLK_LEFT:
            return FocusMove::Left;
        case SDLK_RIGHT:
            return FocusMove::Right;
        default:
            return std::nullopt;
    }
}

bool presses(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE;
}

// The stick's direction once it is pushed past `threshold`, the larger axis winning.
std::optional<FocusMove> stick_direction(float x, float y, float threshold) {
    if (std::max(std::fabs(x), std::fabs(y)) < threshold) return std::nullopt;
    if (std::fabs(x) >= std::fabs(y)) return x > 0 ? FocusMove::Right : FocusMove::Left;
    return y > 0 ? FocusMove::Down : FocusMove::Up;
}

}  // namespace

DeviceInput::~DeviceInput() {
    close_pads();
}

void DeviceInput::close_pads() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
    pads_.clear();
}

bool operator==(const PadState& a, const PadState& b) {
    return a.axes == b.axes && a.buttons == b.buttons;
}

void DeviceInput::apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Key: {
            const SDL_Keycode key = SDL_GetKeyFromName(e.key.c_str());
            if (!navigate_key(key, e.down)) map_.set_key(key, e.down);
            break;
        }
        case InputEvent::Kind::PointerMove: {
            const float dx = pointer_.position.x >= 0 ? e.at.x - pointer_.position.x : 0.0f;
            pointer_.position = e.at;
            pending_.push_back({PointerEvent::Kind::Move, e.at, dx});
            break;
        }
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerUp: {
            const bool press = e.kind == InputEvent::Kind::PointerDown;
            pointer_.position = e.at;
            pointer_.held = press;
            pointer_.edges.push_back({press, e.at});
            pending_.push_back(
                {press ? PointerEvent::Kind::Press : PointerEvent::Kind::Release, e.at, 0});
            break;
        }
        case InputEvent::Kind::Pad:
            pad_ = e.pad;
            break;
        case InputEvent::Kind::Text:
            break;  // the UI's (ui_pointer.h): only heard here
    }
    if (listener_) listener_(e);
}

void DeviceInput::handle(const SDL_Event& e, bool keys_drive) {
    const bool device =
        e.type != SDL_CONTROLLERDEVICEADDED && e.type != SDL_CONTROLLERDEVICEREMOVED;
    if (device && devices_left_out_) return;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key-ups always count, so that a key held when a field took the keyboard
            // is not stuck. Repeats change nothing the map keeps.
            if ((keys_drive || e.type == SDL_KEYUP) && !e.key.repeat)
                apply(
                    InputEvent::key_event(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN));
            break;
        case SDL_MOUSEMOTION:
            apply(InputEvent::pointer(
                InputEvent::Kind::PointerMove,
                {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            apply(InputEvent::pointer(
                e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                              : InputEvent::Kind::PointerUp,
                {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
            const auto it = std::find(pads_.begin(), pads_.end(), gone);
            if (it != pads_.end()) {
                SDL_GameControllerClose(*it);
                pads_.erase(it);
            }
            break;
        }
        default:
            break;
    }
}

bool DeviceInput::navigate_key(std::int32_t key, bool down) {
    if (!down) {
        const auto it = std::find(activation_.begin(), activation_.end(), key);
        if (it != activation_.end()) {
            activation_.erase(it);
            if (activation_.empty()) nav_.push_back({NavEvent::Kind::Release});
        }
        return false;  // the table hears every key-up
    }
    if (!navigating_) return false;
    if (const auto m = arrow(key)) {
        nav_.push_back({NavEvent::Kind::Move, *m});
        return true;
    }
    if (!presses(key)) return false;
    if (std::find(activation_.begin(), activation_.end(), key) == activation_.end()) {
        if (activation_.empty()) nav_.push_back({NavEvent::Kind::Press});
        activation_.push_back(key);
    }
    return true;
}

void DeviceInput::release_activation() {
    if (!activation_.empty()) nav_.push_back({NavEvent::Kind::Release});
    activation_.clear();
}

void DeviceInput::navigate_pad(PadState& pad) {
    const bool a = pad.button(PadButton::A);
    const auto held_a = std::find(activation_.begin(), activation_.end(), kPadA);
    const bool was_held = held_a != activation_.end();
    if (!a && was_held) {
        activation_.erase(held_a);
        if (activation_.empty()) nav_.push_back({NavEvent::Kind::Release});
    }
    if (navigating_) {
        constexpr std::pair<PadButton, FocusMove> kDpad[] = {
            {PadButton::DpadUp, FocusMove::Up},
            {PadButton::DpadDown, FocusMove::Down},
            {PadButton::DpadLeft, FocusMove::Left},
            {PadButton::DpadRight, FocusMove::Right}};
        for (const auto& [button, move] : kDpad) {
            if (pad.button(button) && !last_pad_.button(button))
                nav_.push_back({NavEvent::Kind::Move, move});
        }
        const float x = pad.axis(PadAxis::LeftX), y = pad.axis(PadAxis::LeftY);
        if (!stick_pushed_) {
            if (const auto m = stick_direction(x, y, kStickMove)) {
                nav_.push_back({NavEvent::Kind::Move, *m});
                stick_pushed_ = true;
            }
        }
        if (a && !last_pad_.button(PadButton::A) && !was_held) {
            if (activation_.empty()) nav_.push_back({NavEvent::Kind::Press});
            activation_.push_back(kPadA);
        }
    }
    if (!stick_direction(pad.axis(PadAxis::LeftX), pad.axis(PadAxis::LeftY), kStickRest))
        stick_pushed_ = false;
    last_pad_ = pad;
    if (!navigating_) return;
    for (const PadButton b : {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft,
                              PadButton::DpadRight, PadButton::A})
        pad.button(b) = false;
    pad.axis(PadAxis::LeftX) = 0;
    pad.axis(PadAxis::LeftY) = 0;
}

PadState DeviceInput::read_pads() const {
    PadState state;
    for (SDL_GameController* pad : pads_) {
        for (std::size_t a = 0; a < kPadAxisCount; ++a)
            state.axes[a] += apply_dead_zone(axis(pad, kPadAxes[a]));
        for (std::size_t b = 0; b < kPadButtonCount; ++b) {
            if (SDL_GameControllerGetButton(pad, kPadButtons[b])) state.buttons[b] = true;
        }
    }
    for (float& a : state.axes) a = std::clamp(a, -1.0f, 1.0f);
    return state;
}

void DeviceInput::write(engine::Input& input, float dt, engine::Vec2 window) {
    for (const PointerEvent& p : pending_) {
        switch (p.kind) {
            case PointerEvent::Kind::Press:
                input.press_pointer(p.at);
                break;
            case PointerEvent::Kind::Release:
                input.release_pointer();
                break;
            case PointerEvent::Kind::Move:
                input.move_pointer(p.at, window.x > 0 ? p.dx / window.x : 0.0f);
                break;
        }
    }
    pending_.clear();
    if (!devices_left_out_) {
        const PadState pads = read_pads();
        if (!(pads == pad_)) apply(InputEvent::pads(pads));
    }
    PadState pad = pad_;
    navigate_pad(pad);
    map_.set_pad(pad);
    map_.write(input, dt);
}

}  // namespace desktop
