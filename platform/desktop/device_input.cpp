#include "desktop/device_input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input.h"

namespace desktop {

namespace {

struct PadButton {
    SDL_GameControllerButton button;
    Control control;
};

constexpr PadButton kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_B, Control::Brake},
    {SDL_CONTROLLER_BUTTON_B, Control::Back},
    {SDL_CONTROLLER_BUTTON_A, Control::Horn},
    {SDL_CONTROLLER_BUTTON_X, Control::Lights},
    {SDL_CONTROLLER_BUTTON_Y, Control::Camera},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Control::IndicatorLeft},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Control::IndicatorRight},
    {SDL_CONTROLLER_BUTTON_START, Control::Pause},
    {SDL_CONTROLLER_BUTTON_BACK, Control::Skip},
};

float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
    return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
}

}  // namespace

DeviceInput::~DeviceInput() {
    close_pads();
}

void DeviceInput::close_pads() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
    pads_.clear();
}

void DeviceInput::handle(const SDL_Event& e, bool keys_drive) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key-ups always count, so that a key held when a field took the keyboard
            // is not stuck.
            if (keys_drive || e.type == SDL_KEYUP)
                map_.set_key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION: {
            const engine::Vec2 at{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            const float dx = pointer_.position.x >= 0 ? at.x - pointer_.position.x : 0.0f;
            pointer_.position = at;
            pending_.push_back({PointerEvent::Kind::Move, at, dx});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT) break;
            const bool press = e.type == SDL_MOUSEBUTTONDOWN;
            const engine::Vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            pointer_.position = at;
            pointer_.held = press;
            pointer_.edges.push_back({press, at});
            pending_.push_back(
                {press ? PointerEvent::Kind::Press : PointerEvent::Kind::Release, at, 0});
            break;
        }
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

PadState DeviceInput::read_pads() const {
    PadState state;
    for (SDL_GameController* pad : pads_) {
        const bool up = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
        const bool down = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
        const bool left = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
        const bool right = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
        const float stick_y = -apply_dead_zone(axis(pad, SDL_CONTROLLER_AXIS_LEFTY));
        state.steer += apply_dead_zone(axis(pad, SDL_CONTROLLER_AXIS_LEFTX)) +
                       static_cast<float>(right) - static_cast<float>(left);
        state.throttle += apply_dead_zone(axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) +
                          std::max(stick_y, 0.0f) + static_cast<float>(up);
        state.brake += apply_dead_zone(axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT)) +
                       std::max(-stick_y, 0.0f) + static_cast<float>(down);
        for (const PadButton& b : kPadButtons) {
            if (SDL_GameControllerGetButton(pad, b.button))
                state.held[static_cast<std::size_t>(b.control)] = true;
        }
    }
    state.steer = std::clamp(state.steer, -1.0f, 1.0f);
    state.throttle = std::clamp(state.throttle, 0.0f, 1.0f);
    state.brake = std::clamp(state.brake, 0.0f, 1.0f);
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
    map_.set_pad(read_pads());
    map_.write(input, dt);
}

}  // namespace desktop
