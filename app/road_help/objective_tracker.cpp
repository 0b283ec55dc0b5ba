/*
 * Keeps the level's objectives in order and works out where the arrow points. The constructor
 * measures each trigger volume against the route and sorts them; update() then moves the bus's
 * place along the route, marks what it has passed as done and takes the first objective left as
 * the next. Being off the road overrides that with a target on the road's line. Both remembered
 * places and the off-road flag carry over between calls, so a result depends on earlier positions
 * too.
 */
#include "app/road_help/objective_tracker.h"

#include <algorithm>
#include <cmath>

#include "content/fail_zones.h"

namespace road_help {

const char* objective_label(ObjectiveKind kind) {
    switch (kind) {
        case ObjectiveKind::Stop:
            return "Bus stop";
        case ObjectiveKind::DropOff:
            return "Drop-off";
        case ObjectiveKind::TollPlaza:
            return "Toll plaza";
        case ObjectiveKind::Checkpoint:
            return "Checkpoint";
        case ObjectiveKind::Finish:
            return "Finish";
    }
    return "";
}

namespace {

// "Back to the road" is up before a bus leaving the road can touch a fail zone:
// its centre crosses the help's line while its side (half its 2.5 m width and a
// little) is still short of the zone.
constexpr float kBusHalfWidth = 1.3f;
static_assert(kOffRoadMetres + kBusHalfWidth < content::kFailZoneClearance,
              "the road help's off-road line must come before the fail zones");

// Projects the offset onto the view's two axes: a point dead ahead gives 0, one directly to the
// right a quarter turn, and one to the left a negative angle.
float bearing_to(engine::Vec3 from, engine::Vec3 to, const Heading& view) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    const float ahead = dx * view.forward.x + dz * view.forward.z;
    const float side = dx * view.right.x + dz * view.right.z;
    return std::atan2(side, ahead);
}

}  // namespace

std::string objective_title(const Objective& o) {
    return o.label.empty() ? objective_label(o.kind) : o.label;
}

ObjectiveTracker::ObjectiveTracker(const content::LevelLayout& level, float road_width,
                                   const std::vector<MarkedStop>& own_stops, std::string stop_label)
    : road_(level.road), route_(level.route), half_width_(road_width / 2) {
    const auto add = [this](ObjectiveKind kind, const content::Volume& v) {
        objectives_.push_back({kind,
                               v.pose.position,
                               route_.nearest(v.pose.position).along,
                               v.size.z / 2,
                               false,
                               {}});
    };
    if (level.has_stop) {
        add(ObjectiveKind::Stop, level.stop);
        objectives_.back().label = std::move(stop_label);
    }
    for (const MarkedStop& m : own_stops) add(m.kind, m.volume);
    for (const content::Volume& v : level.toll_plazas) add(ObjectiveKind::TollPlaza, v);
    for (const content::Volume& v : level.checkpoints) add(ObjectiveKind::Checkpoint, v);
    if (level.has_finish) add(ObjectiveKind::Finish, level.finish);
    std::stable_sort(objectives_.begin(), objectives_.end(),
                     [](const Objective& a, const Objective& b) {
                         const bool fa = a.kind == ObjectiveKind::Finish;
                         const bool fb = b.kind == ObjectiveKind::Finish;
                         // A finish sorts after everything else whatever its place on the route.
                         // The stable sort keeps other objectives at the same place in the order
                         // they were added.
                         return fa != fb ? fb : a.along < b.along;
                     });
    if (!route_.empty()) along_ = route_.nearest(level.start.position).along;
    if (!road_.empty()) road_along_ = road_.nearest(level.start.position).along;
}

std::optional<std::size_t> ObjectiveTracker::next() const {
    for (std::size_t i = 0; i < objectives_.size(); ++i) {
        if (!objectives_[i].done) return i;
    }
    return std::nullopt;
}

void ObjectiveTracker::passengers_aboard() {
    for (Objective& o : objectives_) {
        if (o.done) continue;
        // One call closes just the first open Stop, so a later stop waits for its own boarding.
        // Drop-offs are not touched here; they are done by being passed.
        if (o.kind == ObjectiveKind::Stop) {
            o.done = true;
            return;
        }
    }
}

Guidance ObjectiveTracker::update(engine::Vec3 bus, const Heading& view) {
    Guidance g;
    if (!route_.empty()) along_ = route_.nearest(bus, along_).along;
    g.along = along_;
    for (Objective& o : objectives_) {
        // With along 200 and reach 6, an objective is done once the bus is past 206 m. This must
        // run before next(), which skips the done ones.
        if (along_ > o.along + o.reach) o.done = true;
    }
    g.next = next();

    if (!road_.empty()) {
        const LinePoint on_road = road_.nearest(bus, road_along_);
        road_along_ = on_road.along;
        const float beyond = on_road.distance - half_width_;
        // Which limit applies depends on the current state. On a road 8 m wide the bus goes off at
        // more than 7 m from the centre line and is back at 5 m or less.
        off_road_ = off_road_ ? beyond > kBackOnMetres : beyond > kOffRoadMetres;
        if (off_road_) {
            g.off_road = true;
            g.has_target = true;
            g.target = on_road.point;
            g.distance = std::max(0.0f, beyond);
            g.bearing = bearing_to(bus, g.target, view);
            return g;
        }
    }
    if (!g.next) return g;
    const Objective& o = objectives_[*g.next];
    const float ahead = o.along - along_;
    g.has_target = true;
    // Inside the objective's volume (held at the stop while boarding) it is here:
    // 0 m, and the arrow already leads on along the road.
    const bool here = ahead <= o.reach;
    g.distance = std::max(0.0f, ahead);
    // With an objective at 150 m and reach 6, a bus at 100 is led to the route at 130. From 120
    // the arrow points to the objective itself, and from 144 it leads along the route again.
    const bool lead = (here || ahead > kLeadMetres) && !route_.empty();
    g.target = lead ? route_.at(along_ + kLeadMetres) : o.position;
    g.bearing = bearing_to(bus, g.target, view);
    return g;
}

}  // namespace road_help
