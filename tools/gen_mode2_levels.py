#!/usr/bin/env python3
"""Writes content/levels/mode2.json: the ten Mode 2 levels.

The data file is what the game reads and what a designer edits; this script is
only how the first version was laid out. Each level is a drive north to a
passenger stop, a right-hand bend onto a long straight east, a left-hand bend
and a last straight north to the finish, with checkpoints on the way; road and
traffic grow from level 0 to level 9. The first three levels carry the camera
flight of their introduction (9 s, 13 s and 40 s) and the line shown under it.
"""
import math

from level_geometry import arc, heading, length, offset, point_along, pose, r2, volume, write_levels

ROAD_WIDTH = 12.0
LANE = 2.5  # the bus keeps right of the centre line
RADIUS = 40.0
# The level camera's place behind the bus (its locationOffset and the pitch of
# its rotationOffset): an introduction ends on it, so the hand-over is seamless.
CHASE_OFFSET = (0.0, 5.5, -13.0)
CHASE_PITCH = 12.0
INTRO_SECONDS = [9.0, 13.0, 40.0]
CAPTIONS = [
    "A new route: pick up the passengers waiting at the stop",
    "Longer road, more traffic: the passengers are waiting",
    "A long day ahead: the whole route, stop by stop",
]


def key(t, pos, look_at):
    return {"t": t, "pos": [r2(c) for c in pos], "look_at": [r2(c) for c in look_at]}


def chase_key(t, start):
    """The level camera's pose behind a bus standing at `start`, facing +z."""
    cam = (start[0] + CHASE_OFFSET[0], 0.6 + CHASE_OFFSET[1], start[1] + CHASE_OFFSET[2])
    pitch = math.radians(CHASE_PITCH)
    look = (cam[0], cam[1] - 20 * math.sin(pitch), cam[2] + 20 * math.cos(pitch))
    return key(t, cam, look)


def at(route, d, height):
    p, _ = point_along(route, d)
    return (p[0], height, p[1])


def intro(i, route, stop_at, total, start):
    seconds = INTRO_SECONDS[i]
    stop = at(route, stop_at, 1.0)
    finish = at(route, total - 10.0, 1.0)
    if i == 0:
        # From high over the start, along the road to the stop, down behind the bus.
        keys = [key(0.0, (-35, 45, -45), (start[0], 0, start[1] + 40)),
                key(3.5, (-22, 20, stop_at * 0.5), stop),
                key(6.5, (-14, 9, stop_at - 20), stop),
                chase_key(seconds, start)]
    elif i == 1:
        # The finish first, then back along the route to the stop and the bus.
        keys = [key(0.0, (finish[0] + 30, 35, finish[2] + 30), finish),
                key(4.0, at(route, total * 0.6, 30), at(route, total * 0.45, 0)),
                key(8.0, at(route, stop_at + 40, 18), stop),
                key(10.5, (start[0] - 12, 10, stop_at * 0.4), stop),
                chase_key(seconds, start)]
    else:
        # The whole route: the bus, the waiting passengers (at 10 s the line about
        # them shows), the bends, the finish, and back to the bus.
        keys = [key(0.0, (start[0] - 8, 4, start[1] - 10), (start[0], 1.5, start[1] + 6)),
                key(5.0, (start[0] - 20, 16, stop_at * 0.3), stop),
                key(10.0, (stop[0] + 14, 6, stop[2] - 12), stop),
                key(16.0, at(route, stop_at + 60, 25), at(route, stop_at + 110, 0)),
                key(22.0, at(route, total * 0.5, 40), at(route, total * 0.65, 0)),
                key(28.0, at(route, total * 0.8, 30), finish),
                key(33.0, (finish[0] + 20, 14, finish[2] - 10), finish),
                key(37.0, (start[0] - 30, 40, start[1] - 30), (start[0], 0, start[1] + 20)),
                chase_key(seconds, start)]
    return {"caption": CAPTIONS[i], "camera": keys}


def make_level(i):
    first = 90.0 + 10.0 * i       # straight north (the stop on it)
    east = 80.0 + 30.0 * i        # straight east between the bends
    last = 60.0 + 25.0 * i        # last straight north to the finish
    route = [(0.0, 0.0), (0.0, first)]
    route += arc(RADIUS, first, RADIUS, math.pi, math.pi / 2, 8)          # right-hand bend
    corner = route[-1]
    route.append((corner[0] + east, corner[1]))
    corner = route[-1]
    route += arc(corner[0], corner[1] + RADIUS, RADIUS, -math.pi / 2, 0, 8)  # left-hand bend
    corner = route[-1]
    route.append((corner[0], corner[1] + last))
    total = length(route)

    stop_at = 60.0 + 8.0 * i
    stop_p, stop_yaw = point_along(route, stop_at)
    hold_p = offset(stop_p, stop_yaw, LANE)
    shelter_p = offset(stop_p, stop_yaw, ROAD_WIDTH / 2 + 3)

    checkpoints = []
    count = 1 + i // 2
    for k in range(count):
        d = stop_at + 40.0 + (total - stop_at - 80.0) * (k + 1) / (count + 1)
        p, yaw = point_along(route, d)
        checkpoints.append(volume(offset(p, yaw, LANE), yaw, [ROAD_WIDTH, 3.0, 2.0]))

    finish_p, finish_yaw = point_along(route, total - 12.0)
    hold_f, hold_yaw = point_along(route, total - 7.0)

    traffic = []
    for k in range(1 + i):
        start_d = 20.0 + (total - 60.0) * k / (1 + i)
        stretch = min(140.0, total - start_d - 10.0)
        path = []
        for s in range(0, 7):
            p, yaw = point_along(route, start_d + stretch * s / 6)
            path.append(offset(p, yaw, -LANE - 0.5))
        path = path + list(reversed(path))[1:-1]
        traffic.append({"path": [[r2(x), r2(z)] for x, z in path],
                        "speed": 6.0 + (k % 4), "loop": True})

    drive = [offset(p, heading(a, b), LANE) for a, b, p in zip(route, route[1:], route[1:])]
    drive = [offset(route[0], 0.0, LANE)] + drive
    start = offset(route[0], 0.0, LANE)
    section = {"finish_hold": pose(offset(hold_f, hold_yaw, LANE), hold_yaw, 0.6)}
    if i < len(INTRO_SECONDS):
        section["intro"] = intro(i, route, stop_at, total, start)
    return {
        "name": f"Level {i + 1}",
        "start": pose(start, 0.0, 0.6),
        "stop_group": pose(shelter_p, stop_yaw),
        "stop_hold": pose(hold_p, stop_yaw, 0.6),
        "stop": volume(hold_p, stop_yaw, [ROAD_WIDTH, 3.0, 4.0]),
        "checkpoints": checkpoints,
        "finish": volume(offset(finish_p, finish_yaw, LANE), finish_yaw, [ROAD_WIDTH, 3.0, 4.0]),
        "road": [[r2(x), r2(z)] for x, z in route],
        "route": [[r2(x), r2(z)] for x, z in drive],
        "traffic": traffic,
        "timer": False,
        "section": section,
    }


def main():
    write_levels("mode2.json", "Mode 2", ROAD_WIDTH, [make_level(i) for i in range(10)])


if __name__ == "__main__":
    main()
