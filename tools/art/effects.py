"""Board effects and booster particles: the production bubble, tap and upgrade burst frames, and
the small sprites the boosters scatter. Burst frames are numbered in playing order.
"""
import math

from palette import *  # noqa: F401,F403
from svg import Svg, circle, ellipse, polygon, line, group, star_points, num
import icons

TAP_FRAMES = 4
UPGRADE_FRAMES = 4


def bubble():
    svg = Svg(96, 96)
    svg.add(circle(48, 48, 42, svg.radial([(0.0, CYAN_LIGHT, 0.15), (0.8, CYAN_LIGHT, 0.45), (1.0, CYAN, 0.8)])))
    svg.add(circle(48, 48, 42, "none", stroke=WHITE, stroke_width="4", opacity="0.85"))
    svg.add(ellipse(34, 30, 12, 7, WHITE, opacity="0.8", transform="rotate(-35 34 30)"))
    svg.add(circle(62, 66, 4, WHITE, opacity="0.6"))
    return svg.text()


def tap_burst(frame):
    """A flash, then a ring that widens and thins with sparks flying off it, fading over the frames."""
    svg = Svg(128, 128)
    f = frame / TAP_FRAMES
    fade = 1.0 - (frame - 1) / TAP_FRAMES
    ring_r = 12 + 30 * f
    if frame <= 2:
        svg.add(polygon(star_points(64, 64, 34 - 8 * frame, 8, 4, -90 + 45 * (frame - 1)), WHITE, opacity=f"{0.95 - 0.35 * (frame - 1):.2f}"))
    svg.add(circle(64, 64, ring_r, "none", stroke=WHITE, stroke_width=num(9 * fade + 2), opacity=f"{fade:.2f}"))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        d0 = ring_r + 5 + 6 * f
        d1 = d0 + 6 + 12 * fade
        svg.add(line(64 + math.cos(a) * d0, 64 + math.sin(a) * d0, 64 + math.cos(a) * d1, 64 + math.sin(a) * d1,
                     GOLD_LIGHT if i % 2 else WHITE, 6 * fade + 1.5, opacity=f"{fade:.2f}"))
    return svg.text()


def upgrade_burst(frame):
    """Stars and leaves rising in a green-gold glow around the tree."""
    svg = Svg(256, 256)
    f = frame / UPGRADE_FRAMES
    fade = 1.0 - (frame - 1) / UPGRADE_FRAMES
    glow = svg.radial([(0.0, GOLD_LIGHT, 0.85 * fade), (0.6, GREEN_LIGHT, 0.4 * fade), (1.0, GREEN_LIGHT, 0.0)])
    svg.add(circle(128, 150, 60 + 60 * f, glow))
    svg.add(circle(128, 150, 40 + 70 * f, "none", stroke=GOLD_LIGHT, stroke_width=num(10 * fade + 2), opacity=f"{fade:.2f}"))
    for i in range(7):
        a = math.radians(-90 + (i - 3) * 28)
        d = 30 + 80 * f
        x, y = 128 + math.cos(a) * d, 150 + math.sin(a) * d - 30 * f
        size = (14 if i % 2 else 10) * (0.6 + 0.6 * fade)
        color = GOLD if i % 2 else WHITE
        svg.add(polygon(star_points(x, y, size, size * 0.42, 5), color, opacity=f"{min(1.0, fade + 0.2):.2f}",
                        stroke=GOLD_DARK if i % 2 else GOLD, stroke_width="2"))
    for i, dx in enumerate((-70, 70, -40, 40)):
        y = 190 - 120 * f - i * 8
        svg.add(group(icons.leaf_shape(128 + dx * (0.6 + 0.4 * f), y, 10, GREEN if i % 2 else GREEN_LIGHT, dx * 0.5, GREEN_DEEP),
                      opacity=max(0.1, fade)))
    svg.add(polygon([(128, 60 - 20 * f), (150, 86 - 20 * f), (138, 86 - 20 * f), (138, 110 - 20 * f), (118, 110 - 20 * f),
                     (118, 86 - 20 * f), (106, 86 - 20 * f)], GREEN, stroke=WHITE, stroke_width="4", stroke_linejoin="round",
                    opacity=f"{fade:.2f}"))
    return svg.text()


def sprite(size, elements):
    svg = Svg(size, size)
    for e in elements:
        svg.add(e)
    return svg.text()


def pieces():
    items = [("bubble", bubble())]
    items += [(f"tap_burst_{i}", tap_burst(i)) for i in range(1, TAP_FRAMES + 1)]
    items += [(f"upgrade_burst_{i}", upgrade_burst(i)) for i in range(1, UPGRADE_FRAMES + 1)]
    s = 48 / 128
    items += [
        ("particle_coin", sprite(48, [group(icons.coin_shape(64, 62, 50), f"scale({s:.3f})")])),
        ("particle_drop", sprite(48, [icons.drop(24, 26, 18, GOLD, GOLD_DARK)])),
        ("particle_ghost", sprite(64, [group(icons.ghost(64, 70, 90), "scale(0.5)")])),
        ("particle_spark", sprite(48, [polygon(star_points(24, 24, 22, 7, 4), ORANGE, stroke=RED, stroke_width="2.5", stroke_linejoin="round"),
                                       circle(24, 24, 5, GOLD_LIGHT)])),
        ("particle_star", sprite(48, [polygon(star_points(24, 25, 21, 9, 5), GOLD, stroke=GOLD_DARK, stroke_width="3", stroke_linejoin="round")])),
        ("particle_leaf", sprite(48, icons.leaf_shape(24, 24, 18, GREEN, 35, GREEN_DEEP))),
        ("particle_glow", glow_sprite()),
        ("particle_hat", sprite(64, [group(icons.straw_hat(64, 80, 100), "scale(0.5)")])),
    ]
    return items


def glow_sprite():
    svg = Svg(64, 64)
    svg.add(circle(32, 32, 31, svg.radial([(0.0, WHITE, 0.95), (0.4, GOLD_LIGHT, 0.6), (1.0, GOLD_LIGHT, 0.0)])))
    return svg.text()
