#pragma once
// A driver who plays like a person at the keyboard: the autopilot's opposite.
//
// Hands: only the keys the window binds (app/controls.h), on or off, fed through
// the same key map the window uses (desktop::InputMap), so the steering and
// throttle ramp exactly as a player's keys do.
//
// Eyes: only what the screen shows. The road help (app/road_help/) as the window
// draws it: the arrow, its distance, "Back to the road"; the lane ahead of the
// bus as far as a driver looks down the road from the chase camera (kSightMetres,
// and only in front of the view); the traffic light's colour and, in the
// traffic-rule levels, the junction it is coming up to. No route beyond sight, no
// trigger volume, no stop the help does not mark.
//
// Head: it acts on what it saw kReactionSeconds ago, misjudges where the lane is
// by a seeded amount that drifts over time, and slows for what it can see coming
// (a bend, the marked stop, a red light).

#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/road_help/road_help_overlay.h"
#include "content/level_data.h"
#include "desktop/input_map.h"
#include "engine/math.h"
#include "game/common/level_events.h"
#include "vehicle/indicator.h"

namespace engine {
class World;
}

namespace autoplay {

class PersonDriver {
public:
    static constexpr double kReactionSeconds = 0.3;
    static constexpr float kSightMetres = 80.0f;

    PersonDriver(std::vector<road_help::LevelSource> help_sources, std::uint64_t seed);

    // A level hands the bus over (again after a retry): a fresh pair of eyes.
    void start(const content::LevelLayout& layout, int level, bool traffic_rules);
    // Every frame while the level's bus is the player's: looks, then presses keys.
    void drive(engine::World& world, kit::LevelEvents& level);
    // Lets go of every key (the level is over, or the bus is not the player's).
    void let_go(engine::World& world);
    // How far the bus strayed from its lane since start(), metres.
    float widest() const { return widest_; }

private:
    struct Sight {
        double at = 0;
        engine::Vec3 bus;
        engine::Vec3 forward{0, 0, 1};
        float speed = 0;  // m/s, forward positive
        bool held = false;
        std::optional<road_help::RoadView> help;
        float along = 0;  // where the help's road line puts the bus
    };
    struct Junction {
        float at = 0;
        vehicle::Indicator side = vehicle::Indicator::Off;
        bool signal = false;  // a light with a stop line before it
    };

    Sight look(engine::World& world, kit::LevelEvents& level);
    const Sight& recalled() const;
    float wanted_steer(const Sight& s);
    float wanted_speed(const Sight& s, const kit::LevelEvents& level) const;
    void press_steer(float wanted);
    void press_pedals(const Sight& s, float wanted);
    void indicate(engine::World& world, kit::LevelEvents& level, const Sight& s);
    void hold(const char* key, bool down);
    void tap(const char* key, engine::World& world);

    road_help::RoadHelpOverlay help_;
    desktop::InputMap keys_;
    std::mt19937_64 rng_;
    std::deque<Sight> seen_;
    std::vector<Junction> junctions_;
    float lane_error_ = 0;   // metres to the right of the lane, as misjudged
    float error_drift_ = 0;  // per-level bias the drift returns to
    float steer_keys_ = 0;   // where the steering keys have the axis (the ramp)
    double tapped_at_ = -1;
    std::string tapped_;
    double stuck_since_ = -1;
    double reverse_until_ = -1;
    float widest_ = 0;
};

}  // namespace autoplay
