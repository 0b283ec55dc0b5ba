"""What the level generators share: plane geometry on (x, z) points with yaw in
degrees (0 facing +z, right of the heading at -90), the level files' pose and
volume objects, and writing a mode's file into content/levels/ (or, given
`--out DIR` on the command line, into DIR: tools/check_levels.py compares
what the generators write there with the committed files)."""
import json
import math
import os
import sys


def r2(v):
    return round(v, 2)


def heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def arc(cx, cz, radius, a0, a1, steps):
    """The points of a circle's arc from angle a0 to a1 (radians), a0 excluded."""
    return [(cx + radius * math.cos(a0 + (a1 - a0) * k / steps),
             cz + radius * math.sin(a0 + (a1 - a0) * k / steps)) for k in range(1, steps + 1)]


def offset(p, yaw, right):
    """`right` metres to the right of `p` for a heading of `yaw`."""
    r = math.radians(yaw)
    return (p[0] + math.cos(r) * right, p[1] - math.sin(r) * right)


def ahead(p, yaw, metres):
    r = math.radians(yaw)
    return (p[0] + math.sin(r) * metres, p[1] + math.cos(r) * metres)


def length(line):
    return sum(math.dist(a, b) for a, b in zip(line, line[1:]))


def point_along(line, distance):
    """Position and heading at `distance` metres along the polyline."""
    walked = 0.0
    for a, b in zip(line, line[1:]):
        seg = math.dist(a, b)
        if seg > 0 and walked + seg >= distance:
            t = (distance - walked) / seg
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), heading(a, b)
        walked += seg
    return line[-1], heading(line[-2], line[-1])


# The off-road rule of the countryside levels: the boundary runs BOUNDARY_OUT metres
# from the road's centre line (its edge, the 4 m verge and 2 m more), on both
# sides of the whole road, bends included, and across both its ends. Past it the
# fail zones begin, BOUNDARY_DEPTH deep.
BOUNDARY_GAP = 6.0
BOUNDARY_DEPTH = 8.0


def _turn(a, b, c):
    """Positive where the road turns left at b, negative where it turns right."""
    return (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])


def boundary_zones(line, road_width):
    """Fail zones lining the road `line` (its centre line) on both sides and across
    both ends, their near sides BOUNDARY_GAP past the road's edge everywhere.

    A zone is one segment's side. On the outside of a bend the zones reach a metre
    past the joint, so they meet; on its inside they stop where the next one's
    near side crosses theirs, so none comes nearer the road there. At the road's
    ends they reach on to the zone across it."""
    out_near = road_width / 2 + BOUNDARY_GAP
    cap = out_near + BOUNDARY_DEPTH
    zones = []
    n = len(line)
    for i in range(n - 1):
        a, b = line[i], line[i + 1]
        seg = math.dist(a, b)
        if seg <= 0:
            continue
        h = heading(a, b)
        joints = (line[i - 1] if i > 0 else None, a, b), (a, b, line[i + 2] if i + 2 < n else None)
        for side in (1, -1):
            reach = []
            for p, q, r in joints:
                if p is None or r is None:
                    reach.append(cap)
                    continue
                turn = _turn(p, q, r)
                if abs(turn) < 1e-9:
                    reach.append(0.0)
                elif (turn > 0) == (side == 1):  # the outside of the bend
                    reach.append(1.0)
                else:
                    bend = abs(heading(p, q) - heading(q, r)) % 360.0
                    bend = math.radians(min(bend, 360.0 - bend))
                    reach.append(-out_near * math.tan(bend / 2))
            lo, hi = -reach[0], seg + reach[1]
            if hi - lo < 1.0:
                continue
            mid = ahead(a, h, (lo + hi) / 2)
            zones.append(volume(offset(mid, h, side * (out_near + BOUNDARY_DEPTH / 2)), h,
                                [BOUNDARY_DEPTH, 3.0, hi - lo]))
    for end, before in ((line[0], line[1]), (line[-1], line[-2])):
        away = heading(before, end)
        zones.append(volume(ahead(end, away, out_near + BOUNDARY_DEPTH / 2), away + 90.0,
                            [BOUNDARY_DEPTH, 3.0, 2 * cap]))
    return zones


def pose(p, yaw, y=0.0):
    return {"pos": [r2(p[0]), y, r2(p[1])], "yaw": r2(yaw)}


def volume(p, yaw, size, y=1.5, tag=None):
    v = {"pos": [r2(p[0]), y, r2(p[1])], "yaw": r2(yaw), "size": [r2(s) for s in size]}
    return {"tag": tag, **v} if tag else v


def levels_dir():
    """content/levels/, or the folder named by `--out DIR`."""
    args = sys.argv[1:]
    if not args:
        return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "levels")
    if len(args) == 2 and args[0] == "--out" and os.path.isdir(args[1]):
        return args[1]
    sys.exit("usage: %s [--out DIR]   (DIR an existing folder)" % os.path.basename(sys.argv[0]))


def write_levels(file_name, mode, road_width, levels, compact=None):
    """content/levels/<file_name>, as the game reads it; `compact` may reformat the text."""
    data = {"version": 1, "mode": mode, "road_width": road_width, "levels": levels}
    text = json.dumps(data, indent=1)
    if compact:
        text = compact(text)
    out = os.path.join(levels_dir(), file_name)
    with open(out, "w") as f:
        f.write(text)
        f.write("\n")
