#!/usr/bin/env python3
"""Writes content/levels/gameplay2.json: the ten pick-up and drop-off levels of the
"SampleScene terrain" scene.

The data file is what the game reads and what a designer edits; this script is
only how the first version was laid out. Every level is a road winding through
a valley between hills: a lead-in straight, then one straight per event (a stop
or a cut-scene trigger) joined by bends, and a short run-out after the last stop.
Each event sits 60 % of the way along its straight, so the bends stay clear of it.

A stop carries its tag (the trigger handler's table says what kind of stop the
tag is), the pose the bus is held in (its volume sits there too), the place
beside the road where the passengers wait or go (a shelter, a cottage, the
school...) and the two passengers' points there. The scene builder works the
passengers' paths out from the bus's door at the hold pose to those points, and
puts the two stop markers at both ends of the bay. A cut-scene carries its tag,
its volume, what the camera watches and the camera's flight. Fail zones line the
whole road on both sides and across its ends (level_geometry.boundary_zones), the
same off-road rule as the school-bus levels'.
"""
import math
import re

from level_geometry import (BOUNDARY_DEPTH, BOUNDARY_GAP, boundary_zones, pose, r2, volume,
                            write_levels)

ROAD_WIDTH = 10.0
LANE = 2.2           # the bus keeps right of the centre line
RADIUS = 34.0        # of every bend
ZONES_OUT = ROAD_WIDTH / 2 + BOUNDARY_GAP + BOUNDARY_DEPTH  # hills and trees stand beyond the zones
PLACE_OUT = 10.0     # from the centre line to the place beside the stop
START = (0.0, -320.0)
RUN_OUT = 30.0

# Per level: its name, the straights' length, the bend before each event's
# straight (deg, + right), the events in route order ("s:tag" a stop with its place's look,
# "c:tag" a cut-scene with its subject) and its hills' seed.
LEVELS = [
    ("Level 1: First passengers", 110, [30], ["s:1level:shelter"], 11),
    ("Level 2: Home from the market", 100, [-35], ["s:2level:cottage"], 12),
    ("Level 3: Deer valley", 110, [35, -45, 30],
     ["s:3levelp:shelter", "c:animation:deer", "s:3leveld:school"], 13),
    ("Level 4: Balloon morning", 105, [-30, 40, -25],
     ["s:4levelp:shelter", "c:animation1:balloon", "s:4leveld:farmhouse"], 14),
    ("Level 5: Tractor lane", 115, [40, -35, 20],
     ["s:5levelp:shelter", "c:animation2:tractor", "s:5leveld:market"], 15),
    ("Level 6: Sheep pass", 110, [-40, 30, -20],
     ["s:6levelp:shelter", "c:animation3:sheep", "s:6leveld:chapel"], 16),
    ("Level 7: Eagle ridge", 120, [30, -40, 35],
     ["s:7levelp:shelter", "c:animation4:eagle", "s:7leveld:cottage"], 17),
    ("Level 8: Birds over the lake", 115, [-35, 45, -30],
     ["s:8levelp:shelter", "c:animation5:birds", "s:8leveld:school"], 18),
    ("Level 9: Two villages", 110, [30, -40, 35, -25],
     ["s:9levelp:shelter", "s:9levelp1:shelter", "s:9leveld:market", "s:9leveld1:farmhouse"], 19),
    ("Level 10: The long valley", 115, [-30, 40, -35, 25],
     ["s:10levelp:shelter", "s:10levelp1:shelter", "s:10leveld:chapel", "s:10leveld1:school"], 20),
]

# What each cut-scene lets the player watch, on the road ahead of the held bus.
SUBJECT_AHEAD = {"deer": 28.0, "balloon": 60.0, "tractor": 30.0, "sheep": 28.0, "eagle": 45.0,
                 "birds": 40.0}


def heading_vec(yaw):
    r = math.radians(yaw)
    return (math.sin(r), math.cos(r))


def right_of(p, yaw, d):
    r = math.radians(yaw)
    return (p[0] + math.cos(r) * d, p[1] - math.sin(r) * d)


def ahead(p, yaw, d):
    f = heading_vec(yaw)
    return (p[0] + f[0] * d, p[1] + f[1] * d)


def bend(p, yaw, turn):
    """The points of a bend of `turn` degrees from `p` heading `yaw`, and its end."""
    side = 1.0 if turn > 0 else -1.0
    centre = right_of(p, yaw, side * RADIUS)
    steps = max(3, int(abs(turn) / 8))
    pts = []
    # The angle of p seen from the centre, in the x-z plane.
    a0 = math.atan2(p[1] - centre[1], p[0] - centre[0])
    for k in range(1, steps + 1):
        a = a0 - math.radians(turn) * k / steps
        pts.append((centre[0] + RADIUS * math.cos(a), centre[1] + RADIUS * math.sin(a)))
    return pts, yaw + turn


class Rand:
    """A small deterministic generator, so the file comes out the same every time."""

    def __init__(self, seed):
        self.s = seed * 2654435761 % 2**32 or 1

    def next(self):
        self.s = (1103515245 * self.s + 12345) % 2**31
        return self.s / 2**31

    def between(self, a, b):
        return a + (b - a) * self.next()


def seg_distance(p, a, b):
    ax, az = a
    bx, bz = b
    dx, dz = bx - ax, bz - az
    L2 = dx * dx + dz * dz
    t = 0.0 if L2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - az) * dz) / L2))
    cx, cz = ax + t * dx, az + t * dz
    return math.hypot(p[0] - cx, p[1] - cz)


def line_distance(p, line):
    return min(seg_distance(p, a, b) for a, b in zip(line, line[1:]))


def make_level(index):
    name, length, turns, events, seed = LEVELS[index]
    p = START
    yaw = 0.0
    line = [p]
    straights = []  # (start, yaw, length)
    # Lead-in.
    lead = 70.0
    straights.append((p, yaw, lead))
    p = ahead(p, yaw, lead)
    line.append(p)
    placed = []  # (event, point on the centre line, yaw)
    for k, ev in enumerate(events):
        pts, yaw = bend(p, yaw, turns[k])
        line += pts
        p = pts[-1]
        s_len = length if k < len(events) - 1 else length * 0.6 + RUN_OUT
        at = length * 0.6
        straights.append((p, yaw, s_len))
        placed.append((ev, ahead(p, yaw, at), yaw, len(straights) - 1))
        p = ahead(p, yaw, s_len)
        line.append(p)

    route = [right_of(line[0], 0.0, LANE)]
    for a, b in zip(line, line[1:]):
        h = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        route.append(right_of(b, h, LANE))

    stops, cutscenes, places = [], [], []
    for ev, c, h, _ in placed:
        kind, tag, look = ev.split(":")
        hold = right_of(c, h, LANE)
        if kind == "s":
            place = right_of(c, h, PLACE_OUT)
            places.append(place)
            # The passengers wait (or go) a little either side of the place's front.
            people = [right_of(ahead(place, h, d), h, 0.6) for d in (-1.4, 1.4)]
            stops.append({
                "tag": tag,
                "hold": pose(hold, h, 0.6),
                "volume": volume(hold, h, [ROAD_WIDTH, 3.0, 4.0]),
                "place": pose(place, h),
                "look": look,
                "passengers": [[r2(x), r2(z)] for x, z in people],
            })
        else:
            subject = ahead(c, h, SUBJECT_AHEAD[look])
            back = ahead(hold, h, -14.0)
            side = right_of(back, h, -9.0)
            cutscenes.append({
                "tag": tag,
                "volume": volume(hold, h, [ROAD_WIDTH, 3.0, 3.0]),
                "subject": look,
                "subject_at": pose(subject, h),
                "shot": {
                    "from": [r2(side[0]), 9.0, r2(side[1])],
                    "to": [r2(right_of(hold, h, -6.0)[0]), 4.0, r2(right_of(hold, h, -6.0)[1])],
                    "look_at": [r2(subject[0]), 3.0 if look not in ("balloon", "eagle") else 12.0,
                                r2(subject[1])],
                },
            })

    zones = boundary_zones(line, ROAD_WIDTH)

    # Hills: near ones along the valley's sides, far ones as its walls.
    rnd = Rand(seed)
    hills = []
    for start, h, s_len in straights:
        d = 10.0
        while d < s_len:
            for sign in (1, -1):
                for ring, (lat0, lat1, r0, r1, h0, h1) in enumerate(
                        [(42, 60, 16, 26, 8, 18), (110, 160, 45, 70, 25, 45)]):
                    if ring == 1 and int(d) % 2:
                        continue
                    lat = rnd.between(lat0, lat1)
                    r = rnd.between(r0, r1)
                    ht = rnd.between(h0, h1)
                    c = right_of(ahead(start, h, d), h, sign * lat)
                    if line_distance(c, line) < r + ZONES_OUT + 1.0:
                        continue
                    if any(math.hypot(c[0] - q[0], c[1] - q[1]) < r + 10.0 for q in places):
                        continue
                    hills.append([r2(c[0]), r2(c[1]), r2(r), r2(ht)])
            d += 45.0
    # Trees along the road, off the stops' places.
    trees = []
    for start, h, s_len in straights:
        d = 12.0
        while d < s_len - 6:
            for sign in (1, -1):
                lat = ZONES_OUT + 1.0 + rnd.between(0, 8)
                c = right_of(ahead(start, h, d + rnd.between(-4, 4)), h, sign * lat)
                if line_distance(c, line) < ZONES_OUT + 1.0:
                    continue
                if any(math.hypot(c[0] - q[0], c[1] - q[1]) < 12.0 for q in places):
                    continue
                trees.append([r2(c[0]), r2(c[1])])
            d += 22.0

    level = {
        "name": name,
        "start": pose(route[0], 0.0, 0.6),
        "road": [[r2(x), r2(z)] for x, z in line],
        "route": [[r2(x), r2(z)] for x, z in route],
        "traffic": [],
        "timer": False,
        "section": {
            "stops": stops,
            "cutscenes": cutscenes,
            "fail_zones": zones,
            "hills": hills,
            "trees": trees,
        },
    }
    if index == 0:
        # The introduction flies from high over the start along the valley to the stop.
        s = stops[0]["hold"]["pos"]
        level["section"]["intro"] = {
            "from": [-80.0, 90.0, START[1] - 70.0],
            "to": [r2(s[0] - 30.0), 14.0, r2(s[2] - 40.0)],
            "look_at": [r2(s[0]), 1.0, r2(s[2])],
        }
    if any(st["tag"] == "9levelp1" for st in stops):
        # The arrows at the second pick-up: [1] points the way to it, [0] on from it
        # to the drop-off.
        st = next(st for st in stops if st["tag"] == "9levelp1")
        hp = (st["hold"]["pos"][0], st["hold"]["pos"][2])
        hy = st["hold"]["yaw"]
        before = right_of(ahead(hp, hy, -30.0), hy, -LANE)
        after = right_of(ahead(hp, hy, 18.0), hy, -LANE)
        level["section"]["arrows"] = [pose(after, hy), pose(before, hy)]
    return level


def compact(text):
    """Short lists of numbers on one line, so the file stays readable."""
    return re.sub(r"\[\s+([-0-9.,\s]+?)\s+\]",
                  lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text)


def main():
    write_levels("gameplay2.json", "Gameplay2", ROAD_WIDTH,
                 [make_level(i) for i in range(len(LEVELS))], compact=compact)


if __name__ == "__main__":
    main()
