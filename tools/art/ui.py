"""Interface pieces. Most are nine-slice shapes: their corners stay as drawn and the edges and the
middle stretch; the insets (left, top, right, bottom, in the SVG's own units) are listed in
NINE_SLICE and in docs/art.md.
"""
import math

from palette import *  # noqa: F401,F403
from svg import Svg, circle, rect, path, polygon, line, star_points, arc_points, mix

NINE_SLICE = {
    "button_*": (36, 30, 36, 42),
    "button_*_pressed": (36, 36, 36, 36),
    "button_disabled": (36, 30, 36, 42),
    "panel": (40, 40, 40, 44),
    "panel_row": (32, 32, 32, 36),
    "popup_frame": (64, 64, 64, 72),
    "popup_header": (64, 30, 64, 40),
    "oxygen_bar_back": (24, 20, 24, 20),
    "oxygen_bar_fill": (20, 16, 20, 16),
    "progress_back": (16, 14, 16, 14),
    "progress_fill": (12, 10, 12, 10),
    "hud_pill": (40, 34, 40, 34),
    "tab_bar": (48, 52, 48, 16),
    "tab_button": (44, 44, 44, 52),
    "tab_button_selected": (44, 44, 44, 52),
    "input_field": (28, 30, 28, 28),
    "slider_track": (16, 12, 16, 12),
    "slider_fill": (16, 12, 16, 12),
    "speech_bubble": (40, 40, 40, 40),
    "booster_bar_back": (16, 14, 16, 14),
    "booster_bar_fill": (12, 10, 12, 10),
}

BUTTONS = {
    "green": FACE_GREEN,
    "blue": FACE_BLUE,
    "orange": FACE_ORANGE,
    "red": FACE_RED,
    "purple": FACE_PURPLE,
}


def button(colors, pressed):
    body, edge, light = colors
    svg = Svg(192, 96)
    drop = 2 if pressed else 10
    top = 6 if pressed else 0
    svg.add(rect(2, top + drop, 188, 84, mix(edge, "#000000", 0.15), 30))
    svg.add(rect(2, top, 188, 84, edge, 30))
    svg.add(rect(6, top + 4, 180, 74, svg.linear([(0.0, light), (0.45, body), (1.0, body)]), 26))
    svg.add(rect(20, top + 10, 152, 18, WHITE, 9, opacity=FACE_GLOSS))
    return svg.text()


def panel():
    svg = Svg(128, 128)
    svg.add(rect(0, 6, 128, 122, CREAM_DARK, 34))
    svg.add(rect(0, 0, 128, 120, CREAM, 34, stroke=WHITE, stroke_width="4"))
    return svg.text()


def panel_row():
    svg = Svg(256, 96)
    svg.add(rect(2, 6, 252, 88, CREAM_DARK, 26))
    svg.add(rect(2, 2, 252, 86, WHITE, 26, stroke=CREAM_DARK, stroke_width="3"))
    return svg.text()


def popup_frame():
    svg = Svg(256, 256)
    svg.add(rect(0, 10, 256, 246, BROWN_DARK, 52))
    svg.add(rect(0, 0, 256, 246, WOOD, 52, stroke=WOOD_DARK, stroke_width="6"))
    svg.add(rect(22, 22, 212, 196, CREAM, 34))
    svg.add(rect(22, 22, 212, 18, CREAM_DARK, 9, opacity="0.6"))
    return svg.text()


def popup_header():
    svg = Svg(320, 96)
    body, edge, light = FACE_GREEN
    svg.add(polygon([(0, 30), (40, 30), (40, 86), (0, 86), (18, 58)], edge))
    svg.add(polygon([(320, 30), (280, 30), (280, 86), (320, 86), (302, 58)], edge))
    svg.add(rect(24, 12, 272, 70, edge, 18))
    svg.add(rect(24, 6, 272, 70, svg.linear([(0.0, light), (1.0, body)]), 18, stroke=edge, stroke_width="5"))
    svg.add(rect(40, 14, 240, 14, WHITE, 7, opacity=FACE_GLOSS))
    return svg.text()


def bar(w, h, back, fill_colors=None, gloss="0.5"):
    svg = Svg(w, h)
    r = h / 2
    if fill_colors is None:
        svg.add(rect(0, 0, w, h, back, r))
        svg.add(rect(4, 4, w - 8, h - 8, mix(back, "#000000", 0.25), r - 4))
    else:
        body, light = fill_colors
        svg.add(rect(0, 0, w, h, svg.linear([(0.0, light), (1.0, body)]), r))
        svg.add(rect(r * 0.6, h * 0.16, w - r * 1.2, h * 0.22, WHITE, h * 0.11, opacity=gloss))
    return svg.text()


def hud_pill():
    svg = Svg(256, 72)
    svg.add(rect(0, 4, 256, 68, "#1E2A4A", 34, opacity="0.35"))
    svg.add(rect(0, 0, 256, 66, "#24304F", 33, opacity="0.55", stroke=WHITE, stroke_width="3"))
    return svg.text()


def tab_bar():
    svg = Svg(256, 180)
    svg.add(rect(0, 0, 256, 220, WOOD_DARK, 44))
    svg.add(rect(0, 8, 256, 220, WOOD, 44))
    svg.add(rect(18, 26, 220, 12, WOOD_LIGHT, 6, opacity="0.6"))
    return svg.text()


def tab_button(selected):
    svg = Svg(200, 170)
    if selected:
        svg.add(rect(4, 8, 192, 158, GOLD_DARK, 40))
        svg.add(rect(4, 4, 192, 154, svg.linear([(0.0, GOLD_LIGHT), (1.0, GOLD)]), 40, stroke=WHITE, stroke_width="5"))
    else:
        svg.add(rect(4, 8, 192, 158, WOOD_DARK, 40))
        svg.add(rect(4, 4, 192, 154, WOOD_LIGHT, 40))
    return svg.text()


def wheel(slots=8):
    svg = Svg(600, 600)
    cx = cy = 300
    r = 270
    svg.add(circle(cx, cy + 8, 296, BROWN_DARK))
    svg.add(circle(cx, cy, 296, WOOD, stroke=WOOD_DARK, stroke_width="8"))
    colors = [GREEN, GOLD, BLUE, ORANGE, PURPLE, GREEN_LIGHT, PINK, CYAN]
    step = 360 / slots
    for i in range(slots):
        # Slot i is centred straight up at angle 0 and the slots follow clockwise.
        a0 = -90 - step / 2 + i * step
        pts = [(cx, cy)] + arc_points(cx, cy, r, a0, a0 + step, 16)
        svg.add(polygon(pts, colors[i % len(colors)]))
        pts_inner = [(cx, cy)] + arc_points(cx, cy, r * 0.96, a0 + 1, a0 + step - 1, 16)
        svg.add(polygon(pts_inner, WHITE, opacity="0.12"))
    for i in range(slots):
        a = math.radians(-90 - step / 2 + i * step)
        svg.add(line(cx, cy, cx + r * math.cos(a), cy + r * math.sin(a), WHITE, 6))
    for i in range(slots * 2):
        a = math.radians(-90 + i * step / 2)
        x, y = cx + 284 * math.cos(a), cy + 284 * math.sin(a)
        svg.add(circle(x, y, 8, GOLD_LIGHT if i % 2 else WHITE, stroke=GOLD_DARK, stroke_width="2"))
    svg.add(circle(cx, cy, 52, GOLD_DARK))
    svg.add(circle(cx, cy - 3, 50, GOLD, stroke=WHITE, stroke_width="6"))
    svg.add(polygon(star_points(cx, cy - 3, 26, 11, 5), WHITE, opacity="0.85"))
    return svg.text()


def wheel_pointer():
    """A gold-rimmed red flapper pointing down onto the wheel, pinned by a round cap."""
    svg = Svg(96, 128)
    tri = [(10, 30), (86, 30), (48, 120)]
    svg.add(polygon([(x, y + 4) for x, y in tri], RED_DARK, stroke=RED_DARK, stroke_width="12", stroke_linejoin="round"))
    svg.add(polygon(tri, RED, stroke=GOLD, stroke_width="8", stroke_linejoin="round"))
    svg.add(polygon([(24, 36), (48, 36), (46, 96)], WHITE, opacity="0.3"))
    svg.add(circle(48, 30, 22, GOLD_DARK))
    svg.add(circle(48, 27, 22, GOLD, stroke=WHITE, stroke_width="4"))
    svg.add(circle(48, 27, 8, GOLD_DARK))
    return svg.text()


def long_press_ring(back):
    svg = Svg(160, 160)
    if back:
        svg.add(circle(80, 80, 66, "none", stroke="#24304F", stroke_width="18", opacity="0.4"))
    else:
        svg.add(circle(80, 80, 66, "none", stroke=WHITE, stroke_width="18"))
        svg.add(circle(80, 80, 66, "none", stroke=GREEN, stroke_width="10"))
    return svg.text()


def toggle(on):
    svg = Svg(160, 84)
    back = GREEN if on else GREY
    svg.add(rect(2, 6, 156, 76, mix(back, "#000000", 0.2), 38))
    svg.add(rect(2, 2, 156, 76, back, 38))
    knob_x = 118 if on else 42
    svg.add(circle(knob_x, 44, 32, mix(GREY_DARK, "#000000", 0.1), opacity="0.4"))
    svg.add(circle(knob_x, 40, 32, WHITE))
    return svg.text()


def input_field():
    svg = Svg(256, 88)
    svg.add(rect(0, 0, 256, 88, CREAM_DARK, 28))
    svg.add(rect(4, 6, 248, 78, WHITE, 24))
    return svg.text()


def slider_knob():
    svg = Svg(72, 72)
    svg.add(circle(36, 40, 30, GREEN_DEEP))
    svg.add(circle(36, 36, 30, WHITE, stroke=GREEN, stroke_width="6"))
    return svg.text()


def speech_bubble():
    svg = Svg(160, 128)
    svg.add(rect(2, 8, 156, 118, BLUE_DARK, 34, opacity="0.35"))
    svg.add(rect(2, 2, 156, 118, WHITE, 34, stroke=BLUE, stroke_width="5"))
    return svg.text()


def speech_tail():
    svg = Svg(64, 48)
    svg.add(path("M6 0 L58 0 L20 44 Z", WHITE, stroke=BLUE, stroke_width="5", stroke_linejoin="round"))
    svg.add(rect(4, 0, 56, 5, WHITE))
    return svg.text()


def booster_slot():
    svg = Svg(160, 160)
    svg.add(circle(80, 86, 72, "#1E2A4A", opacity="0.35"))
    svg.add(circle(80, 80, 72, svg.linear([(0.0, WHITE), (1.0, CREAM_DARK)]), stroke=WHITE, stroke_width="6"))
    svg.add(circle(80, 80, 60, "none", stroke=GOLD, stroke_width="4", opacity="0.8"))
    return svg.text()


def cooldown_shade():
    svg = Svg(160, 160)
    svg.add(circle(80, 80, 72, "#1E2A4A", opacity="0.55"))
    return svg.text()


def spinner():
    svg = Svg(128, 128)
    for i in range(10):
        a = math.radians(-90 + i * 36)
        svg.add(circle(64 + 46 * math.cos(a), 64 + 46 * math.sin(a), 6 + i * 0.7, GREEN if i % 2 else CYAN,
                       opacity=f"{0.2 + 0.08 * i:.2f}"))
    return svg.text()


def pieces():
    items = []
    for name, colors in BUTTONS.items():
        items.append((f"button_{name}", button(colors, False)))
        items.append((f"button_{name}_pressed", button(colors, True)))
    items.append(("button_disabled", button(FACE_GREY, False)))
    items += [("panel", panel()), ("panel_row", panel_row()), ("popup_frame", popup_frame()), ("popup_header", popup_header()),
              ("oxygen_bar_back", bar(256, 40, "#24304F")), ("oxygen_bar_fill", bar(256, 32, None, (CYAN_DARK, CYAN_LIGHT))),
              ("progress_back", bar(160, 28, "#24304F")), ("progress_fill", bar(160, 20, None, (FACE_GREEN[0], FACE_GREEN[2]), FACE_GLOSS)),
              ("hud_pill", hud_pill()), ("tab_bar", tab_bar()), ("tab_button", tab_button(False)),
              ("tab_button_selected", tab_button(True)), ("wheel", wheel(8)), ("wheel_6", wheel(6)),
              ("wheel_pointer", wheel_pointer()), ("long_press_ring", long_press_ring(False)),
              ("long_press_ring_back", long_press_ring(True)), ("toggle_on", toggle(True)), ("toggle_off", toggle(False)),
              ("input_field", input_field()), ("slider_track", bar(256, 24, GREY_DARK)),
              ("slider_fill", bar(256, 24, None, (GREEN, GREEN_LIGHT))), ("slider_knob", slider_knob()),
              ("speech_bubble", speech_bubble()), ("speech_tail", speech_tail()), ("booster_slot", booster_slot()),
              ("cooldown_shade", cooldown_shade()), ("booster_bar_back", bar(160, 28, "#24304F")),
              ("booster_bar_fill", bar(160, 20, None, (GOLD_DARK, GOLD_LIGHT))), ("spinner", spinner())]
    return items
