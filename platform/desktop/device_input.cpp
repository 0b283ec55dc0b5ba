#include "desktop/device_input.h"

#include <SDL.h>

#include <algorithm>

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
        case InputEvent::Kind::Key:
            map_.set_key(SDL_GetKeyFromName(e.key.c_str()), e.down);
            break;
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
    map_.set_pad(pad_);
    map_.write(input, dt);
}

}  // namespace desktop
