#pragma once
// A menu is never opened with the rectangle ad of the screen before it (a level's
// loading, a placeholder's panel) still up: nothing of the menu is laid out
// around it, so the menu hides it as it starts.

#include "engine/behaviour.h"

class ClearsTheRectangle : public engine::Behaviour {
public:
    void on_start() override;
};
