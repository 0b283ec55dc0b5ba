#pragma once
// blast: an explosive trigger. Any collider whose tag contains "Player" is thrown
// up (an acceleration of 800 along world y, whatever its mass), the explosion
// sound shows, and the vehicle is removed 4 s later.

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object.h"

class blast : public engine::Behaviour {
public:
    static constexpr float kLift = 800.0f;
    static constexpr double kRemoveAfter = 4.0;

    engine::Ref<engine::Object> bigExplosion;
    engine::Ref<engine::Object> bigExplosion2;
    engine::Ref<engine::Object> bigExplosion3;
    engine::Ref<engine::Object> blastsound;

    void on_trigger_enter(engine::Collider& other) override;
};
