#pragma once
// Keeps a level's HUD strip off while a panel of the level is in front of the
// road, and back on when none is.

#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace kit {

class StripUnderPanels : public engine::Behaviour {
public:
    engine::Ref<engine::Object> strip;
    std::vector<engine::Ref<engine::Object>> panels;

    void on_update() override;
};

}  // namespace kit
