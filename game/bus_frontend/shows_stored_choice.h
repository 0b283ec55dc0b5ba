#pragma once
// Pictures by index show the choice stored under a key: picture n while the key
// holds n, and `none` (a "not chosen yet" line) while the key was never written or
// holds no picture's index. Put right every frame the world presents, so a choice
// made in a chooser over it shows at once.

#include "engine/behaviour.h"
#include "game/common/scene_array.h"
#include "game/services/saved_keys.h"

class ShowsStoredChoice final : public engine::Behaviour {
public:
    const SavedKey<int>* key = nullptr;
    kit::ObjectArray pictures{"pictures"};
    kit::ObjectRef none;

    void on_update() override;
};
