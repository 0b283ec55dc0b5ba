#pragma once
// A dial the pointer turns: a value in -1..1 (0 the centre), shown turned by
// value * max_turn degrees, clockwise for positive values. A steering wheel on a
// touch screen is one.
//
// The window grabs it on a press over it, moves it with the pointer's
// horizontal drag while held (span_fraction of its width from the grab point
// turns it from centre to a full turn), and lets go when the pointer comes up
// anywhere. Whoever reads it decides what letting go means (a wheel that
// centres itself sets the value back); the dial only keeps it.
// - grab() obeys the button rule: nothing on a dial that is not interactable,
//   active and enabled; let_go() always ends a grab, so a dial hidden under a
//   held finger is not left held.
// - on_value_changed is told every change of the value, never a repeat.

#include "engine/component.h"
#include "engine/render/color.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Dial : public Component {
public:
    UiEvent<float> on_value_changed;

    float value() const { return value_; }
    // Clamped to -1..1; a value that is not a number is ignored.
    void set_value(float value);
    float turn_degrees() const { return value_ * max_turn_; }
    float max_turn() const { return max_turn_; }
    void set_max_turn(float degrees) { max_turn_ = degrees; }
    float span_fraction() const { return span_fraction_; }
    void set_span_fraction(float fraction) { span_fraction_ = fraction > 0 ? fraction : 1; }

    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    bool usable() const { return interactable_ && is_active_and_enabled(); }

    // True when the grab took.
    bool grab();
    void let_go() { held_ = false; }
    bool held() const { return held_; }

    // How the window draws it: the rim, and the spokes and hub.
    Color rim_color() const { return rim_; }
    Color spoke_color() const { return spokes_; }
    void set_colors(Color rim, Color spokes) {
        rim_ = rim;
        spokes_ = spokes;
    }

private:
    float value_ = 0;
    float max_turn_ = 120;
    float span_fraction_ = 0.75f;
    bool interactable_ = true;
    bool held_ = false;
    Color rim_{0.15f, 0.15f, 0.17f, 1};
    Color spokes_{0.55f, 0.56f, 0.6f, 1};
};

}  // namespace engine
