"""Small SVG writing helpers shared by the art generator.

Only shapes, paths, transforms, opacity and linear/radial gradients are used: the game rasterises
with SDL_image's SVG loader, which knows no text, filters, masks, clip paths or <use>.
"""
import math
import re


def num(x):
    """Short decimal form: 12.50 -> 12.5, 3.00 -> 3."""
    s = f"{x:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        out.append(f'{name}="{value}"')
    return " ".join(out)


class Svg:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self.gradients = 0

    def add(self, element):
        self.body.append(element)
        return self

    def text(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">{defs}{"".join(self.body)}</svg>\n')

    # Gradients live in <defs>; each call returns a url() for fill.
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        self.gradients += 1
        gid = f"g{self.gradients}"
        self.defs.append(f'<linearGradient id="{gid}" x1="{pct(x1)}" y1="{pct(y1)}" x2="{pct(x2)}" y2="{pct(y2)}">'
                         + "".join(stop(*s) for s in stops) + "</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        self.gradients += 1
        gid = f"g{self.gradients}"
        focus = ""
        if fx is not None:
            focus = f' fx="{pct(fx)}" fy="{pct(fy)}"'
        self.defs.append(f'<radialGradient id="{gid}" cx="{pct(cx)}" cy="{pct(cy)}" r="{pct(r)}"{focus}>'
                         + "".join(stop(*s) for s in stops) + "</radialGradient>")
        return f"url(#{gid})"


def pct(fraction):
    """Gradient geometry as a percentage of the shape's box: the game's SVG loader reads bare
    numbers as user units even in the default object-box units, percentages it reads right."""
    return num(fraction * 100) + "%"


def stop(offset, color, opacity=1.0):
    extra = "" if opacity >= 1.0 else f' stop-opacity="{opacity:.2f}"'
    return f'<stop offset="{offset:.2f}" stop-color="{color}"{extra}/>'


def circle(cx, cy, r, fill, **kw):
    return f'<circle {attrs(cx=float(cx), cy=float(cy), r=float(r), fill=fill, **kw)}/>'


def ellipse(cx, cy, rx, ry, fill, **kw):
    return f'<ellipse {attrs(cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill, **kw)}/>'


def rect(x, y, w, h, fill, r=0, **kw):
    return f'<rect {attrs(x=float(x), y=float(y), width=float(w), height=float(h), rx=float(r) if r else None, ry=float(r) if r else None, fill=fill, **kw)}/>'


def path(d, fill, **kw):
    return f'<path {attrs(d=d, fill=fill, **kw)}/>'


def polygon(points, fill, **kw):
    pts = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return f'<polygon {attrs(points=pts, fill=fill, **kw)}/>'


def line(x1, y1, x2, y2, stroke, width, **kw):
    return f'<line {attrs(x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), stroke=stroke, stroke_width=float(width), stroke_linecap="round", **kw)}/>'


def group(elements, transform=None, opacity=None):
    head = "<g" + (f' transform="{transform}"' if transform else "") + (f' opacity="{opacity:.2f}"' if opacity is not None else "") + ">"
    return head + "".join(elements) + "</g>"


def poly_path(points, closed=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def star_points(cx, cy, outer, inner, count, rotation=-90.0):
    pts = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 180.0 / count)
        pts.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return pts


def arc_points(cx, cy, r, start_deg, end_deg, steps=24):
    pts = []
    for i in range(steps + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def mix(color_a, color_b, t):
    a = [int(color_a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(color_b[i:i + 2], 16) for i in (1, 3, 5)]
    c = [round(a[i] + (b[i] - a[i]) * t) for i in range(3)]
    return "#" + "".join(f"{v:02X}" for v in c)


def desaturate(svg_text, amount=0.85):
    """The same picture in muted greys: every #RRGGBB colour moves towards its own luminance."""

    def grey(match):
        h = match.group(0)
        r, g, b = (int(h[i:i + 2], 16) for i in (1, 3, 5))
        lum = 0.3 * r + 0.59 * g + 0.11 * b
        out = [round(c + (lum - c) * amount) for c in (r, g, b)]
        return "#" + "".join(f"{min(255, max(0, v)):02X}" for v in out)
    return re.sub(r"#[0-9A-Fa-f]{6}", grey, svg_text)


def rough_bounds(elements):
    """Approximate box (x0, y0, x1, y1) of shape elements drawn without arcs or large transforms:
    circles and ellipses by centre and radii, paths and polygons by their absolute points."""
    xs, ys = [], []
    for e in elements:
        tag = e[1:e.find(" ")]
        vals = dict(re.findall(r'(\w[\w-]*)="([^"]*)"', e))
        if tag in ("circle", "ellipse"):
            cx, cy = float(vals["cx"]), float(vals["cy"])
            rx = float(vals.get("r", vals.get("rx", 0)))
            ry = float(vals.get("r", vals.get("ry", 0)))
            xs += [cx - rx, cx + rx]
            ys += [cy - ry, cy + ry]
        elif tag in ("path", "polygon"):
            text = vals.get("d", vals.get("points", ""))
            # Relative segments (lower-case commands) are short marks; skip their numbers.
            for command, numbers in re.findall(r"([A-Za-z])([^A-Za-z]*)", text if tag == "path" else "M" + text):
                if command.islower():
                    continue
                nums = [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?", numbers)]
                xs += nums[0::2]
                ys += nums[1::2]
    return min(xs), min(ys), max(xs), max(ys)
