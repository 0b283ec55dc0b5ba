#pragma once
// The loading screen shared by LoadingMode1, LoadingBus2 and LoadingMode3: after
// `delay` seconds it loads `SceneName` in the background, with activation held
// back, showing the progress as a bar and a percentage; once the load reports 0.9
// (built) it lets the new scene in, `full_bar_seconds` after the bar shows full.
// It does not set the time scale itself, so a 0 left by an earlier scene holds it
// in its wait.

#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class SceneLoadingScreen : public engine::Behaviour {
public:
    engine::Ref<engine::Image> loadingImg;
    std::string SceneName;
    engine::Ref<engine::Text> precentage_lbl;
    float delay = 0.0f;
    float progress = 0.0f;
    // How long the full bar stays up before the new scene is let in: a level
    // builds in a few frames, and a bar that is full for one frame is never seen.
    // A scene setting; 0 lets the scene in the frame the bar is full.
    float full_bar_seconds = 0.0f;

    // Scheduled the moment the panel first becomes active (or its scene starts),
    // not at the next frame's start: the load then begins `delay` plus one frame
    // after the panel came up, that frame being AsynchronousLoad's own wait.
    void on_created() override;
    void LoadingEnable();
    engine::Sequence AsynchronousLoad();

    // "50 %" for a load progress of 0.45: progress / 0.9, to the nearest percent,
    // an exact half going to the even neighbour.
    static std::string label_for(float load_progress);
    static float shown_progress(float load_progress);

    const engine::InvokeTable& invocables() const override;
};

class LoadingMode1 : public SceneLoadingScreen {};
class LoadingBus2 : public SceneLoadingScreen {};
class LoadingMode3 : public SceneLoadingScreen {};
