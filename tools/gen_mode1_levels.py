#!/usr/bin/env python3
"""Writes content/levels/mode1.json: the ten Mode 1 levels.

The data file is what the game reads and what a designer edits; this script is
only how the first version was laid out: each level is a drive from the start to
a passenger stop, on round a bend to one or two toll plazas, and to the finish,
with more road and more traffic from level 0 to level 9.
"""
import math

from level_geometry import arc, heading, length, offset, point_along, pose, volume, write_levels

ROAD_WIDTH = 12.0
LANE = 2.5  # the bus keeps right of the centre line


def make_level(i):
    first = 70.0 + 10.0 * i          # start to the stop
    second = 60.0 + 25.0 * i         # stop to the bend
    third = 120.0 + 35.0 * i         # bend to the finish (plazas on it)
    radius = 35.0
    route = [(0.0, 0.0), (0.0, first), (0.0, first + second)]
    route += arc(radius, first + second, radius, math.pi, math.pi / 2, 8)  # right-hand bend
    end_of_bend = route[-1]
    route.append((end_of_bend[0] + third, end_of_bend[1]))
    if i >= 5:  # a second, left-hand bend and a last straight
        last = route[-1]
        route += arc(last[0], last[1] + radius, radius, -math.pi / 2, 0, 8)
        corner = route[-1]
        route.append((corner[0], corner[1] + 80.0 + 20.0 * (i - 5)))
    total = length(route)

    stop_at = first
    stop_p, stop_yaw = point_along(route, stop_at)
    hold_p = offset(stop_p, stop_yaw, LANE)
    shelter_p = offset(stop_p, stop_yaw, ROAD_WIDTH / 2 + 3)

    bend_end = first + second + math.pi * radius / 2
    plaza_at = [bend_end + third * 0.55]
    if i >= 5:
        plaza_at.append(total - 45.0)
    plazas, aheads = [], []
    for d in plaza_at:
        p, yaw = point_along(route, d)
        plazas.append(volume(offset(p, yaw, LANE), yaw, [ROAD_WIDTH, 3.0, 2.0]))
        a, ayaw = point_along(route, d - 45.0)
        aheads.append(volume(offset(a, ayaw, LANE), ayaw, [ROAD_WIDTH, 3.0, 2.0]))

    finish_p, finish_yaw = point_along(route, total - 8.0)
    checkpoints = []
    for k in range(1 + i // 3):
        d = stop_at + 30.0 + (total - stop_at - 60.0) * (k + 1) / (2 + i // 3)
        p, yaw = point_along(route, d)
        checkpoints.append(volume(offset(p, yaw, LANE), yaw, [ROAD_WIDTH, 3.0, 2.0]))

    traffic = []
    for k in range(1 + i):
        # Oncoming lane, a stretch of the route there and back.
        start_d = 20.0 + (total - 60.0) * k / (1 + i)
        stretch = min(120.0, total - start_d - 10.0)
        path = []
        for s in range(0, 7):
            p, yaw = point_along(route, start_d + stretch * s / 6)
            path.append(offset(p, yaw, -LANE - 0.5))
        path = path + list(reversed(path))[1:-1]
        traffic.append({"path": [[round(x, 2), round(z, 2)] for x, z in path],
                        "speed": 7.0 + (k % 3), "loop": True})

    drive = [offset(p, heading(a, b), LANE) for a, b, p in zip(route, route[1:], route[1:])]
    drive = [offset(route[0], 0.0, LANE)] + drive
    return {
        "name": f"Level {i + 1}",
        "start": pose(offset(route[0], 0.0, LANE), 0.0, 0.6),
        "stop_group": pose(shelter_p, stop_yaw),
        "stop_hold": pose(hold_p, stop_yaw, 0.6),
        "stop": volume(hold_p, stop_yaw, [ROAD_WIDTH, 3.0, 4.0]),
        "toll_ahead": aheads,
        "toll_plazas": plazas,
        "checkpoints": checkpoints,
        "finish": volume(offset(finish_p, finish_yaw, LANE), finish_yaw, [ROAD_WIDTH, 3.0, 4.0]),
        "road": [[round(x, 2), round(z, 2)] for x, z in route],
        "route": [[round(x, 2), round(z, 2)] for x, z in drive],
        "traffic": traffic,
        "timer": True,
    }


def main():
    write_levels("mode1.json", "Mode 1", ROAD_WIDTH, [make_level(i) for i in range(10)])


if __name__ == "__main__":
    main()
