#pragma once
// The road help, drawn by the window over a level while the player drives it: a
// speedometer, an arrow to the next objective with its distance (or back to the
// road when the bus has left it), and a small route map with the bus and the
// next objective. It reads the level's own layout file and the game's story
// (kit::game_event: "passengers aboard"), and it draws nothing the game knows of.
//
// It shows only while the player has the bus (kit::player_has_bus: the HUD is
// up, no panel, cover or transition over it, the bus not held, time running),
// and not while the app is paused (a full-screen ad).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/road_help/objective_tracker.h"
#include "content/level_data.h"
#include "desktop/overlay.h"
#include "engine/handle.h"
#include "game/common/level_events.h"

namespace road_help {

// Which level scene plays which layout file.
struct LevelSource {
    std::string scene;
    std::filesystem::path level_file;
};

// What the help shows this frame.
struct RoadView {
    Guidance guidance;
    std::string title;  // the arrow's first line; empty: no arrow
    float kmh = 0;
    engine::Vec3 bus;
    engine::Vec3 bus_forward{0, 0, 1};
};

class RoadHelpOverlay final : public desktop::Overlay {
public:
    explicit RoadHelpOverlay(std::vector<LevelSource> sources);
    ~RoadHelpOverlay() override;
    RoadHelpOverlay(const RoadHelpOverlay&) = delete;
    RoadHelpOverlay& operator=(const RoadHelpOverlay&) = delete;

    void open(const desktop::FontSet& fonts) override { fonts_ = &fonts; }
    void sync(engine::World& world, engine::Vec2 window) override;
    void draw(engine::World& world, engine::Vec2 window,
              const desktop::PointerFrame& pointer) override;

    // Empty while the help is not on screen.
    const std::optional<RoadView>& shown() const { return shown_; }
    // The level in play's objectives and lines; none outside a level.
    const ObjectiveTracker* tracker() const { return tracker_ ? &*tracker_ : nullptr; }

private:
    const content::ModeLayout* layout_for(const std::string& scene);
    void start_level(kit::LevelEvents& level, const content::ModeLayout& layout);

    std::vector<LevelSource> sources_;
    std::map<std::string, std::optional<content::ModeLayout>> layouts_;  // by scene
    const desktop::FontSet* fonts_ = nullptr;
    int listener_ = -1;
    bool aboard_ = false;    // heard since the last sync
    bool finished_ = false;  // the level in play has reached its finish

    std::string scene_;
    engine::Ref<kit::LevelEvents> level_;
    int level_no_ = -1;
    std::optional<ObjectiveTracker> tracker_;
    std::optional<RoadView> shown_;
};

}  // namespace road_help
