"""Icons on a 128 x 128 canvas: currencies, boosters, artifacts, wheel prizes, tabs and controls.

Each icon has a darker outline of its own colour so it stays readable on any background.
"""
import math

from palette import *  # noqa: F401,F403
from svg import desaturate, Svg, circle, ellipse, rect, path, polygon, line, group, star_points, poly_path, arc_points, mix, num
import trees

S = 128


def outlined(shape_fn, fill, edge, width=5, **kw):
    return shape_fn(fill, stroke=edge, stroke_width=str(width), stroke_linejoin="round", **kw)


def shine(cx, cy, rx, ry, rotate=-30):
    return ellipse(cx, cy, rx, ry, WHITE, opacity="0.55", transform=f"rotate({rotate} {num(cx)} {num(cy)})")


def leaf_shape(cx, cy, size, fill, rotate=0, vein=None):
    d = (f"M{num(cx)} {num(cy + size)} C{num(cx - size * 0.9)} {num(cy + size * 0.3)} {num(cx - size * 0.6)} {num(cy - size * 0.8)} "
         f"{num(cx)} {num(cy - size)} C{num(cx + size * 0.6)} {num(cy - size * 0.8)} {num(cx + size * 0.9)} {num(cy + size * 0.3)} {num(cx)} {num(cy + size)} Z")
    out = [path(d, fill, transform=f"rotate({rotate} {num(cx)} {num(cy)})")]
    if vein:
        out.append(line(cx, cy + size * 0.85, cx, cy - size * 0.6, vein, max(2, size * 0.12),
                        transform=f"rotate({rotate} {num(cx)} {num(cy)})"))
    return out


def coin_shape(cx, cy, r):
    return [circle(cx, cy + r * 0.1, r, GOLD_DARK),
            circle(cx, cy, r, GOLD, stroke=GOLD_DARK, stroke_width=num(r * 0.1)),
            circle(cx, cy, r * 0.72, "none", stroke=GOLD_DARK, stroke_width=num(r * 0.07), opacity="0.6"),
            *leaf_shape(cx, cy, r * 0.42, GOLD_DARK, 20),
            shine(cx - r * 0.4, cy - r * 0.45, r * 0.26, r * 0.14)]


def cloud_shape(cx, cy, w, fill, edge):
    """A puffy cloud: the same circles drawn twice, wider in the edge colour, then in the fill."""
    h = w * 0.5
    puffs = [(cx - w * 0.28, cy + h * 0.12, h * 0.34), (cx - w * 0.02, cy - h * 0.14, h * 0.5),
             (cx + w * 0.27, cy + h * 0.06, h * 0.38)]
    base = (cx - w * 0.46, cy + h * 0.05, w * 0.92, h * 0.42, h * 0.21)
    out = [rect(base[0] - 4, base[1] - 4, base[2] + 8, base[3] + 8, edge, base[4] + 4)]
    out += [circle(x, y, r + 4.5, edge) for x, y, r in puffs]
    out.append(rect(*base[:4], fill, base[4]))
    out += [circle(x, y, r, fill) for x, y, r in puffs]
    return out


def drop(cx, cy, size, fill, edge):
    d = (f"M{num(cx)} {num(cy - size)} C{num(cx + size * 0.3)} {num(cy - size * 0.4)} {num(cx + size * 0.7)} {num(cy)} "
         f"{num(cx + size * 0.7)} {num(cy + size * 0.35)} A{num(size * 0.7)} {num(size * 0.7)} 0 0 1 {num(cx - size * 0.7)} {num(cy + size * 0.35)} "
         f"C{num(cx - size * 0.7)} {num(cy)} {num(cx - size * 0.3)} {num(cy - size * 0.4)} {num(cx)} {num(cy - size)} Z")
    return path(d, fill, stroke=edge, stroke_width="3.5", stroke_linejoin="round")


def bolt(cx, cy, size, fill, edge, width=5):
    pts = [(0.1, -1), (-0.55, 0.12), (-0.05, 0.12), (-0.2, 1), (0.55, -0.18), (0.05, -0.18), (0.3, -1)]
    return polygon([(cx + x * size, cy + y * size) for x, y in pts], fill, stroke=edge, stroke_width=str(width), stroke_linejoin="round")


def gear(cx, cy, r, teeth, fill, edge):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        radius = r if (i % 4) in (0, 1) else r * 0.78
        pts.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return [polygon(pts, fill, stroke=edge, stroke_width="5", stroke_linejoin="round"),
            circle(cx, cy, r * 0.3, WHITE, stroke=edge, stroke_width="5")]


def arrow_up(cx, cy, size, fill, edge):
    pts = [(0, -1), (0.85, -0.05), (0.38, -0.05), (0.38, 0.95), (-0.38, 0.95), (-0.38, -0.05), (-0.85, -0.05)]
    return polygon([(cx + x * size, cy + y * size) for x, y in pts], fill, stroke=edge, stroke_width="5", stroke_linejoin="round")


def speaker(notes):
    out = [polygon([(22, 50), (40, 50), (62, 30), (62, 98), (40, 78), (22, 78)], BLUE, stroke=BLUE_DARK,
                   stroke_width="5", stroke_linejoin="round")]
    out += notes
    return out


def music_note(fill, edge):
    return [path("M50 92 L50 34 L98 24 L98 82", "none", stroke=edge, stroke_width="9", stroke_linejoin="round", stroke_linecap="round"),
            path("M50 34 L98 24", "none", stroke=edge, stroke_width="14", stroke_linecap="round"),
            ellipse(40, 92, 15, 12, fill, stroke=edge, stroke_width="5"),
            ellipse(88, 82, 15, 12, fill, stroke=edge, stroke_width="5")]


def slash():
    return [line(24, 24, 104, 104, WHITE, 16), line(24, 24, 104, 104, RED, 9)]


def bee():
    body = [ellipse(66, 70, 34, 26, GOLD, stroke=INK, stroke_width="5"),
            path("M56 46 Q50 70 56 94", "none", stroke=INK, stroke_width="8"),
            path("M76 46 Q82 70 76 94", "none", stroke=INK, stroke_width="8"),
            circle(96, 66, 4, INK), polygon([(32, 70), (20, 64), (20, 76)], INK)]
    wings = [ellipse(52, 38, 16, 22, BLUE_LIGHT, stroke=BLUE_DARK, stroke_width="4", opacity="0.95", transform="rotate(-25 52 38)"),
             ellipse(76, 36, 14, 20, BLUE_LIGHT, stroke=BLUE_DARK, stroke_width="4", opacity="0.95", transform="rotate(20 76 36)")]
    return wings + body + [path("M92 48 Q98 34 106 32", "none", stroke=INK, stroke_width="4", stroke_linecap="round")]


def hand():
    edge = INK
    skin = WHITE
    out = [rect(38, 96, 52, 22, BLUE, 6, stroke=BLUE_DARK, stroke_width="5"),
           path("M44 98 L40 66 Q38 56 46 56 Q54 56 56 66 L56 18 Q56 8 65 8 Q74 8 74 18 L74 54 "
                "Q84 48 90 56 Q100 52 104 62 L104 78 Q104 92 92 98 Z", skin, stroke=edge, stroke_width="5", stroke_linejoin="round"),
           line(74, 56, 74, 70, edge, 4), line(89, 58, 89, 72, edge, 4)]
    return out


def shield(fill, edge):
    return path("M64 10 L104 24 L104 60 Q104 96 64 118 Q24 96 24 60 L24 24 Z", fill, stroke=edge, stroke_width="5", stroke_linejoin="round")


def bug(cx, cy, r):
    return [ellipse(cx, cy, r, r * 1.1, RED, stroke=INK, stroke_width="4"),
            line(cx, cy - r * 1.05, cx, cy + r * 1.05, INK, 3.5),
            circle(cx - r * 0.45, cy - r * 0.1, r * 0.2, INK), circle(cx + r * 0.45, cy + r * 0.35, r * 0.2, INK),
            circle(cx, cy - r * 1.15, r * 0.45, INK),
            line(cx - r * 0.2, cy - r * 1.5, cx - r * 0.55, cy - r * 1.9, INK, 3), line(cx + r * 0.2, cy - r * 1.5, cx + r * 0.55, cy - r * 1.9, INK, 3)]


def ghost(cx, cy, size):
    w, h = size, size * 1.15
    d = (f"M{num(cx - w * 0.5)} {num(cy + h * 0.45)} L{num(cx - w * 0.5)} {num(cy - h * 0.05)} "
         f"A{num(w * 0.5)} {num(w * 0.5)} 0 0 1 {num(cx + w * 0.5)} {num(cy - h * 0.05)} L{num(cx + w * 0.5)} {num(cy + h * 0.45)} "
         f"Q{num(cx + w * 0.375)} {num(cy + h * 0.3)} {num(cx + w * 0.25)} {num(cy + h * 0.45)} Q{num(cx + w * 0.125)} {num(cy + h * 0.6)} {num(cx)} {num(cy + h * 0.45)} "
         f"Q{num(cx - w * 0.125)} {num(cy + h * 0.3)} {num(cx - w * 0.25)} {num(cy + h * 0.45)} Q{num(cx - w * 0.375)} {num(cy + h * 0.6)} {num(cx - w * 0.5)} {num(cy + h * 0.45)} Z")
    return [path(d, "#F4F8FF", stroke="#7C8DB5", stroke_width="5", stroke_linejoin="round"),
            ellipse(cx - w * 0.16, cy, w * 0.07, w * 0.1, INK), ellipse(cx + w * 0.16, cy, w * 0.07, w * 0.1, INK),
            ellipse(cx - w * 0.28, cy + w * 0.14, w * 0.07, w * 0.04, PINK, opacity="0.8"),
            ellipse(cx + w * 0.28, cy + w * 0.14, w * 0.07, w * 0.04, PINK, opacity="0.8")]


def straw_hat(cx, cy, w):
    return [ellipse(cx, cy, w * 0.55, w * 0.13, GOLD_LIGHT, stroke=GOLD_DARK, stroke_width="4"),
            path(f"M{num(cx - w * 0.28)} {num(cy)} Q{num(cx - w * 0.26)} {num(cy - w * 0.32)} {num(cx)} {num(cy - w * 0.32)} "
                 f"Q{num(cx + w * 0.26)} {num(cy - w * 0.32)} {num(cx + w * 0.28)} {num(cy)} Z", GOLD, stroke=GOLD_DARK, stroke_width="4"),
            rect(cx - w * 0.28, cy - w * 0.1, w * 0.56, w * 0.08, RED)]


def four_arrows(fill, edge):
    head = []
    for rot in (0, 90, 180, 270):
        head.append(polygon([(64, 10), (84, 32), (71, 32), (71, 57), (57, 57), (57, 32), (44, 32)], fill,
                            stroke=edge, stroke_width="5", stroke_linejoin="round", transform=f"rotate({rot} 64 64)"))
    return head + [rect(52, 52, 24, 24, fill, 4)]


def pieces():
    items = {}

    def icon(name, elements):
        svg = Svg(S, S)
        for e in (elements(svg) if callable(elements) else elements):
            svg.add(e)
        items[name] = svg.text()

    # Currencies
    icon("coin", coin_shape(64, 62, 50))
    icon("relic", relic_gem() + [polygon(star_points(98, 18, 10, 3, 4), WHITE)])
    icon("oxygen", [circle(60, 66, 46, CYAN_LIGHT, stroke=CYAN_DARK, stroke_width="5"),
                    circle(60, 66, 38, CYAN, opacity="0.35"),
                    *leaf_shape(60, 68, 22, GREEN, 30, GREEN_DARK),
                    shine(42, 44, 12, 6, -40),
                    circle(104, 30, 12, CYAN_LIGHT, stroke=CYAN_DARK, stroke_width="4"),
                    circle(98, 104, 8, CYAN_LIGHT, stroke=CYAN_DARK, stroke_width="3.5")])

    # Boosters
    icon("booster_gold_rain", cloud_shape(64, 44, 96, WHITE, BLUE_DARK) +
         [drop(36, 92, 13, GOLD, GOLD_DARK), drop(64, 104, 13, GOLD, GOLD_DARK), drop(92, 92, 13, GOLD, GOLD_DARK),
          shine(48, 34, 10, 5, -20)])
    icon("booster_ghost_farmer", ghost(64, 74, 78) + straw_hat(64, 38, 78))
    icon("booster_critical_boost", [polygon(star_points(64, 64, 58, 34, 10, -90), RED, stroke=RED_DARK, stroke_width="5", stroke_linejoin="round"),
                                    circle(64, 64, 30, ORANGE),
                                    bolt(64, 64, 34, GOLD, GOLD_DARK)])
    icon("booster_scarecrow", [line(64, 60, 64, 124, WOOD_DARK, 10), line(14, 82, 114, 82, WOOD_DARK, 10),
                               path("M30 78 L22 96 L34 92 Z", GOLD), path("M98 78 L106 96 L94 92 Z", GOLD),
                               rect(40, 74, 48, 40, RED, 8, stroke=RED_DARK, stroke_width="4"),
                               line(52, 74, 52, 114, RED_DARK, 3), line(76, 74, 76, 114, RED_DARK, 3),
                               circle(64, 52, 26, WOOD_LIGHT, stroke=WOOD_DARK, stroke_width="5"),
                               circle(55, 50, 4, INK), circle(73, 50, 4, INK),
                               path("M52 62 Q64 70 76 62", "none", stroke=INK, stroke_width="3.5", stroke_linecap="round"),
                               *straw_hat(64, 30, 76)])

    # Artifacts
    icon("artifact_gold_bonus", [ellipse(64, 108, 44, 10, GOLD_DARK, opacity="0.4"),
                                 *coin_shape(44, 38, 20), *coin_shape(82, 32, 18), *coin_shape(64, 22, 16),
                                 path("M22 56 L106 56 L98 100 Q96 112 84 112 L44 112 Q32 112 30 100 Z", BROWN, stroke=BROWN_DARK, stroke_width="5", stroke_linejoin="round"),
                                 rect(16, 48, 96, 16, WOOD, 8, stroke=BROWN_DARK, stroke_width="5"),
                                 *leaf_shape(64, 86, 14, GOLD, 0, GOLD_DARK)])
    icon("artifact_critical", [polygon([(64, 6), (92, 44), (78, 118), (50, 118), (36, 44)], RED, stroke=RED_DARK, stroke_width="5", stroke_linejoin="round"),
                               polygon([(64, 6), (74, 46), (54, 46)], mix(RED, WHITE, 0.45)),
                               polygon([(54, 46), (74, 46), (68, 118), (60, 118)], mix(RED, WHITE, 0.2)),
                               bolt(98, 86, 20, GOLD, GOLD_DARK, 4), polygon(star_points(26, 28, 11, 3.5, 4), GOLD)])
    icon("artifact_booster_discount", [rect(52, 10, 24, 18, WOOD, 4, stroke=BROWN_DARK, stroke_width="4"),
                                       path("M54 28 L74 28 L74 44 Q104 56 104 84 Q104 118 64 118 Q24 118 24 84 Q24 56 54 44 Z", BLUE_LIGHT,
                                            stroke=BLUE_DARK, stroke_width="5", stroke_linejoin="round"),
                                       path("M28 80 Q64 70 100 80 Q102 114 64 114 Q26 114 28 80 Z", PURPLE),
                                       bolt(64, 92, 16, GOLD, GOLD_DARK, 3.5), shine(44, 64, 8, 5, -40),
                                       arrow_down_tag(96, 30)])
    icon("artifact_tree_discount", [path("M30 52 L86 52 L80 112 L36 112 Z", GREEN, stroke=GREEN_DEEP, stroke_width="5", stroke_linejoin="round"),
                                    path("M84 62 L114 40", "none", stroke=GREEN_DEEP, stroke_width="13", stroke_linecap="round"),
                                    path("M84 62 L114 40", "none", stroke=GREEN, stroke_width="6", stroke_linecap="round"),
                                    path("M40 52 Q58 22 78 52", "none", stroke=GREEN_DEEP, stroke_width="6"),
                                    *leaf_shape(58, 80, 14, GREEN_LIGHT, -20, GREEN_DEEP),
                                    drop(116, 56, 6, BLUE_LIGHT, BLUE_DARK), drop(108, 70, 6, BLUE_LIGHT, BLUE_DARK),
                                    arrow_down_tag(28, 30)])

    # Wheel prizes
    icon("wheel_gold", [*coin_shape(40, 78, 28), *coin_shape(88, 78, 28), *coin_shape(64, 46, 30)])
    icon("wheel_extra_spin", spin_arrows(GREEN, GREEN_DEEP))
    icon("wheel_card", [rect(26, 18, 64, 90, PURPLE, 10, stroke=PURPLE_DARK, stroke_width="5", transform="rotate(-12 58 63)"),
                        rect(40, 22, 64, 90, CREAM, 10, stroke=WOOD_DARK, stroke_width="5", transform="rotate(8 72 67)"),
                        *trees_mark(72, 66), polygon(star_points(92, 32, 9, 3, 4), GOLD)])
    icon("wheel_miracle_rain", cloud_shape(64, 44, 96, WHITE, BLUE_DARK) +
         [drop(36, 94, 12, BLUE, BLUE_DARK), drop(64, 104, 12, CYAN, CYAN_DARK), drop(92, 94, 12, BLUE, BLUE_DARK),
          polygon(star_points(98, 18, 12, 4, 4), GOLD), polygon(star_points(22, 24, 8, 2.5, 4), GOLD)])
    icon("wheel_bee", bee())
    icon("wheel_anti_bug", [shield(GREEN, GREEN_DEEP), shine(44, 36, 10, 5, -30), *bug(64, 70, 20),
                            line(34, 100, 94, 40, WHITE, 12), line(34, 100, 94, 40, RED, 6)])

    # Tabs and controls
    icon("tab_trees", [rect(56, 70, 16, 44, BROWN, 5, stroke=BROWN_DARK, stroke_width="4"),
                       circle(64, 50, 40, GREEN, stroke=GREEN_DEEP, stroke_width="5"),
                       circle(50, 36, 12, GREEN_LIGHT, opacity="0.8"), circle(80, 58, 8, GREEN_DARK, opacity="0.6")])
    icon("tab_boosters", [bolt(64, 64, 56, GOLD, GOLD_DARK, 6), shine(58, 30, 6, 3, -60)])
    icon("tab_shop", [path("M40 44 Q40 14 64 14 Q88 14 88 44", "none", stroke=WOOD_DARK, stroke_width="8", stroke_linecap="round"),
                      path("M20 40 L108 40 L100 112 Q99 118 92 118 L36 118 Q29 118 28 112 Z", ORANGE, stroke=ORANGE_DARK, stroke_width="5", stroke_linejoin="round"),
                      *leaf_shape(64, 80, 18, GREEN, 15, GREEN_DEEP), circle(40, 52, 5, ORANGE_DARK), circle(88, 52, 5, ORANGE_DARK)])
    icon("tab_move", four_arrows(BLUE, BLUE_DARK))
    icon("settings", gear(64, 64, 52, 8, GREY, GREY_DARK))
    icon("close", [circle(64, 64, 54, RED, stroke=RED_DARK, stroke_width="5"),
                   line(42, 42, 86, 86, WHITE, 14), line(86, 42, 42, 86, WHITE, 14)])
    icon("done", [circle(64, 64, 54, GREEN, stroke=GREEN_DEEP, stroke_width="5"),
                  path("M36 66 L56 86 L94 44", "none", stroke=WHITE, stroke_width="14", stroke_linecap="round", stroke_linejoin="round")])
    icon("video", [rect(10, 24, 108, 80, PURPLE, 20, stroke=PURPLE_DARK, stroke_width="5"),
                   polygon([(50, 44), (86, 64), (50, 84)], WHITE, stroke=WHITE, stroke_width="6", stroke_linejoin="round"),
                   shine(28, 38, 8, 4, -30)])
    icon("badge", [circle(64, 64, 52, RED, stroke=WHITE, stroke_width="8"),
                   rect(56, 28, 16, 46, WHITE, 8), circle(64, 92, 9, WHITE)])
    icon("level_up", [arrow_up(64, 62, 54, GREEN, GREEN_DEEP), shine(50, 30, 8, 4, -45)])
    icon("lock", [path("M38 58 L38 40 Q38 14 64 14 Q90 14 90 40 L90 58", "none", stroke=GREY_DARK, stroke_width="12"),
                  rect(24, 54, 80, 64, GOLD, 14, stroke=GOLD_DARK, stroke_width="5"),
                  circle(64, 80, 9, BROWN_DARK), rect(60, 82, 8, 20, BROWN_DARK, 3), shine(40, 66, 8, 4, -20)])
    icon("hand", hand())
    icon("sound_on", speaker([path("M76 46 Q88 64 76 82", "none", stroke=BLUE_DARK, stroke_width="8", stroke_linecap="round"),
                              path("M88 32 Q110 64 88 96", "none", stroke=BLUE_DARK, stroke_width="8", stroke_linecap="round")]))
    icon("sound_off", speaker([line(78, 48, 106, 80, RED, 9), line(106, 48, 78, 80, RED, 9)]))
    icon("music_on", music_note(BLUE, BLUE_DARK))
    icon("music_off", music_note(GREY, GREY_DARK) + slash())
    icon("star", [polygon(star_points(64, 68, 58, 26, 5), GOLD, stroke=GOLD_DARK, stroke_width="5", stroke_linejoin="round"),
                  shine(50, 46, 8, 4, -30)])
    icon("star_empty", [polygon(star_points(64, 68, 58, 26, 5), GREY_LIGHT, stroke=GREY_DARK, stroke_width="5", stroke_linejoin="round")])
    icon("plus", [circle(64, 64, 54, GREEN, stroke=GREEN_DEEP, stroke_width="5"), line(64, 36, 64, 92, WHITE, 14), line(36, 64, 92, 64, WHITE, 14)])
    icon("clock", [circle(64, 64, 52, WHITE, stroke=BLUE_DARK, stroke_width="7"), line(64, 64, 64, 34, INK, 7), line(64, 64, 84, 74, INK, 7),
                   circle(64, 64, 6, INK)])
    icon("sell", [*coin_shape(54, 70, 42), arrow_up(104, 34, 20, GREEN, GREEN_DEEP)])
    icon("exchange", [*coin_shape(40, 42, 28), group(relic_gem(), "translate(60 56) scale(0.5)"),
                      path("M26 84 Q30 108 56 110", "none", stroke=GREEN_DEEP, stroke_width="7", stroke_linecap="round"),
                      polygon([(52, 100), (66, 110), (52, 120)], GREEN_DEEP)])
    icon("reload_boosters", spin_arrows(GOLD, GOLD_DARK) + [bolt(64, 64, 26, GOLD, GOLD_DARK, 4)])
    icon("no_network", [path("M16 52 Q64 8 112 52", "none", stroke=BLUE_DARK, stroke_width="12", stroke_linecap="round"),
                        path("M34 72 Q64 44 94 72", "none", stroke=BLUE_DARK, stroke_width="12", stroke_linecap="round"),
                        circle(64, 96, 10, BLUE_DARK), *slash()])
    icon("mail", [rect(12, 28, 104, 74, WHITE, 12, stroke=BLUE_DARK, stroke_width="5"),
                  path("M16 34 L64 72 L112 34", "none", stroke=BLUE_DARK, stroke_width="5", stroke_linejoin="round")])
    # Bar buttons of the timed boosters show a muted picture while they recharge.
    for name in ("booster_gold_rain", "booster_ghost_farmer", "booster_critical_boost"):
        items[name + "_recharging"] = desaturate(items[name])
    return sorted(items.items())


def relic_gem():
    return [polygon([(64, 8), (106, 40), (90, 116), (38, 116), (22, 40)], PURPLE, stroke=PURPLE_DARK, stroke_width="5", stroke_linejoin="round"),
            polygon([(64, 8), (80, 44), (48, 44)], PURPLE_LIGHT, opacity="0.9"),
            polygon([(22, 40), (48, 44), (38, 116)], PURPLE_DARK, opacity="0.45"),
            polygon([(48, 44), (80, 44), (72, 116), (56, 116)], mix(PURPLE, WHITE, 0.25)),
            polygon([(106, 40), (80, 44), (90, 116)], PURPLE_DARK, opacity="0.25"),
            shine(50, 30, 8, 4, -40)]


def arrow_down_tag(cx, cy):
    return polygon([(cx - 13, cy - 14), (cx + 13, cy - 14), (cx + 13, cy + 2), (cx + 22, cy + 2), (cx, cy + 22), (cx - 22, cy + 2), (cx - 13, cy + 2)],
                   GREEN, stroke=GREEN_DEEP, stroke_width="4", stroke_linejoin="round")


def spin_arrows(fill, edge):
    out = []
    for rot in (0, 180):
        arc = arc_points(64, 64, 40, 200, 330, 14)
        d = poly_path(arc, closed=False)
        out.append(path(d, "none", stroke=edge, stroke_width="20", stroke_linecap="round", transform=f"rotate({rot} 64 64)"))
        out.append(path(d, "none", stroke=fill, stroke_width="11", stroke_linecap="round", transform=f"rotate({rot} 64 64)"))
        ex, ey = arc[-1]
        out.append(polygon([(ex + 16, ey - 12), (ex + 8, ey + 22), (ex - 16, ey + 2)], fill, stroke=edge, stroke_width="4",
                           stroke_linejoin="round", transform=f"rotate({rot} 64 64)"))
    return out


def trees_mark(cx, cy):
    return [rect(cx - 4, cy + 8, 8, 22, BROWN, 3), circle(cx, cy, 20, GREEN, stroke=GREEN_DEEP, stroke_width="4"),
            circle(cx - 7, cy - 7, 6, GREEN_LIGHT)]


def logo(table):
    """The loading screen's emblem: a big oxygen bubble holding a grand tree."""
    svg = Svg(512, 512)
    glow = svg.radial([(0.0, "#FFF6C2", 0.9), (0.7, "#FFE27A", 0.3), (1.0, "#FFE27A", 0.0)])
    inside = svg.radial([(0.0, CYAN_LIGHT, 0.35), (0.85, CYAN_LIGHT, 0.55), (1.0, CYAN, 0.9)], fx=0.35, fy=0.3)
    svg.add(circle(256, 256, 254, glow))
    svg.add(circle(256, 262, 200, inside))
    svg.add(path("M92 360 Q256 300 420 360 Q400 420 256 460 Q112 420 92 360 Z", GREEN))
    oak = next(t for t in table if t["slug"] == "oak")
    body, extras, _, _ = trees.draw_tree(oak, 5)
    svg.add(group(body + extras, "translate(256 392) scale(1.05) translate(-120 -284)"))
    svg.add(circle(256, 262, 200, "none", stroke=WHITE, stroke_width="14", opacity="0.9"))
    svg.add(shine(170, 150, 46, 20, -40))
    for x, y, r in ((430, 120, 26), (470, 200, 14), (70, 170, 18)):
        svg.add(circle(x, y, r, CYAN_LIGHT, stroke=CYAN_DARK, stroke_width="6", opacity="0.95"))
    return svg.text()


def app_icon(table):
    svg = Svg(512, 512)
    sky = svg.linear([(0.0, SKY_DAY_TOP), (1.0, SKY_DAY_BOTTOM)])
    glow = svg.radial([(0.0, "#FFF6C2", 0.95), (0.6, "#FFE27A", 0.35), (1.0, "#FFE27A", 0.0)])
    svg.add(rect(0, 0, 512, 512, sky))
    svg.add(circle(256, 230, 230, glow))
    svg.add(path("M0 400 Q140 350 256 380 Q380 410 512 360 L512 512 L0 512 Z", GREEN_LIGHT))
    svg.add(path("M0 440 Q170 400 300 430 Q420 455 512 420 L512 512 L0 512 Z", GREEN))
    oak = next(t for t in table if t["slug"] == "oak")
    body, extras, _, _ = trees.draw_tree(oak, 5)
    svg.add(group(body + extras, "translate(256 450) scale(1.55) translate(-120 -284)"))
    svg.add(circle(400, 120, 56, CYAN_LIGHT, stroke=CYAN_DARK, stroke_width="10", opacity="0.95"))
    svg.add(group(leaf_shape(400, 122, 26, GREEN, 30, GREEN_DARK)))
    svg.add(shine(378, 96, 16, 8, -40))
    svg.add(circle(448, 200, 18, CYAN_LIGHT, stroke=CYAN_DARK, stroke_width="6"))
    for x, y, r in ((90, 120, 22), (130, 200, 14)):
        svg.add(polygon(star_points(x, y, r, r * 0.3, 4), WHITE))
    return svg.text()
