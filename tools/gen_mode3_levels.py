#!/usr/bin/env python3
"""Writes content/levels/mode3.json: the ten Mode 3 (traffic rules) levels.

The data file is what the game reads and what a designer edits; this script is
only how the first version was laid out. Each level is a drive of straights and
junction turns that teaches one or more rules:

  level 1  a right turn: the right indicator before the turn
  level 2  a left turn: the left indicator
  level 3  a red signal (wait for green), then a right turn
  level 4  pedestrians crossing at a red signal, then a left turn
  level 5  the test: both turns, the pedestrians and the signal, with a summary
  level 6  right then left, over a bridge (leaving the road there is fatal)
  level 7  left then right, through checkpoint gates
  level 8  two right turns (the indicator off and on again), by a river
  level 9  left, left, right
  level 10 right, left, right, left, with gates and the river

Every rule check stands where the rule applies: an indicator check just past
its turn, on the road the turn leads onto, where only a bus that took the turn
passes (one at the mouth of the junction lay across the road straight ahead
and judged a bus driving straight on); a signal check on the stop line. Alerts
come well before.
"""
import math

from level_geometry import length, point_along, pose, r2, write_levels

ROAD_WIDTH = 12.0
LANE = 2.5          # the bus keeps right of the centre line
TURN_RADIUS = 20.0  # of the road's centre line at a junction
TURN_CHECK_PAST = 6.0  # m along the lane past a turn's end: its indicator check
START = (400.0, 60.0)


class Turtle:
    """Lays the road's centre line: straights and quarter turns, with headings."""

    def __init__(self):
        self.x, self.z = START
        self.yaw = 0.0  # degrees, 0 facing +z, clockwise seen from above
        self.points = [(self.x, self.z, self.yaw)]
        self.turns = []  # (index into points where the turn starts, 'R' or 'L', corner)

    def forward(self, yaw):
        r = math.radians(yaw)
        return math.sin(r), math.cos(r)

    def straight(self, length):
        fx, fz = self.forward(self.yaw)
        steps = max(1, int(length // 25))
        for k in range(1, steps + 1):
            d = length * k / steps
            self.points.append((self.x + fx * d, self.z + fz * d, self.yaw))
        self.x += fx * length
        self.z += fz * length

    def turn(self, side):
        sign = 1.0 if side == 'R' else -1.0
        fx, fz = self.forward(self.yaw)
        rx, rz = fz, -fx  # right of the heading
        corner = (self.x + fx * TURN_RADIUS, self.z + fz * TURN_RADIUS)
        self.turns.append((len(self.points) - 1, side, corner, self.yaw))
        cx, cz = self.x + rx * TURN_RADIUS * sign, self.z + rz * TURN_RADIUS * sign
        steps = 9
        for k in range(1, steps + 1):
            yaw = self.yaw + sign * 90.0 * k / steps
            # The point on the circle: from the centre, to the left (right turn) or
            # right (left turn) of the new heading.
            hx, hz = self.forward(yaw)
            px = cx - sign * hz * TURN_RADIUS
            pz = cz + sign * hx * TURN_RADIUS
            self.points.append((px, pz, yaw))
        self.yaw += sign * 90.0
        self.x, self.z = self.points[-1][0], self.points[-1][1]


def offset(x, z, yaw, right):
    r = math.radians(yaw)
    return x + math.cos(r) * right, z - math.sin(r) * right


def lane_of(points, right=LANE):
    return [offset(x, z, yaw, right) for x, z, yaw in points]


def along_of(line, index):
    return length(line[:index + 1])


def volume(tag, p, yaw, size, y=1.5):
    v = {"pos": [r2(p[0]), y, r2(p[1])], "yaw": r2(yaw), "size": size}
    if tag:
        v = {"tag": tag, **v}
    return v


class Level:
    def __init__(self, name, rule, legs):
        self.name = name
        self.rule = rule
        t = Turtle()
        for leg in legs:
            if isinstance(leg, (int, float)):
                t.straight(float(leg))
            else:
                t.turn(leg)
        self.road_pts = t.points
        self.road = [(x, z) for x, z, _ in t.points]
        self.lane = lane_of(t.points)
        # Where each turn starts and ends along the lane (a turn is 9 arc points).
        self.turns = [(along_of(self.lane, i), side, corner, yaw)
                      for i, side, corner, yaw in t.turns]
        self.turn_ends = [along_of(self.lane, i + 9) for i, _, _, _ in t.turns]
        self.total = length(self.lane)
        self.volumes = []
        self.section = {"rule": rule}
        self.side_roads = []
        for _, side, corner, yaw in t.turns:
            fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
            away = -1.0 if side == 'R' else 1.0  # the side the road does not take
            ox, oz = fz * away, -fx * away
            # The junction's other arms: straight on, and the side not taken.
            self.side_roads.append([[r2(corner[0]), r2(corner[1])],
                                    [r2(corner[0] + fx * 45), r2(corner[1] + fz * 45)]])
            self.side_roads.append([[r2(corner[0]), r2(corner[1])],
                                    [r2(corner[0] + ox * 45), r2(corner[1] + oz * 45)]])

    def at(self, d):
        return point_along(self.lane, d)

    def add(self, tag, d, size=(ROAD_WIDTH, 3.0, 2.0)):
        p, yaw = self.at(d)
        self.volumes.append((d, volume(tag, p, yaw, list(size))))

    def centre(self, d, across=0.0):
        """A point `across` metres right of the road's centre line at lane distance d."""
        p, yaw = self.at(d)
        return offset(p[0], p[1], yaw, -LANE + across), yaw

    def turn_check(self, k, alert=True):
        d, side, _, _ = self.turns[k]
        if alert:
            self.add("trig_alret" if side == 'R' else "trig_alretLeft", d - 80)
        self.add("Rule_Chek" if side == 'R' else "Rule_ChekL2", self.turn_ends[k] + TURN_CHECK_PAST)

    def gate(self, d):
        self.add("chek", d, (ROAD_WIDTH, 3.0, 2.0))

    def fail_zones(self, d0, d1):
        """Water on both sides of the road from d0 to d1: leaving the road there fails."""
        d = d0
        while d < d1:
            seg = min(40.0, d1 - d)
            mid = d + seg / 2
            for side in (-1, 1):
                p, yaw = self.centre(mid, side * (ROAD_WIDTH / 2 + 4.5))
                self.volumes.append((None, volume("fail", p, yaw, [6.0, 3.0, seg])))
            d += seg

    def signal(self, stop, alert_tag="trig_alretL3", walkers=False):
        """A signal with its stop line at lane distance `stop`; "signal" 45 m before."""
        self.add(alert_tag, stop - 130)
        if walkers:
            self.add("manwalkL4", stop - 70)
        self.add("signal", stop - 45, (ROAD_WIDTH, 3.0, 3.0))
        self.add("rulechek5" if walkers and self.is_test else "rulechek3", stop + 1)
        post, yaw = self.centre(stop + 2, ROAD_WIDTH / 2 + 1.0)
        self.section["signal"] = pose(post, yaw, 2.5)
        go, _ = self.at(stop + 4)
        self.section["go_sign"] = pose(go, yaw, 0.0)
        if walkers:
            peds = []
            for k, shift in enumerate((5.0, 6.5)):
                a, _ = self.centre(stop + shift, ROAD_WIDTH / 2 + 2.0 + k)
                b, _ = self.centre(stop + shift, -(ROAD_WIDTH / 2 + 2.0))
                peds.append({"path": [[r2(a[0]), r2(a[1])], [r2(b[0]), r2(b[1])]],
                             "speed": 2.0})
            self.section["pedestrians"] = peds

    is_test = False

    def to_json(self, index):
        finish_d = self.total - 14.0
        fp, fyaw = self.at(finish_d)
        pp, pyaw = self.at(self.total - 6.0)
        self.section["finish_point"] = pose(pp, pyaw, 0.6)
        if self.is_test:
            self.section["finish_tag"] = "FinisL5"
        ordered = sorted((v for v in self.volumes if v[0] is not None), key=lambda v: v[0])
        fails = [v for v in self.volumes if v[0] is None]
        self.section["volumes"] = [v for _, v in ordered] + [v for _, v in fails]
        self.section["side_roads"] = self.side_roads

        traffic = []
        count = 1 + index // 2
        for k in range(count):
            start_d = 30.0 + (self.total - 90.0) * k / count
            stretch = min(110.0, self.total - start_d - 20.0)
            path = []
            for s in range(0, 7):
                p, _ = self.centre(start_d + stretch * s / 6, -(LANE + 0.5))
                path.append(p)
            path = path + list(reversed(path))[1:-1]
            traffic.append({"path": [[r2(x), r2(z)] for x, z in path],
                            "speed": 6.0 + (k % 3), "loop": True})

        start = self.lane[0]
        return {
            "name": self.name,
            "start": pose(start, 0.0, 0.6),
            "finish": {"pos": [r2(fp[0]), 1.5, r2(fp[1])], "yaw": r2(fyaw),
                       "size": [ROAD_WIDTH, 3.0, 4.0]},
            "road": [[r2(x), r2(z)] for x, z in self.road],
            "route": [[r2(x), r2(z)] for x, z in self.lane],
            "traffic": traffic,
            "timer": False,
            "section": self.section,
        }


def levels():
    out = []

    l = Level("Level 1", "Turn right at the junction ahead. Switch on the RIGHT indicator "
              "(E key or right shoulder) before you turn.", [150, 'R', 150])
    l.turn_check(0)
    l.gate(l.turns[0][0] + 70)
    out.append(l)

    l = Level("Level 2", "Turn left at the junction ahead. Switch on the LEFT indicator "
              "(Q key or left shoulder) before you turn.", [150, 'L', 150])
    l.turn_check(0)
    out.append(l)

    l = Level("Level 3", "A traffic signal is ahead. Stop at the line while it shows red and "
              "drive on when it turns green. Then indicate right for the turn.",
              [260, 'R', 140])
    l.signal(160)
    l.turn_check(0)
    out.append(l)

    l = Level("Level 4", "Pedestrians cross at the signal. Wait at the red light until it "
              "turns green, then indicate left for the turn.", [280, 'L', 140])
    l.signal(170, alert_tag="trig_alretL4", walkers=True)
    l.turn_check(0)
    out.append(l)

    l = Level("Level 5", "The test: indicate right and left at the junctions, wait at the red "
              "light while the pedestrians cross. Every rule counts.",
              [140, 'R', 130, 'L', 280])
    l.is_test = True
    l.add("triger_L5", 30)
    l.turn_check(0, alert=False)
    l.turn_check(1, alert=False)
    stop = l.turns[1][0] + 190
    l.signal(stop, alert_tag="trig_alretL4", walkers=True)
    l.add("rule_Chek_L5Final", stop + 40)
    out.append(l)

    l = Level("Level 6", "Right, then left. The road crosses a river: leaving the road on the "
              "bridge ends the level.", [140, 'R', 200, 'L', 140])
    l.turn_check(0)
    l.fail_zones(l.turns[0][0] + 60, l.turns[0][0] + 150)
    l.turn_check(1)
    out.append(l)

    l = Level("Level 7", "Left, then right, through the checkpoint gates. Indicate before "
              "each turn.", [140, 'L', 170, 'R', 160])
    l.turn_check(0)
    l.gate(l.turns[0][0] + 60)
    l.turn_check(1)
    l.gate(l.turns[1][0] + 70)
    out.append(l)

    l = Level("Level 8", "Two right turns by the river. Switch the indicator off after the "
              "first turn and on again before the second.", [140, 'R', 170, 'R', 150])
    l.turn_check(0)
    l.fail_zones(30, 110)
    l.turn_check(1)
    out.append(l)

    l = Level("Level 9", "Left, left, then right. Indicate before every turn.",
              [140, 'L', 160, 'L', 160, 'R', 140])
    for k in range(3):
        l.turn_check(k)
    out.append(l)

    l = Level("Level 10", "Right, left, right, left, with gates and the river. Indicate "
              "before every turn.", [140, 'R', 160, 'L', 160, 'R', 160, 'L', 140])
    for k in range(4):
        l.turn_check(k)
    l.gate(l.turns[1][0] + 60)
    l.gate(l.turns[3][0] + 60)
    l.fail_zones(l.turns[2][0] + 40, l.turns[2][0] + 120)
    out.append(l)
    return out


def main():
    data = [lvl.to_json(i) for i, lvl in enumerate(levels())]
    for lvl in data:
        for x, z in lvl["road"]:
            assert -200 < x < 1200 and -200 < z < 1200, (lvl["name"], x, z)
    write_levels("mode3.json", "Mode 3", ROAD_WIDTH, data)


if __name__ == "__main__":
    main()
