"""The tower: floors, slot markers, the locked-floor overlay and plate, fillers, sky and clouds.

Sizes are canvas units at the 1080-wide reference: a floor is 1080 x 420 with its four slots
centred at x = 135, 405, 675 and 945 and the soil line at y = 372.
"""
import math
import random

from palette import *  # noqa: F401,F403
from svg import Svg, circle, ellipse, rect, path, polygon, line, group, star_points, mix, num

FLOOR_W, FLOOR_H = 1080, 420
SLOTS_X = (135, 405, 675, 945)
SOIL_Y = 372


def floor():
    svg = Svg(FLOOR_W, FLOOR_H)
    # Light glass: the day or night sky shows through, so one floor serves both themes.
    glass = svg.linear([(0.0, "#E8FBFF", 0.25), (1.0, "#C8EEDC", 0.42)])
    svg.add(rect(0, 0, FLOOR_W, FLOOR_H, glass))
    # Window mullions of the glasshouse wall.
    for x in (270, 540, 810):
        svg.add(rect(x - 5, 14, 10, SOIL_Y - 14, WHITE, 4, opacity="0.55"))
    svg.add(rect(40, 150, 1000, 8, WHITE, 4, opacity="0.4"))
    for x in (80, 350, 620, 890):
        svg.add(path(f"M{x} 40 L{x + 60} 40 L{x} 110 Z", WHITE, opacity="0.25"))
    # Hanging vines along the top beam.
    rng = random.Random(7)
    for i in range(10):
        x = 60 + i * 108 + rng.uniform(-20, 20)
        length = rng.uniform(40, 90)
        svg.add(path(f"M{num(x)} 14 Q{num(x + 10)} {num(14 + length / 2)} {num(x - 4)} {num(14 + length)}", "none",
                     stroke=GREEN_DARK, stroke_width="4", stroke_linecap="round"))
        for k in range(3):
            y = 24 + k * length / 3
            svg.add(ellipse(x + (6 if k % 2 else -4), y, 8, 5, GREEN if k % 2 else GREEN_LIGHT,
                            transform=f"rotate({30 if k % 2 else -30} {num(x)} {num(y)})"))
    # Beam, pillars and floor slab.
    svg.add(rect(0, 0, FLOOR_W, 18, WOOD_DARK))
    svg.add(rect(0, 0, FLOOR_W, 10, WOOD))
    for x in (0, FLOOR_W - 34):
        svg.add(rect(x, 0, 34, FLOOR_H, WOOD_DARK))
        svg.add(rect(x + 6, 0, 12, FLOOR_H, WOOD, opacity="0.9"))
    svg.add(rect(0, SOIL_Y - 6, FLOOR_W, FLOOR_H - SOIL_Y + 6, WOOD_DARK))
    svg.add(rect(0, SOIL_Y - 6, FLOOR_W, 22, WOOD))
    svg.add(rect(0, SOIL_Y - 6, FLOOR_W, 6, WOOD_LIGHT))
    for x in range(90, FLOOR_W, 180):
        svg.add(line(x, SOIL_Y + 22, x, FLOOR_H - 6, BROWN_DARK, 3, opacity="0.5"))
    # Soil beds the trees stand in.
    for x in SLOTS_X:
        svg.add(ellipse(x, SOIL_Y + 2, 104, 20, BROWN_DARK))
        svg.add(ellipse(x, SOIL_Y - 1, 98, 16, BROWN))
        svg.add(ellipse(x - 20, SOIL_Y - 5, 46, 6, mix(BROWN, WHITE, 0.2), opacity="0.7"))
    return svg.text()


def slot_marker(night):
    svg = Svg(220, 130)
    ring = CYAN if night else WHITE
    fill = svg.radial([(0.0, CYAN_LIGHT if night else GREEN_LIGHT, 0.9), (1.0, CYAN if night else GREEN, 0.0)])
    svg.add(ellipse(110, 96, 104, 30, fill))
    svg.add(ellipse(110, 96, 90, 22, "none", stroke=ring, stroke_width="6", stroke_dasharray="18 12", stroke_linecap="round"))
    disc, edge = (SKY_NIGHT_BOTTOM, CYAN) if night else (GREEN, WHITE)
    svg.add(circle(110, 52, 34, mix(disc, "#000000", 0.2)))
    svg.add(circle(110, 48, 34, disc, stroke=edge, stroke_width="6"))
    svg.add(line(110, 32, 110, 64, WHITE, 9))
    svg.add(line(94, 48, 126, 48, WHITE, 9))
    return svg.text()


def lock_overlay():
    svg = Svg(FLOOR_W, FLOOR_H)
    svg.add(rect(0, 0, FLOOR_W, FLOOR_H, "#24304F", opacity="0.62"))
    # Wooden boards across the locked floor.
    for y, rot in ((110, -4), (300, 3)):
        svg.add(rect(-20, y - 22, FLOOR_W + 40, 44, WOOD_DARK, 10, transform=f"rotate({rot} 540 {y})"))
        svg.add(rect(-20, y - 22, FLOOR_W + 40, 34, WOOD, 10, transform=f"rotate({rot} 540 {y})"))
        for x in (60, 1020):
            svg.add(circle(x, y + (x - 540) * math.tan(math.radians(rot)) - 4, 7, GREY_DARK))
    return svg.text()


def lock_plate():
    svg = Svg(640, 220)
    svg.add(line(120, 0, 150, 40, BROWN_DARK, 8))
    svg.add(line(520, 0, 490, 40, BROWN_DARK, 8))
    svg.add(rect(10, 38, 620, 176, BROWN_DARK, 36))
    svg.add(rect(10, 30, 620, 172, WOOD, 36, stroke=WOOD_DARK, stroke_width="8"))
    svg.add(rect(34, 52, 572, 128, WOOD_LIGHT, 24, opacity="0.55"))
    for x, y in ((40, 60), (600, 60), (40, 172), (600, 172)):
        svg.add(circle(x, y, 8, GREY_DARK))
        svg.add(circle(x - 2, y - 2, 3, WHITE, opacity="0.6"))
    return svg.text()


def filler_bottom():
    svg = Svg(FLOOR_W, 360)
    svg.add(rect(0, 0, FLOOR_W, 360, mix(GREEN_DARK, BROWN, 0.3)))
    svg.add(path("M0 40 Q270 0 540 30 Q810 60 1080 20 L1080 360 L0 360 Z", GREEN))
    svg.add(path("M0 90 Q300 50 560 90 Q820 130 1080 80 L1080 360 L0 360 Z", GREEN_DARK))
    svg.add(path("M0 170 Q260 140 520 170 Q800 200 1080 160 L1080 360 L0 360 Z", mix(BROWN, GREEN_DARK, 0.25)))
    # Stone foundation under the tower.
    svg.add(rect(0, 0, FLOOR_W, 34, GREY_DARK))
    for i, x in enumerate(range(0, FLOOR_W, 120)):
        svg.add(rect(x + 4 + (i % 2) * 10, 4, 104, 26, GREY, 8))
    rng = random.Random(11)
    for i in range(9):
        x = 60 + i * 120 + rng.uniform(-30, 30)
        y = 220 + rng.uniform(0, 90)
        svg.add(ellipse(x, y, rng.uniform(16, 30), rng.uniform(10, 16), mix(BROWN, GREY, 0.4)))
        svg.add(ellipse(x - 4, y - 4, 8, 4, WHITE, opacity="0.25"))
    for i in range(14):
        x = 40 + i * 76 + rng.uniform(-14, 14)
        y = 70 + rng.uniform(0, 40)
        color = [GOLD, PINK, WHITE, PURPLE_LIGHT][i % 4]
        svg.add(line(x, y + 18, x, y + 4, GREEN_DEEP, 3))
        for k in range(5):
            a = math.radians(k * 72)
            svg.add(circle(x + math.cos(a) * 5, y + math.sin(a) * 5, 4, color))
        svg.add(circle(x, y, 3, GOLD_DARK))
    # Roots reaching down.
    for x in (250, 520, 820):
        svg.add(path(f"M{x} 176 Q{x - 24} 220 {x + 6} 262 Q{x + 20} 290 {x - 8} 330", "none", stroke=BROWN_DARK,
                     stroke_width="6", stroke_linecap="round", opacity="0.35"))
    return svg.text()


def filler_top():
    svg = Svg(FLOOR_W, 300)
    glass = svg.linear([(0.0, "#E8FBFF", 0.7), (1.0, "#C8EEDC", 0.75)])
    svg.add(polygon([(30, 300), (540, 60), (1050, 300)], glass))
    svg.add(path("M30 300 L540 60 L1050 300", "none", stroke=WOOD_DARK, stroke_width="26", stroke_linejoin="round"))
    svg.add(path("M30 300 L540 60 L1050 300", "none", stroke=WOOD, stroke_width="14", stroke_linejoin="round"))
    for x in (290, 540, 790):
        top = 60 + abs(x - 540) * 240 / 510
        svg.add(line(x, top, x, 296, WOOD, 10))
    svg.add(polygon([(380, 200), (450, 170), (360, 250)], WHITE, opacity="0.4"))
    svg.add(rect(0, 282, FLOOR_W, 18, WOOD_DARK))
    # A weather vane leaf on the ridge.
    svg.add(line(540, 60, 540, 10, GREY_DARK, 6))
    svg.add(path("M540 14 C520 10 505 -6 500 -10 C520 -14 536 -2 540 14 Z", GREEN, transform="translate(0 24)"))
    svg.add(path("M540 30 C560 26 584 14 592 4 C566 4 548 16 540 30 Z", GREEN_LIGHT))
    rng = random.Random(5)
    for i in range(12):
        f = (i + 0.5) / 12
        x = 30 + f * 1020
        y = 300 - (240 - abs(x - 540) * 240 / 510) - 6
        svg.add(ellipse(x, y, 20, 11, GREEN if i % 2 else GREEN_DARK, transform=f"rotate({rng.uniform(-30, 30):.0f} {num(x)} {num(y)})"))
    return svg.text()


def sky(night):
    svg = Svg(1080, 1920)
    top, bottom = (SKY_NIGHT_TOP, SKY_NIGHT_BOTTOM) if night else (SKY_DAY_TOP, SKY_DAY_BOTTOM)
    svg.add(rect(0, 0, 1080, 1920, svg.linear([(0.0, top), (1.0, bottom)])))
    if night:
        rng = random.Random(3)
        for i in range(60):
            x, y = rng.uniform(0, 1080), rng.uniform(0, 1500)
            r = rng.uniform(1.5, 4.5)
            if i % 6 == 0:
                svg.add(polygon(star_points(x, y, r * 3, r * 0.8, 4), WHITE, opacity="0.9"))
            else:
                svg.add(circle(x, y, r, WHITE, opacity=f"{rng.uniform(0.4, 0.9):.2f}"))
        svg.add(circle(820, 280, 170, svg.radial([(0.0, "#FFFBE0", 0.5), (1.0, "#FFFBE0", 0.0)])))
        svg.add(circle(820, 280, 90, "#FFF6D0"))
        for x, y, r in ((790, 250, 16), (850, 320, 12), (800, 320, 8)):
            svg.add(circle(x, y, r, "#EDE2B8"))
        hills = (mix(SKY_NIGHT_BOTTOM, "#000000", 0.25), mix(SKY_NIGHT_BOTTOM, "#000000", 0.4))
    else:
        svg.add(circle(840, 260, 260, svg.radial([(0.0, "#FFF6C2", 0.9), (1.0, "#FFF6C2", 0.0)])))
        svg.add(circle(840, 260, 110, "#FFE47A"))
        svg.add(circle(840, 260, 86, "#FFF2B0"))
        for x, y, w in ((230, 520, 26), (290, 490, 20), (330, 540, 16)):
            svg.add(path(f"M{x - w} {y - w * 0.4} Q{x - w * 0.5} {y - w * 0.7} {x} {y} Q{x + w * 0.5} {y - w * 0.7} {x + w} {y - w * 0.4}",
                         "none", stroke="#4F7FA8", stroke_width="5", stroke_linecap="round", stroke_linejoin="round"))
        hills = (mix(GREEN_LIGHT, SKY_DAY_BOTTOM, 0.45), mix(GREEN, SKY_DAY_BOTTOM, 0.3))
    svg.add(path("M0 1560 Q200 1440 420 1520 Q640 1600 820 1480 Q960 1400 1080 1470 L1080 1920 L0 1920 Z", hills[0]))
    svg.add(path("M0 1700 Q260 1600 520 1680 Q780 1760 1080 1640 L1080 1920 L0 1920 Z", hills[1]))
    return svg.text()


def cloud(variant, night):
    widths = {1: 360, 2: 280, 3: 440}
    w = widths[variant]
    h = int(w * 0.45)
    svg = Svg(w, h)
    rng = random.Random(variant)
    body = "#8C9CCB" if night else WHITE
    shade = "#6E7DAE" if night else "#DDEFFC"
    puffs = []
    count = 3 + variant
    for i in range(count):
        f = (i + 0.5) / count
        r = h * (0.28 + 0.16 * math.sin(math.pi * f)) * rng.uniform(0.9, 1.1)
        puffs.append((w * (0.12 + 0.76 * f), h * 0.62 - r * 0.4, r))
    parts = [rect(w * 0.1, h * 0.5, w * 0.8, h * 0.38, shade, h * 0.19)]
    parts += [circle(x, y + 6, r, shade) for x, y, r in puffs]
    parts += [circle(x, y, r * 0.94, body) for x, y, r in puffs]
    parts.append(rect(w * 0.12, h * 0.5, w * 0.76, h * 0.3, body, h * 0.15))
    svg.add(group(parts, opacity=0.8 if night else None))
    return svg.text()


def pieces():
    items = [("floor", floor()), ("slot_marker_day", slot_marker(False)), ("slot_marker_night", slot_marker(True)),
             ("lock_overlay", lock_overlay()), ("lock_plate", lock_plate()),
             ("filler_bottom", filler_bottom()), ("filler_top", filler_top()),
             ("sky_day", sky(False)), ("sky_night", sky(True))]
    for v in (1, 2, 3):
        items.append((f"cloud_{v}", cloud(v, False)))
        items.append((f"cloud_night_{v}", cloud(v, True)))
    return items
