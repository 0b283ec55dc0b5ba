#pragma once
// The player-name editor of the profile: every frame it shows the stored name
// (or "Player Name") and lets the save button be pressed exactly while the name
// field holds at least one character; the save button stores the name and marks
// the first-run profile as done. Closing its panel is the save button's own
// binding in the scene.

#include "engine/behaviour.h"
#include "engine/ui/text.h"
#include "game/common/scene_array.h"

class prifiler_zz : public engine::Behaviour {
public:
    engine::Ref<engine::Text> inputtext;  // the text of the name input field
    engine::Ref<engine::Text> loadname;   // shows the stored name
    kit::ObjectRef Btn_Save_Main;         // the save button's object

    void on_update() override;
    void setname();
};
