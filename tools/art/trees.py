"""Planted trees and their shop icons, drawn from the per-type table in trees.json.

A tree is drawn on a 240 x 300 canvas standing on the point (120, 284). Skin 1 is a young tree;
each skin after it is taller, fuller and carries more flowers or fruit; skin 5 glows.
"""
import math
import random
import zlib

from svg import (Svg, circle, ellipse, path, polygon, group, poly_path, star_points, line, rect,
                 mix, num, rough_bounds)

WIDTH, HEIGHT = 240, 300
BASE_X, BASE_Y = 120.0, 284.0
SKIN_SCALE = [0.62, 0.72, 0.82, 0.91, 1.0]
ACCENTS_PER_SKIN = [2, 4, 7, 10, 14]
FALLS = {"fruit", "lemon", "coconut", "acorn"}


# ---------------------------------------------------------------- limbs and trunks

def limb_points(x0, y0, x1, y1, w0, w1, curve=0.0, flare=0.0, band=(0.0, 1.0), bulge=0.0, steps=12):
    """Outline of a tapered limb along a quadratic centre line, or of a lengthwise band of it."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    length = math.hypot(x1 - x0, y1 - y0) or 1.0
    nx, ny = -(y1 - y0) / length, (x1 - x0) / length
    cx, cy = mx + nx * curve, my + ny * curve
    left, right = [], []
    for i in range(steps + 1):
        t = i / steps
        px = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * cx + t * t * x1
        py = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * cy + t * t * y1
        dx = 2 * (1 - t) * (cx - x0) + 2 * t * (x1 - cx)
        dy = 2 * (1 - t) * (cy - y0) + 2 * t * (y1 - cy)
        d = math.hypot(dx, dy) or 1.0
        ox, oy = dy / d, -dx / d
        w = w0 + (w1 - w0) * t
        if flare and t < 0.15:
            w *= 1 + flare * (1 - t / 0.15) ** 2
        if bulge:
            w *= 1 + bulge * math.sin(math.pi * min(1.0, t * 1.25))
        a = -w / 2 + w * band[0]
        b = -w / 2 + w * band[1]
        left.append((px - ox * a, py - oy * a))
        right.append((px - ox * b, py - oy * b))
    return left + right[::-1]


def limb(x0, y0, x1, y1, w0, w1, colors, curve=0.0, flare=0.0, bulge=0.0):
    body, shade = colors
    return [path(poly_path(limb_points(x0, y0, x1, y1, w0, w1, curve, flare, bulge=bulge)), body),
            path(poly_path(limb_points(x0, y0, x1, y1, w0, w1, curve, flare, (0.62, 1.0), bulge)), shade)]


# ---------------------------------------------------------------- crown pieces

def puff(x, y, r, leaf):
    """One rounded leaf puff with a darker underside and a soft highlight."""
    shade, body, light = leaf
    return [circle(x, y + r * 0.12, r, shade),
            circle(x, y - r * 0.04, r * 0.9, body),
            circle(x - r * 0.3, y - r * 0.34, r * 0.42, light, opacity="0.85")]


def spiral(cx, cy, rx, ry, n, rng):
    points = []
    for i in range(n):
        rad = math.sqrt((i + 0.5) / n)
        ang = i * 2.39996 + rng.uniform(-0.2, 0.2)
        points.append((cx + rx * rad * math.cos(ang), cy + ry * rad * math.sin(ang)))
    return points


def puff_cluster(cx, cy, rx, ry, n, r, leaf, rng, flat=1.0):
    """A crown of n puffs over an ellipse, back ones first; returns elements and accent anchors."""
    shade, body, _ = leaf
    out = [ellipse(cx, cy + r * 0.1, rx * 0.95, ry * 0.92, shade)]
    pts = spiral(cx, cy, rx * 0.78, ry * 0.72, n, rng)
    # Rim puffs keep the outline round however few inner puffs there are.
    rim = max(6, n // 2 + 4)
    for i in range(rim):
        a = 2 * math.pi * i / rim + rng.uniform(-0.15, 0.15)
        pts.append((cx + rx * 0.78 * math.cos(a), cy + ry * 0.74 * math.sin(a)))
    pts.sort(key=lambda p: p[1])
    anchors = []
    for x, y in pts:
        rr = r * rng.uniform(0.86, 1.1)
        if flat != 1.0:
            out += [ellipse(x, y + rr * 0.1 * flat, rr, rr * flat, shade),
                    ellipse(x, y - rr * 0.04 * flat, rr * 0.92, rr * flat * 0.88, body),
                    ellipse(x - rr * 0.3, y - rr * 0.3 * flat, rr * 0.42, rr * 0.3 * flat, leaf[2], opacity="0.85")]
        else:
            out += puff(x, y, rr, leaf)
        anchors.append((x + rng.uniform(-4, 4), y + rng.uniform(-2, 6)))
    return out, anchors


# ---------------------------------------------------------------- crown families

def crown_round(t, s, rng, oval=False):
    h, w = t["height"], t["width"]
    r = (30 if oval else 36) * min(w, 1.1)
    # Rim puffs sit at 0.78 rx and grow to 1.1 r: keep them inside the canvas.
    rx = min((46 if oval else 80) * w + s * 1.5, (112 - 1.1 * r) / 0.78)
    ry = (88 if oval else 62) * h
    trunk_top = BASE_Y - (92 if oval else 84) * h
    cy = trunk_top - ry * 0.62
    out = trunk(t, trunk_top, s)
    crown, anchors = puff_cluster(BASE_X, cy, rx, ry, 4 + 2 * s, r, t["leaf"], rng)
    return out + crown, anchors, (BASE_X, cy)


def crown_tiered(t, s, rng, droop=False):
    h, w = t["height"], t["width"]
    shade, body, light = t["leaf"]
    tiers = 3 + (s + 1) // 2
    bottom = BASE_Y - 40
    # The top tier's tip lands on `top`, kept clear of the canvas edge.
    top = BASE_Y - min(262 * h, 270)
    span = (bottom - top) / (0.82 * (tiers - 1) / tiers + 0.36)
    out = limb(BASE_X, BASE_Y, BASE_X, top + 40, 18, 8, t["trunk"], flare=0.5)
    anchors = []
    for i in range(tiers):
        f0 = i / tiers
        base_y = bottom - span * f0 * 0.82
        apex_y = base_y - span * (0.42 if i < tiers - 1 else 0.36)
        half = 96 * w * (1 - f0 * 0.78)
        if droop:
            tri = [(BASE_X, apex_y), (BASE_X + half, base_y + 8), (BASE_X + half * 0.55, base_y - 4),
                   (BASE_X, base_y + 2), (BASE_X - half * 0.55, base_y - 4), (BASE_X - half, base_y + 8)]
        else:
            tri = [(BASE_X, apex_y)]
            teeth = 4
            for k in range(teeth + 1):
                x = BASE_X + half - 2 * half * k / teeth
                tri.append((x, base_y + (0 if k % 2 == 0 else -9)))
        shadow = [(x, y + 7) for x, y in tri]
        out.append(path(poly_path(shadow), shade, stroke=shade, stroke_width="8", stroke_linejoin="round"))
        out.append(path(poly_path(tri), body, stroke=body, stroke_width="8", stroke_linejoin="round"))
        out.append(polygon([(BASE_X, apex_y + 6), (BASE_X - half * 0.2, base_y - 10), (BASE_X - half * 0.8, base_y - 2)],
                           light, opacity="0.8"))
        for k in (-0.6, 0.55):
            anchors.append((BASE_X + half * k, base_y - 2))
    rng.shuffle(anchors)
    return out, anchors, (BASE_X, (top + bottom) / 2)


def crown_cedar(t, s, rng):
    h, w = t["height"], t["width"]
    top = BASE_Y - 236 * h
    out = limb(BASE_X, BASE_Y, BASE_X + 4, top + 10, 20, 7, t["trunk"], flare=0.5, curve=4)
    pads = 3 + (s + 1) // 2
    anchors = []
    bottom = BASE_Y - 70
    for i in range(pads):
        f = i / max(1, pads - 1)
        y = bottom - (bottom - top - 20) * f
        half = 76 * w * (1 - f * 0.7)
        side = 1 if i % 2 == 0 else -1
        cx = BASE_X + side * half * 0.22
        out += limb(BASE_X, y + 10, cx + side * half * 0.6, y + 2, 6, 3, t["trunk"])
        pieces, a = puff_cluster(cx, y, half, 13 + 3 * (1 - f), 3 + s // 2, 20 * (1 - f * 0.4), t["leaf"], rng, flat=0.55)
        out += pieces
        anchors += a[-2:]
    out += puff(BASE_X + 3, top + 8, 14, t["leaf"])
    rng.shuffle(anchors)
    return out, anchors, (BASE_X, (top + bottom) / 2)


def crown_columnar(t, s, rng):
    h, w = t["height"], t["width"]
    shade, body, light = t["leaf"]
    top = BASE_Y - min(270 * h, 262)
    bottom = BASE_Y - 14
    half = 58 * w + s * 2
    cx = BASE_X
    out = limb(BASE_X, BASE_Y, BASE_X, BASE_Y - 30, 14, 10, t["trunk"], flare=0.5)
    mid = bottom - (bottom - top) * 0.45

    def flame(dx, shrink, color):
        hw = half * shrink
        return path(f"M{num(cx + dx)} {num(top + (1 - shrink) * 30)} C{num(cx + dx + hw * 0.9)} {num(top + 60)} {num(cx + dx + hw * 1.05)} {num(mid)} "
                    f"{num(cx + dx + hw * 0.8)} {num(bottom - 18)} Q{num(cx + dx)} {num(bottom + 10)} {num(cx + dx - hw * 0.8)} {num(bottom - 18)} "
                    f"C{num(cx + dx - hw * 1.05)} {num(mid)} {num(cx + dx - hw * 0.9)} {num(top + 60)} {num(cx + dx)} {num(top + (1 - shrink) * 30)} Z", color)
    out += [flame(3, 1.0, shade), flame(-3, 0.9, body), flame(-half * 0.32, 0.42, light)]
    anchors = []
    rows = 7
    for i in range(rows):
        y = top + 40 + (bottom - top - 70) * i / (rows - 1)
        spread = half * 0.75 * min(1.0, 0.45 + i / rows)
        for x in (cx - spread * 0.5, cx + spread * 0.45):
            out.append(path(f"M{num(x - 7)} {num(y)} Q{num(x)} {num(y + 7)} {num(x + 7)} {num(y)}", "none",
                            stroke=shade, stroke_width="3", stroke_linecap="round", opacity="0.7"))
            anchors.append((cx + rng.uniform(-spread * 0.7, spread * 0.7), y + rng.uniform(-10, 10)))
    rng.shuffle(anchors)
    return out, anchors, (cx, (top + bottom) / 2)


def crown_weeping(t, s, rng):
    h, w = t["height"], t["width"]
    shade, body, light = t["leaf"]
    trunk_top = BASE_Y - 110 * h
    out = trunk(t, trunk_top, s)
    cy = trunk_top - 54 * h
    rx, ry = 84 * w, 54 * h
    strands_back, strands_front = [], []
    count = 8 + 3 * s
    for i in range(count):
        f = (i + 0.5) / count
        x = BASE_X - rx * 0.95 + 2 * rx * 0.95 * f
        depth = math.sin(math.pi * f)
        back_strand = i % 2 == 1
        y0 = cy - depth * ry * 0.4 if back_strand else cy + ry * 0.35 + rng.uniform(0, 10)
        y1 = BASE_Y - 30 - depth * 14 + rng.uniform(-12, 8) - (0 if back_strand else 16)
        sway = rng.uniform(-6, 6) + (x - BASE_X) * 0.18
        color = [shade, body, light][i % 3] if back_strand else [body, light][i % 2 // 1 if i % 4 else 0]
        strand = path(f"M{num(x)} {num(y0)} C{num(x - sway * 0.6)} {num(y0 + (y1 - y0) * 0.4)} {num(x + sway * 1.2)} {num(y0 + (y1 - y0) * 0.7)} {num(x + sway * 0.5)} {num(y1)}",
                      "none", stroke=color, stroke_width="7" if back_strand else "5", stroke_linecap="round")
        (strands_back if back_strand else strands_front).append(strand)
    crown, anchors = puff_cluster(BASE_X, cy, rx, ry, 3 + 2 * s, 30, t["leaf"], rng, flat=0.8)
    return out + strands_back + crown + strands_front, anchors, (BASE_X, cy)


def crown_palm(t, s, rng):
    h = t["height"]
    shade, body, light = t["leaf"]
    top_x, top_y = BASE_X + 6, BASE_Y - 196 * h
    out = limb(BASE_X - 4, BASE_Y, top_x, top_y, 24, 14, t["trunk"], curve=-24, flare=0.4)
    edge = limb_points(BASE_X - 4, BASE_Y, top_x, top_y, 24, 14, curve=-24, flare=0.4)
    steps = (len(edge) - 2) // 2
    for i in range(2, steps, 1):
        (lx, ly), (rx, ry) = edge[i], edge[2 * steps + 1 - i]
        out.append(path(f"M{num(lx + 1)} {num(ly)} Q{num((lx + rx) / 2)} {num((ly + ry) / 2 + 4)} {num(rx - 1)} {num(ry)}", "none",
                        stroke=t["trunk"][1], stroke_width="2.5", stroke_linecap="round"))
    fronds = 6 + s
    back, front = [], []
    for i in range(fronds):
        f = (i + 0.5) / fronds
        ang = math.radians(-172 + 164 * f + rng.uniform(-5, 5))
        length = 94 + rng.uniform(-6, 6) - 26 * (1 - abs(math.cos(ang)))
        tip_x = top_x + math.cos(ang) * length
        tip_y = top_y + math.sin(ang) * length * 0.45 + abs(math.cos(ang)) ** 2 * 66
        mid_x = (top_x + tip_x) / 2
        mid_y = min(top_y, tip_y) - 20 * abs(math.cos(ang)) - 10
        lx, ly = -(tip_y - top_y), tip_x - top_x
        d = math.hypot(lx, ly) or 1
        lx, ly = lx / d * 15, ly / d * 15
        if lx * 0 + ly > 0:
            lx, ly = -lx, -ly
        color = body if i % 2 else light
        leaf_d = (f"M{num(top_x)} {num(top_y)} Q{num(mid_x + lx)} {num(mid_y + ly)} {num(tip_x)} {num(tip_y)} "
                  f"Q{num(mid_x - lx * 0.5)} {num(mid_y - ly * 0.5 + 6)} {num(top_x)} {num(top_y)} Z")
        piece = [path(leaf_d, shade, transform="translate(0 5)"), path(leaf_d, color),
                 path(f"M{num(top_x)} {num(top_y)} Q{num(mid_x)} {num(mid_y + 3)} {num(tip_x)} {num(tip_y)}", "none",
                      stroke=shade, stroke_width="2", stroke_linecap="round")]
        (back if i % 2 == 0 else front).extend(piece)
    anchors = [(top_x + dx, top_y + dy) for dx, dy in [(-7, 9), (7, 10), (0, 14), (-13, 13), (13, 15), (-4, 19),
                                                         (9, 20), (-10, 21), (3, 24), (15, 6), (-15, 6), (0, 5), (5, 16)]]
    out += back + [circle(top_x, top_y + 2, 10, shade)] + front
    return out, anchors, (top_x, top_y + 10)


def crown_umbrella(t, s, rng):
    h, w = t["height"], t["width"]
    cy = BASE_Y - 176 * h
    rx, ry = 98 * w * 0.85, 34 * h + s * 2
    fork_y = BASE_Y - 86 * h
    out = limb(BASE_X, BASE_Y, BASE_X + 4, fork_y, 20, 13, t["trunk"], flare=0.5, curve=5)
    for dx, curve in ((-56, 12), (52, -14), (6, 2)):
        out += limb(BASE_X + 4, fork_y + 6, BASE_X + dx * w * 0.9, cy + 14, 11, 5, t["trunk"], curve=curve)
    crown, anchors = puff_cluster(BASE_X, cy, rx, ry, 5 + 2 * s, 30, t["leaf"], rng, flat=0.62)
    return out + crown, anchors, (BASE_X, cy)


def crown_dragon(t, s, rng):
    h, w = t["height"], t["width"]
    shade, body, light = t["leaf"]
    cy = BASE_Y - 178 * h
    rx, ry = 100 * w * 0.82, 56 * h
    fork_y = BASE_Y - 92 * h
    out = limb(BASE_X, BASE_Y, BASE_X, fork_y, 26, 18, t["trunk"], flare=0.45)
    branches = 5 + s // 2
    for i in range(branches):
        f = (i + 0.5) / branches
        tx = BASE_X - rx * 0.8 + 2 * rx * 0.8 * f
        out += limb(BASE_X, fork_y + 4, tx, cy + 18, 9, 5, t["trunk"], curve=(f - 0.5) * 18)
    dome = (f"M{num(BASE_X - rx)} {num(cy + 20)} C{num(BASE_X - rx)} {num(cy - ry * 1.15)} {num(BASE_X + rx)} {num(cy - ry * 1.15)} "
            f"{num(BASE_X + rx)} {num(cy + 20)} Q{num(BASE_X)} {num(cy + 36)} {num(BASE_X - rx)} {num(cy + 20)} Z")
    out += [path(dome, shade, transform="translate(0 8)"), path(dome, body)]
    # Stiff leaf tufts along the top of the dome.
    tufts = 9 + 2 * s
    anchors = []
    for i in range(tufts):
        f = (i + 0.5) / tufts
        a = math.pi * (1 - f)
        x = BASE_X + rx * 0.92 * math.cos(a)
        y = cy + 14 - ry * 1.0 * math.sin(a)
        out.append(path(f"M{num(x - 7)} {num(y + 10)} L{num(x + math.cos(a) * 6)} {num(y - 12)} L{num(x + 7)} {num(y + 10)} Z", light))
        anchors.append((x * 0.85 + BASE_X * 0.15, y + 18))
    out.append(ellipse(BASE_X - rx * 0.35, cy - ry * 0.35, rx * 0.35, ry * 0.25, light, opacity="0.6"))
    rng.shuffle(anchors)
    return out, anchors, (BASE_X, cy)


def crown_baobab(t, s, rng):
    h, w = t["height"], t["width"]
    top_y = BASE_Y - 130 * h
    out = limb(BASE_X, BASE_Y, BASE_X, top_y, 64 * w, 34 * w, t["trunk"], flare=0.2, bulge=0.22)
    anchors = []
    tips = [(-66, -48), (-32, -74), (6, -84), (42, -70), (70, -44)]
    crown = []
    for i, (dx, dy) in enumerate(tips):
        tx, ty = BASE_X + dx * 0.88, top_y + dy * h
        out += limb(BASE_X + dx * 0.15, top_y + 8, tx, ty, 13, 6, t["trunk"], curve=-dx * 0.12)
        pieces, a = puff_cluster(tx, ty - 4, 20 + s * 2, 12 + s, 2 + s // 2, 13 + s, t["leaf"], rng)
        crown += pieces
        anchors += a
    rng.shuffle(anchors)
    return out + crown, anchors, (BASE_X, top_y - 70)


def crown_banyan(t, s, rng):
    h, w = t["height"], t["width"]
    shade = t["trunk"][1]
    cy = BASE_Y - 170 * h
    rx, ry = 100 * w * 0.85, 56 * h
    out = trunk(t, BASE_Y - 110 * h, s)
    roots = 2 + s
    for i in range(roots):
        f = (i + 0.5) / roots
        x = BASE_X - rx * 0.85 + 2 * rx * 0.85 * f
        if abs(x - BASE_X) < 20:
            x += 26
        out.append(path(f"M{num(x)} {num(cy + 30)} Q{num(x + rng.uniform(-6, 6))} {num(BASE_Y - 60)} {num(x + rng.uniform(-4, 4))} {num(BASE_Y - 4)}",
                        "none", stroke=t["trunk"][0 if i % 2 else 1], stroke_width=num(4 + (i % 2) * 2), stroke_linecap="round"))
        out.append(ellipse(x, BASE_Y - 3, 6, 3, shade))
    crown, anchors = puff_cluster(BASE_X, cy, rx, ry, 6 + 2 * s, 30, t["leaf"], rng, flat=0.8)
    return out + crown, anchors, (BASE_X, cy)


def crown_airy(t, s, rng):
    h = t["height"]
    top_y = BASE_Y - 150 * h
    out = limb(BASE_X, BASE_Y, BASE_X + 6, top_y, 17, 9, t["trunk"], flare=0.45, curve=-6)
    # Peeling-bark patches on the pale trunk.
    for i in range(3):
        y = BASE_Y - 30 - i * 36
        out.append(ellipse(BASE_X + (4 if i % 2 else -3), y, 4, 9, t["trunk"][1], opacity="0.7"))
    clusters = [(-58, -62), (52, -72), (-20, -118), (24, -104), (0, -150), (-46, -120), (56, -126)]
    crown, anchors = [], []
    for i, (dx, dy) in enumerate(clusters[:3 + (s + 1) // 2 + 1]):
        tx, ty = BASE_X + dx, top_y + dy * h * 0.6 + 30
        out += limb(BASE_X + 4, top_y + 20 - i * 6, tx, ty, 8, 4, t["trunk"], curve=-dx * 0.1)
        pieces, a = puff_cluster(tx, ty, 28, 22, 3 + s // 2, 18, t["leaf"], rng)
        crown += pieces
        anchors += a
    rng.shuffle(anchors)
    return out + crown, anchors, (BASE_X, top_y - 30)


def crown_sequoia(t, s, rng):
    h, w = t["height"], t["width"]
    top = BASE_Y - 270 * min(h, 0.98)
    out = limb(BASE_X, BASE_Y, BASE_X, top + 30, 40 * w, 12, t["trunk"], flare=0.45)
    # Vertical bark grooves.
    for dx in (-8, 2, 10):
        out.append(line(BASE_X + dx, BASE_Y - 8, BASE_X + dx * 0.5, BASE_Y - 120, t["trunk"][1], 2.5, opacity="0.8"))
    tufts = 4 + s
    crown, anchors = [], []
    for i in range(tufts):
        f = i / (tufts - 1)
        y = BASE_Y - 110 - (BASE_Y - 110 - top - 20) * f
        spread = 52 * w * (1 - f * 0.65)
        for side in (-1, 1):
            x = BASE_X + side * spread * 0.55 + rng.uniform(-3, 3)
            pieces, a = puff_cluster(x, y, spread * 0.6, 12, 2, 16 * (1 - f * 0.35), t["leaf"], rng, flat=0.8)
            crown += pieces
            anchors += a[:1]
    crown += puff(BASE_X, top + 14, 15, t["leaf"])
    rng.shuffle(anchors)
    return out + crown, anchors, (BASE_X, (top + BASE_Y) / 2 - 30)


def crown_fan(t, s, rng):
    """Ginkgo: a loose cone of fan-shaped leaf tufts on short side branches."""
    h, w = t["height"], t["width"]
    shade, body, light = t["leaf"]
    top = BASE_Y - 250 * h
    out = limb(BASE_X, BASE_Y, BASE_X + 3, top + 30, 20, 7, t["trunk"], flare=0.5, curve=3)
    rows = 3 + (s + 1) // 2
    tufts = []
    for i in range(rows):
        f = i / max(1, rows - 1)
        y = BASE_Y - 90 - (BASE_Y - 90 - top - 24) * f
        spread = 78 * w * (1 - f * 0.7)
        count = max(1, round(3 - f * 2)) + (1 if s >= 4 and f < 0.5 else 0)
        for k in range(count):
            x = BASE_X + (k - (count - 1) / 2) * spread * 0.62 + rng.uniform(-5, 5)
            side = -1 if x < BASE_X else 1
            out += limb(BASE_X + 2, y + 22, x, y + 14, 5, 3, t["trunk"], curve=side * 4)
            tufts.append((x, y, 30 * (1 - f * 0.35) + s))
    anchors = []
    for x, y, r in sorted(tufts, key=lambda p: p[1]):
        fan = (f"M{num(x)} {num(y + r * 0.55)} L{num(x - r)} {num(y - r * 0.25)} "
               f"Q{num(x - r * 0.5)} {num(y - r * 1.05)} {num(x)} {num(y - r * 0.62)} "
               f"Q{num(x + r * 0.5)} {num(y - r * 1.05)} {num(x + r)} {num(y - r * 0.25)} Z")
        out += [path(fan, shade, transform="translate(0 6)"), path(fan, body),
                path(f"M{num(x)} {num(y + r * 0.4)} L{num(x - r * 0.55)} {num(y - r * 0.3)} Q{num(x - r * 0.3)} {num(y - r * 0.75)} {num(x)} {num(y - r * 0.6)} Z",
                     light, opacity="0.85"),
                line(x, y + r * 0.5, x, y - r * 0.55, shade, 2, opacity="0.6")]
        anchors.append((x + rng.uniform(-r * 0.5, r * 0.5), y - r * 0.1))
    rng.shuffle(anchors)
    return out, anchors, (BASE_X, (top + BASE_Y) / 2 - 20)


def trunk(t, top_y, s):
    """The trunk of the round-crowned families, drawn after its style."""
    style = t["trunkStyle"]
    colors = t["trunk"]
    if style == "short":
        return limb(BASE_X, BASE_Y, BASE_X + 3, top_y, 22, 13, colors, flare=0.55, curve=3)
    if style == "twisted":
        out = limb(BASE_X - 4, BASE_Y, BASE_X + 2, top_y, 22, 12, colors, flare=0.5, curve=14)
        out += limb(BASE_X, top_y + 26, BASE_X - 40, top_y - 22, 9, 5, colors, curve=8)
        out += limb(BASE_X + 2, top_y + 20, BASE_X + 40, top_y - 26, 8, 4, colors, curve=-8)
        return out
    if style in ("birch", "aspen"):
        out = limb(BASE_X, BASE_Y, BASE_X + 2, top_y - 40, 17, 9, colors, flare=0.35, curve=3)
        ink = "#3B3A4A"
        for i in range(5 if style == "birch" else 3):
            y = BASE_Y - 20 - i * 24
            if style == "birch":
                out.append(path(f"M{num(BASE_X - 7 + (i % 2) * 4)} {num(y)} l7 -2 l-3 4 Z", ink))
            else:
                out.append(ellipse(BASE_X + (i % 2) * 3 - 1, y, 4, 2.5, ink, opacity="0.75"))
        return out
    if style == "roots":
        return limb(BASE_X, BASE_Y, BASE_X, top_y, 36, 24, colors, flare=0.7)
    out = limb(BASE_X, BASE_Y, BASE_X + 2, top_y, 26, 14, colors, flare=0.6, curve=4)
    out += limb(BASE_X + 2, top_y + 22, BASE_X - 34, top_y - 16, 9, 5, colors, curve=6)
    out += limb(BASE_X + 2, top_y + 16, BASE_X + 34, top_y - 20, 8, 4, colors, curve=-6)
    return out


CROWNS = {
    "round": crown_round,
    "oval": lambda t, s, rng: crown_round(t, s, rng, oval=True),
    "tiered": crown_tiered,
    "larch": lambda t, s, rng: crown_tiered(t, s, rng, droop=True),
    "cedar": crown_cedar,
    "columnar": crown_columnar,
    "weeping": crown_weeping,
    "palm": crown_palm,
    "umbrella": crown_umbrella,
    "dragon": crown_dragon,
    "baobab": crown_baobab,
    "banyan": crown_banyan,
    "airy": crown_airy,
    "sequoia": crown_sequoia,
    "fan": crown_fan,
}


# ---------------------------------------------------------------- accents

def accent(kind, x, y, color, leaf, rng):
    shade, body, light = leaf
    if kind == "fruit":
        return [circle(x, y, 7.5, mix(color, "#000000", 0.25)), circle(x - 0.5, y - 0.8, 6.6, color),
                circle(x - 2.5, y - 3, 2.2, "#FFFFFF", opacity="0.7"), ellipse(x + 3, y - 7, 3.5, 1.8, shade)]
    if kind == "lemon":
        return [ellipse(x, y, 8, 6, mix(color, "#B08000", 0.35), transform=f"rotate(-25 {num(x)} {num(y)})"),
                ellipse(x - 0.5, y - 0.8, 7, 5, color, transform=f"rotate(-25 {num(x)} {num(y)})"),
                circle(x - 2.5, y - 2.5, 1.8, "#FFFFFF", opacity="0.7")]
    if kind == "olive":
        return [ellipse(x - 3, y, 3.6, 5, color), ellipse(x + 3, y + 2, 3.6, 5, mix(color, "#7A9A40", 0.4)),
                circle(x - 4, y - 2, 1.2, "#FFFFFF", opacity="0.6")]
    if kind == "acorn":
        return [ellipse(x, y + 3, 4.5, 6, color), path(f"M{num(x - 6)} {num(y)} Q{num(x)} {num(y - 8)} {num(x + 6)} {num(y)} Z", "#6B4329"),
                line(x, y - 4, x + 1, y - 7, "#6B4329", 1.8)]
    if kind == "catkin":
        return [line(x, y - 4, x, y + 8, color, 4), circle(x, y + 9, 2.2, color)]
    if kind == "cone":
        return [ellipse(x, y + 4, 4.5, 7.5, mix(color, "#000000", 0.2)), ellipse(x - 0.5, y + 3, 3.6, 6.5, color),
                line(x - 3, y + 2, x + 3, y + 2, mix(color, "#000000", 0.35), 1.2),
                line(x - 3, y + 6, x + 3, y + 6, mix(color, "#000000", 0.35), 1.2)]
    if kind == "mapleleaf":
        pts = star_points(x, y, 8, 3.6, 5, rng.uniform(-110, -70))
        return [polygon(pts, color), circle(x, y, 2, mix(color, "#C04000", 0.4))]
    if kind in ("blossom", "bigflower"):
        petal_r = 4.2 if kind == "blossom" else 6.2
        out = []
        for i in range(5):
            a = math.radians(rng.uniform(0, 20) + i * 72)
            out.append(circle(x + math.cos(a) * petal_r, y + math.sin(a) * petal_r, petal_r * 0.95, color))
        center = "#FFD45A" if kind == "blossom" else "#F28AB0"
        out.append(circle(x, y, petal_r * 0.62, mix(color, "#F06A9A", 0.55) if kind == "bigflower" else mix(color, "#F06A9A", 0.3)))
        out.append(circle(x, y, petal_r * 0.32, center))
        return out
    if kind == "fan":
        return [path(f"M{num(x)} {num(y + 6)} L{num(x - 7)} {num(y - 4)} Q{num(x)} {num(y - 10)} {num(x + 7)} {num(y - 4)} Z", color),
                line(x, y + 6, x, y + 10, mix(color, "#000000", 0.3), 1.5)]
    if kind == "snow":
        return [ellipse(x, y - 2, 9, 4.5, color), circle(x - 4, y - 4, 3.5, color), circle(x + 4, y - 5, 3, color)]
    if kind == "puff":
        out = [circle(x, y, 5.5, mix(color, "#D09000", 0.3))]
        for i in range(6):
            a = math.radians(i * 60)
            out.append(circle(x + math.cos(a) * 4, y + math.sin(a) * 4, 2.4, color))
        return out
    if kind == "gumnut":
        return [circle(x - 3, y, 3.2, color), circle(x + 3, y + 1, 3.2, color), circle(x, y - 3, 3.2, mix(color, "#FFFFFF", 0.4))]
    if kind == "coconut":
        return [circle(x, y, 7, mix(color, "#000000", 0.2)), circle(x - 0.6, y - 0.6, 6, color), circle(x - 2.4, y - 2.4, 1.6, "#FFFFFF", opacity="0.4")]
    if kind == "fig":
        return [circle(x, y, 3.8, color), circle(x + 5, y + 3, 3.2, mix(color, "#FFB060", 0.3)), circle(x - 1, y - 1, 1.1, "#FFFFFF", opacity="0.6")]
    if kind == "leafcoin":
        return [circle(x, y, 6, color), line(x - 3, y + 3, x + 3, y - 3, mix(color, "#C08000", 0.6), 1.4)]
    if kind == "berry":
        return [circle(x - 3, y, 3.6, color), circle(x + 3, y, 3.6, color), circle(x, y + 4.5, 3.6, mix(color, "#000000", 0.15)),
                circle(x - 3.8, y - 1, 1.1, "#FFFFFF", opacity="0.6")]
    return []


# ---------------------------------------------------------------- whole trees

def sparkle(x, y, size, color):
    return polygon(star_points(x, y, size, size * 0.28, 4, -90), color)


def ground(skin, rng, grass):
    out = [ellipse(BASE_X, BASE_Y + 2, 54 + skin * 6, 10 + skin, "#20304A", opacity="0.18")]
    if skin >= 3:
        for i in range(3 + skin):
            x = BASE_X + (i - (2 + skin) / 2) * 17 + rng.uniform(-4, 4)
            hgt = rng.uniform(8, 14)
            out.append(path(f"M{num(x - 5)} {num(BASE_Y + 2)} Q{num(x - 4)} {num(BASE_Y - hgt * 0.6)} {num(x - 7)} {num(BASE_Y - hgt)} "
                            f"Q{num(x)} {num(BASE_Y - hgt * 0.5)} {num(x + 1)} {num(BASE_Y - hgt * 1.1)} "
                            f"Q{num(x + 3)} {num(BASE_Y - hgt * 0.4)} {num(x + 5)} {num(BASE_Y + 2)} Z", grass))
    if skin >= 4:
        for i, dx in enumerate((-46, 40, -24, 58)[:skin - 2]):
            out.append(circle(BASE_X + dx, BASE_Y - 4, 3.4, ["#FFD45A", "#FF8FB0", "#FFFFFF", "#B89CFF"][i]))
    return out


def halo(svg, center):
    fill = svg.radial([(0.0, "#FFF6C2", 0.95), (0.5, "#FFE27A", 0.45), (1.0, "#FFE27A", 0.0)])
    return [circle(center[0], center[1], 122, fill)]


def draw_tree(t, skin, for_icon=False):
    """Elements of one skin of a tree type, before its placement transform."""
    rng = random.Random(zlib.crc32(f"{t['slug']}:{skin}".encode()))
    crown_fn = CROWNS[t["crown"]]
    body, anchors, center = crown_fn(t, skin, rng)
    extras = []
    count = ACCENTS_PER_SKIN[skin - 1]
    for x, y in anchors[:count]:
        extras += accent(t["accent"], x, y, t["accentColor"], t["leaf"], rng)
    return body, extras, center, rng


def tree_svg(t, skin):
    svg = Svg(WIDTH, HEIGHT)
    body, extras, center, rng = draw_tree(t, skin)
    scale = SKIN_SCALE[skin - 1]
    place = f"translate({num(BASE_X)} {num(BASE_Y)}) scale({scale:.2f}) translate({num(-BASE_X)} {num(-BASE_Y)})"
    if skin == 5:
        svg.add(group(halo(svg, center), place))
    svg.add(group(ground(skin, rng, t["leaf"][1]), None))
    if skin >= 4 and t["accent"] in FALLS:
        # A grown fruit tree drops a little of its harvest.
        for dx in (-38, 44)[:skin - 3]:
            svg.add(group(accent(t["accent"], BASE_X + dx, BASE_Y - 5, t["accentColor"], t["leaf"], rng), None))
    svg.add(group(body + extras, place))
    if skin == 5:
        sparkles = []
        for i in range(7):
            a = i * 2 * math.pi / 7 + 0.4
            sparkles.append(sparkle(center[0] + math.cos(a) * 104, center[1] + math.sin(a) * 98, 9 if i % 2 else 6,
                                    "#FFFFFF" if i % 2 else "#FFE27A"))
        svg.add(group(sparkles, place))
    return svg.text()


def icon_placement(t):
    """Scale and offset that fit the grandest skin of the type into the icon, base at y = 110;
    all five icons of a type share them, so the skins compare truly."""
    body, extras, _, _ = draw_tree(t, 5)
    x0, y0, x1, _ = rough_bounds(body + extras)
    scale = min(100 / (x1 - x0), 94 / (BASE_Y - y0), 0.5)
    return (f"translate({num(64 - (x0 + x1) / 2 * scale)} {num(110 - BASE_Y * scale)}) scale({scale:.3f})", scale)


def icon_svg(t, skin):
    svg = Svg(128, 128)
    frame = "#FFC83D" if skin == 5 else "#FFFFFF"
    back = svg.linear([(0.0, "#E9F8FF"), (1.0, "#D2F0DA")])
    svg.add(rect(4, 4, 120, 120, mix(frame, "#000000", 0.18), 26))
    svg.add(rect(4, 2, 120, 120, frame, 26))
    svg.add(rect(10, 8, 108, 108, back, 21))
    svg.add(ellipse(64, 106, 46, 10, mix(t["leaf"][2], "#FFFFFF", 0.35)))
    body, extras, center, rng = draw_tree(t, skin)
    place, _ = icon_placement(t)
    if skin == 5:
        svg.add(group(halo(svg, center), place))
    svg.add(group(body + extras, place))
    for i in range(skin - 1):
        svg.add(circle(64 - (skin - 2) * 5 + i * 10, 118, 3.2, "#FFC83D", stroke="#E39A1E", stroke_width="1.2"))
    return svg.text()
