#pragma once
// A slider over min..max. The value is always within the range; on_value_changed
// is told the new value whenever set_value() (or a narrower range) changes it, and
// never when it stays the same, so a handler that stores the value is not
// re-entered by its own writes through set_value_without_notify().

#include "engine/component.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Component {
public:
    UiEvent<float> on_value_changed;

    float min_value() const { return min_; }
    float max_value() const { return max_; }
    // Refused with a log line unless min <= max, both finite; re-clamps the value.
    void set_range(float min_value, float max_value);

    float value() const { return value_; }
    // Clamped to the range; a value that is not a number is ignored.
    void set_value(float value);
    void set_value_without_notify(float value);
    // 0..1 along the track, for drawing it.
    float normalized_value() const;

    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }

private:
    bool assign(float value);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool interactable_ = true;
};

}  // namespace engine
