#pragma once
// The privacy screen: asks once for acceptance of the privacy policy. Once "PPP"
// holds 5 the panel is never shown again and "Splash" opens in the first frame;
// any other value shows the panel. There is no decline path.

#include <string>

#include "engine/behaviour.h"
#include "game/common/scene_array.h"

class PP : public engine::Behaviour {
public:
    kit::ObjectRef pan;  // the privacy panel: policy text, accept button, link button

    void on_start() override;
    void Accept();
    // The policy page's address is the button's text argument.
    void Open_Link(const std::string& link);
};
