#!/usr/bin/env python3
"""Writes content/levels/gameplay.json: the five levels of the "MOde_Raxo" scene.

The data file is what the game reads and what a designer edits; this script is
only how the first version was laid out. Each level has its own patch of ground
(250 m apart along x) and is an S-shaped drive: a first straight, a right-hand
bend, a short straight, a left-hand bend and a last straight to the finish. One
stop sits on a straight: a passenger stop ("mid", "mid3", "mid4"), the lion
crossing ("lion") or the children's crossing ("mid5"). Fail zones line the whole
road on both sides and across its ends (level_geometry.boundary_zones): leaving
the road by more than the verge ends the level wherever it happens.
"""
import math

from level_geometry import ahead, boundary_zones, heading, offset, pose, volume, write_levels

ROAD_WIDTH = 10.0
LANE = 2.2        # the bus keeps right of the centre line
RADIUS = 30.0     # of both bends
SPACING = 250.0   # between the levels' patches of ground


# name, first / middle / last straight, the stop (tag, straight, metres along it),
# checkpoints (straight, metres), traffic cars, destination at the finish
LEVELS = [
    ("Level 1: School run", (150, 50, 140), ("mid", 0, 90), [(0, 40), (2, 50)], 2, "school"),
    ("Level 2: Safari road", (120, 60, 170), ("lion", 2, 70), [(0, 60), (2, 130)], 1, "camp"),
    ("Level 3: Village pick-up", (110, 40, 160), ("mid3", 0, 70), [(2, 40), (2, 100)], 2,
     "village"),
    ("Level 4: Farm road", (100, 50, 150), ("mid4", 2, 60), [(0, 50), (2, 110)], 0, "farm"),
    ("Level 5: Children crossing", (130, 50, 130), ("mid5", 0, 80), [(0, 40), (2, 70)], 1,
     "park"),
]


def arc(cx, cz, a0, a1, steps=8):
    return [(cx + RADIUS * math.cos(a0 + (a1 - a0) * k / steps),
             cz + RADIUS * math.sin(a0 + (a1 - a0) * k / steps)) for k in range(1, steps + 1)]


def centre_line(x0, lengths):
    """The road's centre line and its three straights as (start, yaw, length)."""
    a, b, c = lengths
    line = [(x0, 0.0), (x0, a)]
    straights = [((x0, 0.0), 0.0, a)]
    line += arc(x0 + RADIUS, a, math.pi, math.pi / 2)  # right-hand bend, to +x
    p = line[-1]
    straights.append((p, 90.0, b))
    line.append((p[0] + b, p[1]))
    p = line[-1]
    line += arc(p[0], p[1] + RADIUS, -math.pi / 2, 0.0)  # left-hand bend, back to +z
    p = line[-1]
    straights.append((p, 0.0, c))
    line.append((p[0], p[1] + c))
    return line, straights


def along(straight, metres):
    start, yaw, _ = straight
    return ahead(start, yaw, metres), yaw


def make_level(i):
    name, lengths, stop, checkpoints, cars, destination = LEVELS[i]
    x0 = SPACING * i
    line, straights = centre_line(x0, lengths)
    route = [offset(line[0], 0.0, LANE)]
    for a, b in zip(line, line[1:]):
        route.append(offset(b, heading(a, b), LANE))
    # The autopilot drives on a little past the finish, into its volume.
    last = straights[2]
    route.append(offset(ahead(line[-1], 0.0, 10.0), 0.0, LANE))

    tag, on, at = stop
    stop_p, stop_yaw = along(straights[on], at)
    hold_p = offset(stop_p, stop_yaw, LANE)
    if tag in ("lion", "mid5"):
        # The scene plays on the road ahead of the held bus.
        group = ahead(stop_p, stop_yaw, 16.0)
    else:
        group = offset(stop_p, stop_yaw, ROAD_WIDTH / 2 + 3.0)

    finish_p, finish_yaw = along(last, last[2] - 12.0)
    start_p = offset(line[0], 0.0, LANE)
    level = {
        "name": name,
        "start": pose(start_p, 0.0, 0.6),
        "stop_group": pose(group, stop_yaw),
        "stop_hold": pose(hold_p, stop_yaw, 0.6),
        "stop": volume(hold_p, stop_yaw, [ROAD_WIDTH, 3.0, 4.0]),
        "checkpoints": [volume(offset(along(straights[s], m)[0], straights[s][1], LANE),
                               straights[s][1], [ROAD_WIDTH, 3.0, 2.0])
                        for s, m in checkpoints],
        "finish": volume(offset(finish_p, finish_yaw, LANE), finish_yaw, [ROAD_WIDTH, 3.0, 4.0]),
        "road": [[round(x, 2), round(z, 2)] for x, z in line],
        "route": [[round(x, 2), round(z, 2)] for x, z in route],
        "traffic": [],
        "timer": False,
    }
    total_c = last[2]
    for k in range(cars):
        # Oncoming, on the last straight, there and back.
        d0 = 15.0 + 50.0 * k
        pts = [offset(along(last, d0 + (total_c - 30.0 - d0) * s / 5)[0], 0.0, -LANE - 0.5)
               for s in range(6)]
        pts = list(reversed(pts)) + pts[1:-1]
        level["traffic"].append({"path": [[round(x, 2), round(z, 2)] for x, z in pts],
                                 "speed": 6.0 + k, "loop": True})

    section = {
        "stop_tag": tag,
        "destination": destination,
        "fail_zones": boundary_zones(line, ROAD_WIDTH),
        # A flight from high behind the start, over the level, to the stop.
        "intro": {
            "from": [round(x0 - 60.0, 2), 70.0, -60.0],
            "to": [round(hold_p[0] - 25.0, 2), 18.0, round(hold_p[1] - 35.0, 2)],
            "look_at": [round(hold_p[0], 2), 1.0, round(hold_p[1], 2)],
        },
    }
    if i == 0:
        # Level 0's bus waits at the depot beside the road and appears on the road
        # once its introduction ends.
        level["start"] = pose((x0 - 18.0, -25.0), 0.0, 0.6)
        section["appears_at"] = pose(start_p, 0.0, 0.6)
    level["section"] = section
    return level


def main():
    write_levels("gameplay.json", "Gameplay", ROAD_WIDTH, [make_level(i) for i in range(len(LEVELS))])


if __name__ == "__main__":
    main()
