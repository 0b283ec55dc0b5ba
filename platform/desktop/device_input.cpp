/*
 * Turns SDL events and polled pads into the game's input, and into focus moves and presses while
 * navigation is on. handle() translates SDL events and passes them to apply(), which changes the
 * state and then tells the listener. A key press goes either to the navigation queue or to the
 * map, while a key release reaches the map in both cases. write() drains the queued pointer
 * events, polls the pads, lets navigation take its share of the pad state and gives the rest to
 * the map.
 */
#include "desktop/device_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/input.h"

namespace desktop {

namespace {

// read_pads() stores the button at entry b in buttons[b], so this order has to match the one
// PadState is indexed by.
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

// SDL's range is -32768 to 32767, so a full push one way comes out a hair below -1; read_pads()
// clamps it.
float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
    return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
}

// Sources of the pad's presses and held directions, beside the keys' codes.
constexpr std::int32_t kPadA = -1;
// Negative, because SDL's key codes are not: keys and pad controls can then share the activation
// list and the repeat's source.
constexpr std::int32_t kStick = -2;
constexpr std::int32_t kDpadUp = -3, kDpadDown = -4, kDpadLeft = -5, kDpadRight = -6;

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
    // A tie goes to the horizontal: (0.7, 0.7) is Right. SDL's y grows downwards, so a positive y
    // is Down.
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
            // Comes first and for each key, even one navigation will take: set_navigating() relies
            // on held_keys_ to know what is down when the focus takes over or gives back.
            key_changed(key, e.down);
            if (!navigate_key(key, e.down)) map_.set_key(key, e.down);
            break;
        }
        case InputEvent::Kind::PointerMove: {
            // A negative x means no position is known yet, so the first move reports no travel
            // instead of a jump.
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
    // Pads plugged in or pulled out are followed even while devices are left out, so pads_ is
    // right when they count again.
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
            // On removal SDL gives an instance id, where on arrival it gave a device index, so the
            // pad is looked up differently here.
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

void DeviceInput::key_changed(std::int32_t key, bool down) {
    const auto held = std::find(held_keys_.begin(), held_keys_.end(), key);
    if (down) {
        if (held == held_keys_.end()) held_keys_.push_back(key);
        return;
    }
    if (held != held_keys_.end()) held_keys_.erase(held);
    // A key let go must leave this list, or the end of navigation would press it in the map with
    // no release to follow.
    std::erase(taken_, key);
    stop_repeat(key);
}

// True means the press is used up and must be kept from the map. Key-downs taken for moving or
// pressing are noted in taken_, to be handed over when navigation ends.
bool DeviceInput::navigate_key(std::int32_t key, bool down) {
    if (!down) {
        const auto it = std::find(activation_.begin(), activation_.end(), key);
        if (it != activation_.end()) {
            activation_.erase(it);
            if (activation_.empty()) nav_.push_back({NavEvent::Kind::Release});
        }
        return false;  // the table hears every key-up
    }
    // Tested before navigating_, so Back works without a focus as well.
    if (back_taken_ && key == SDLK_ESCAPE) {
        nav_.push_back({NavEvent::Kind::Back});
        return true;
    }
    if (!navigating_) return false;
    const auto m = arrow(key);
    if (!m && !presses(key)) return false;
    if (std::find(taken_.begin(), taken_.end(), key) == taken_.end()) taken_.push_back(key);
    if (m) {
        move(key, *m);
        return true;
    }
    if (std::find(activation_.begin(), activation_.end(), key) == activation_.end()) {
        // Only the first key held gives a Press and only the last let go a Release: Enter and
        // Space held together make one press.
        if (activation_.empty()) nav_.push_back({NavEvent::Kind::Press});
        activation_.push_back(key);
    }
    return true;
}

void DeviceInput::set_navigating(bool on) {
    if (on == navigating_) return;
    navigating_ = on;
    repeat_.reset();
    if (!on) {
        // The bus is the player's: what the focus kept drives now, and what it holds
        // down is let go unclicked, as the player no longer looks at it.
        for (const std::int32_t key : taken_) map_.set_key(key, true);
        taken_.clear();
        if (!activation_.empty()) nav_.push_back({NavEvent::Kind::Cancel});
        activation_.clear();
        return;
    }
    // Keys already down change sides: the map sees them released, and they are marked as taken so
    // that they return if still held. They move nothing by themselves; the focus waits for a new
    // press.
    for (const std::int32_t key : held_keys_) {
        if (!arrow(key) && !presses(key)) continue;
        map_.set_key(key, false);
        taken_.push_back(key);
    }
}

void DeviceInput::forget_held_keys() {
    // Ends the press with a Release, where set_navigating() sends a Cancel. Nothing taken is
    // handed to the map afterwards.
    if (!activation_.empty()) nav_.push_back({NavEvent::Kind::Release});
    activation_.clear();
    held_keys_.clear();
    taken_.clear();
    repeat_.reset();
}

void DeviceInput::move(std::int32_t source, FocusMove m) {
    nav_.push_back({NavEvent::Kind::Move, m});
    // There is one repeating move at a time and the newest wins; an older arrow still held does
    // not take over again when this one ends.
    repeat_ = HeldMove{source, m};
}

void DeviceInput::stop_repeat(std::int32_t source) {
    if (repeat_ && repeat_->source == source) repeat_.reset();
}

void DeviceInput::repeat(float dt) {
    if (!repeat_ || !navigating_) return;
    HeldMove& r = *repeat_;
    if (std::exchange(r.fresh, false)) return;
    r.held += std::max(0.0f, dt);
    // A frame's sum of sixtieths lands a hair under a repeat's time; it counts as due.
    constexpr double kSlack = 1e-6;
    // A long frame gives as many moves as came due in it. Adding the interval to the due time, not
    // to the time held, keeps the pace even at uneven frame rates.
    while (r.held + kSlack >= r.next) {
        nav_.push_back({NavEvent::Kind::Move, r.move});
        r.next += kRepeatInterval;
    }
}

void DeviceInput::navigate_stick(const PadState& pad) {
    const float x = pad.axis(PadAxis::LeftX), y = pad.axis(PadAxis::LeftY);
    // Two thresholds keep a trembling stick from moving the focus twice: it must fall below
    // kStickRest to count as let go, and pass kStickMove to count as pushed. In between, the last
    // state stands.
    if (!stick_direction(x, y, kStickRest)) {
        if (stick_pushed_) stop_repeat(kStick);
        stick_pushed_ = false;
        return;
    }
    const auto pushed = stick_direction(x, y, kStickMove);
    if (!pushed || (stick_pushed_ && *pushed == stick_move_)) return;
    // Pushed while driving counts as pushed: only a new push moves the focus.
    stick_pushed_ = true;
    stick_move_ = *pushed;
    if (navigating_) move(kStick, *pushed);
}

void DeviceInput::navigate_pad(PadState& pad) {
    const bool a = pad.button(PadButton::A);
    const auto held_a = std::find(activation_.begin(), activation_.end(), kPadA);
    const bool was_held = held_a != activation_.end();
    // Done whether or not navigation is on, so a press begun with A gets its end.
    if (!a && was_held) {
        activation_.erase(held_a);
        if (activation_.empty()) nav_.push_back({NavEvent::Kind::Release});
    }
    constexpr struct {
        PadButton button;
        FocusMove move;
        std::int32_t source;
    } kDpad[] = {{PadButton::DpadUp, FocusMove::Up, kDpadUp},
                 {PadButton::DpadDown, FocusMove::Down, kDpadDown},
                 {PadButton::DpadLeft, FocusMove::Left, kDpadLeft},
                 {PadButton::DpadRight, FocusMove::Right, kDpadRight}};
    for (const auto& d : kDpad) {
        const bool down = pad.button(d.button), was = last_pad_.button(d.button);
        if (!down && was) stop_repeat(d.source);
        if (navigating_ && down && !was) move(d.source, d.move);
    }
    navigate_stick(pad);
    // Only a fresh press counts: an A held since before navigation began has last_pad_ set and
    // presses nothing.
    if (navigating_ && a && !last_pad_.button(PadButton::A) && !was_held) {
        if (activation_.empty()) nav_.push_back({NavEvent::Kind::Press, FocusMove::Up, true});
        activation_.push_back(kPadA);
    }
    if (back_taken_ && pad.button(PadButton::B) && !last_pad_.button(PadButton::B))
        nav_.push_back({NavEvent::Kind::Back});
    // Saved before the buttons below are blanked. Saved after, a held button would look released
    // each frame and be taken as a new press in the next.
    last_pad_ = pad;
    if (back_taken_) pad.button(PadButton::B) = false;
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
        // The dead zone is applied to each pad before adding, so the drift of idle pads does not
        // build up. Two pads at 0.8 and 0.6 add to 1.4, clamped to 1 below.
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
    // Replayed in order, so a press and release within one frame both reach the input.
    for (const PointerEvent& p : pending_) {
        switch (p.kind) {
            case PointerEvent::Kind::Press:
                input.press_pointer(p.at);
                break;
            case PointerEvent::Kind::Release:
                input.release_pointer();
                break;
            case PointerEvent::Kind::Move:
                // Travel is a share of the window's width: 64 of 1280 pixels is 0.05.
                input.move_pointer(p.at, window.x > 0 ? p.dx / window.x : 0.0f);
                break;
        }
    }
    pending_.clear();
    if (!devices_left_out_) {
        const PadState pads = read_pads();
        if (!(pads == pad_)) apply(InputEvent::pads(pads));
    }
    // A copy, because navigate_pad() blanks what it uses. Blanking pad_ itself would make the
    // comparison above differ each frame a button is held, and send the listener the same state
    // again and again.
    PadState pad = pad_;
    navigate_pad(pad);
    // After navigate_pad(), so a direction let go in this frame does not repeat once more.
    repeat(dt);
    map_.set_pad(pad);
    map_.write(input, dt);
}

}  // namespace desktop
