#pragma once
// Start_mode2: covers its scene with a loading panel for its first 4 s while it
// makes the scene's content from a template.

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/prefab.h"

class Start_mode2 : public engine::Behaviour {
public:
    engine::Prefab myPrefab;
    engine::Ref<engine::Object> LoadingPanel;

    void on_start() override;
    void delayStart();
    const engine::InvokeTable& invocables() const override;
};
