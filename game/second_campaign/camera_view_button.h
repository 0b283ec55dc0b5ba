#pragma once
// The camera-view button of the second campaign's levels (and the key C): steps
// the driving camera through the views every bus level has (the chase, a closer
// chase, the driver's seat, high above; game/common/camera_views.h). The view
// chosen is kept for the next level of either campaign, as the bus campaign's
// own button keeps it.

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "game/common/camera_views.h"

class CameraViewButton : public engine::Behaviour {
public:
    engine::Ref<kit::CameraViews> views;  // on the level's driving camera

    // The view kept from the last level, at once.
    void on_start() override;
    // The next view, after the last the first again.
    void Next();
};
