#pragma once
// Which objective of a level the bus heads for next, and which way it lies: the
// logic behind the window's road help (road_help_overlay.h), free of the window
// so that it is tested headless.
//
// The objectives are the level's own trigger volumes in route order: the
// passenger stop, the toll plazas and the checkpoints where the bus meets them on
// its route, the finish always last. The bus's place on the route is its nearest
// route point. An objective is behind the bus once that place is past the
// volume's far side; the stop also as soon as the passengers are aboard (the bus
// is held inside it, not past it, while they board). Once behind, an objective
// stays behind.
//
// On the road the arrow leads along the route: to a route point kLeadMetres
// ahead, or to the objective itself once it is that close, so it follows the
// road's bends rather than pointing through the houses. The distance shown is
// along the route; within the objective's volume it is 0 m and the arrow leads
// on along the road. Off the road (farther from the road's centre line than half
// its width and kOffRoadMetres; back on within kBackOnMetres, so the arrow does
// not flicker on the kerb) the arrow points to the nearest point of the road's
// centre line, and the distance is the straight one to the road's edge.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/road_help/route_line.h"
#include "content/level_data.h"
#include "engine/math.h"

namespace road_help {

inline constexpr float kLeadMetres = 30.0f;
inline constexpr float kOffRoadMetres = 3.0f;
inline constexpr float kBackOnMetres = 1.0f;

enum class ObjectiveKind { Stop, DropOff, TollPlaza, Checkpoint, Finish };

// "Bus stop", "Drop-off", "Toll plaza", "Checkpoint", "Finish".
const char* objective_label(ObjectiveKind kind);

struct Objective {
    ObjectiveKind kind = ObjectiveKind::Finish;
    engine::Vec3 position;
    float along = 0;  // where the route meets it, metres from the route's start
    float reach = 0;  // metres past `along` to the volume's far side
    bool done = false;
    std::string label;  // what the arrow says; empty: the kind's label
};

// What the arrow says for `o`.
std::string objective_title(const Objective& o);

// The way the player looks (the view's camera, on the ground plane).
struct Heading {
    engine::Vec3 forward{0, 0, 1};
    engine::Vec3 right{1, 0, 0};
};

struct Guidance {
    bool off_road = false;
    std::optional<std::size_t> next;  // into objectives(); none left: empty
    bool has_target = false;          // false only on the road with nothing left
    engine::Vec3 target;              // what the arrow points at
    float distance = 0;               // metres, as the header says
    float bearing = 0;                // radians from `Heading::forward`, positive to the right
    float along = 0;                  // the bus's place on the route
};

// A stop a mode keeps in its own section of the level file (the pick-up
// levels'), as the help marks it.
struct MarkedStop {
    ObjectiveKind kind = ObjectiveKind::Stop;
    content::Volume volume;
};

class ObjectiveTracker {
public:
    // `stop_label` names the layout's own stop where it is no "Bus stop".
    ObjectiveTracker(const content::LevelLayout& level, float road_width,
                     const std::vector<MarkedStop>& own_stops = {}, std::string stop_label = {});

    // The passengers at the stop the bus heads for are aboard: that stop is done.
    void passengers_aboard();
    Guidance update(engine::Vec3 bus, const Heading& view);

    const std::vector<Objective>& objectives() const { return objectives_; }
    const RouteLine& road() const { return road_; }
    const RouteLine& route() const { return route_; }

private:
    std::optional<std::size_t> next() const;

    RouteLine road_;
    RouteLine route_;
    float half_width_;
    std::vector<Objective> objectives_;
    bool off_road_ = false;
    float along_ = 0;
    float road_along_ = 0;
};

}  // namespace road_help
