"""Drawing helpers shared by every picture: the palette, the one stroke weight, SVG elements and the registry.

Pictures are plain functions that add elements to a `Pic`; `generate.py` writes one SVG per registered picture.
Coordinates are SVG's (y grows downwards) in design units; the SVG's width and height are the picture's size in
design units, and the build renders it at 1x, 2x and 4x.
"""

import math

# One stroke weight for every outline and line icon.
STROKE = 3

# Block and interface colours of the app, so the art sits with the tints the code applies.
C = {
    # standard edition
    "red": "#C0392A", "red_hi": "#FF4F3D",
    "gold": "#D7A127", "gold_hi": "#FFBF30",
    "blue": "#3398DB", "blue_hi": "#00BFFF",
    "teal": "#1ABC9B", "teal_hi": "#00FF7F",
    "navy": "#2C354E", "slate": "#2C3E50", "steel": "#425D78", "denim": "#3361A1",
    "sky": "#00BFFF", "tomato": "#FF6347", "text": "#646464", "paper": "#FAFAFF",
    "line": "#DADADA", "mist": "#E9EEF4", "cloud": "#F3F6FA",
    # licensed edition
    "yellow": "#FFDC00", "yellow_hi": "#FFFF2B",
    "orange": "#FE6E16", "orange_hi": "#FFA044",
    "lblue": "#4495C7", "lblue_hi": "#74C9FF",
    "lteal": "#4FBEBE", "lteal_hi": "#81F5F5",
    "ink": "#161616", "coal": "#202020", "ash": "#4A4A4A", "smoke": "#3D3B35",
    # shared
    "white": "#FFFFFF", "skin": "#FFD9B8", "skin_dark": "#E8B48C",
    "green": "#2ECC71", "grass": "#27AE60",
}

# Ink of outlines: navy for the standard edition, near-black for the licensed one.
INK_STD = C["navy"]
INK_LIC = C["ink"]


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.3f}".rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


def E(tag, *children, **attrs):
    """An SVG element; attribute names use _ for - (stroke_width -> stroke-width), a trailing _ is dropped."""
    parts = []
    for k, v in attrs.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("__", ":").replace("_", "-")
        parts.append(f'{k}="{fmt(v)}"')
    head = f"<{tag}" + ("" if not parts else " " + " ".join(parts))
    kids = [c for c in children if c]
    if not kids:
        return head + "/>"
    return head + ">" + "".join(kids) + f"</{tag}>"


def g(*children, **attrs):
    return E("g", *children, **attrs)


def rect(x, y, w, h, r=0, **a):
    return E("rect", x=x, y=y, width=w, height=h, rx=r if r else None, **a)


def circle(cx, cy, r, **a):
    return E("circle", cx=cx, cy=cy, r=r, **a)


def ellipse(cx, cy, rx, ry, **a):
    return E("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **a)


def path(d, **a):
    return E("path", d=d, **a)


def line(x1, y1, x2, y2, **a):
    return E("line", x1=x1, y1=y1, x2=x2, y2=y2, **a)


def poly(points, **a):
    return E("polygon", points=" ".join(f"{fmt(x)},{fmt(y)}" for x, y in points), **a)


def polyline(points, **a):
    return E("polyline", points=" ".join(f"{fmt(x)},{fmt(y)}" for x, y in points), **a)


def text(x, y, s, size, fill, weight=900, anchor="middle", family="Roboto", **a):
    return E("text", s, x=x, y=y, font_family=family, font_size=size, font_weight=weight, fill=fill,
             text_anchor=anchor, **a)


def ink(colour, width=STROKE):
    """Outline style: round caps and joins at the one stroke weight."""
    return dict(stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def filled(fill, outline=None, width=STROKE):
    a = dict(fill=fill)
    if outline:
        a.update(ink(outline, width))
    return a


def stroked(colour, width=STROKE):
    a = dict(fill="none")
    a.update(ink(colour, width))
    return a


def translate(x, y, *children):
    return g(*children, transform=f"translate({fmt(x)} {fmt(y)})")


def place(x, y, s, *children, rot=0):
    """Children drawn around their own origin, moved to (x, y), scaled by s and turned by rot degrees."""
    t = f"translate({fmt(x)} {fmt(y)})"
    if rot:
        t += f" rotate({fmt(rot)})"
    if s != 1:
        t += f" scale({fmt(s)})"
    return g(*children, transform=t)


def flip_x(cx, *children):
    return g(*children, transform=f"translate({fmt(2 * cx)} 0) scale(-1 1)")


def arc_pt(cx, cy, r, deg):
    """Point on a circle; 0 degrees is straight up, clockwise positive (as the dials count)."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def arrow_head(tip, direction_deg, size, fill, outline=None):
    """A rounded triangular arrow head whose tip is at `tip`, pointing along direction (0 = up, clockwise)."""
    x, y = tip
    a = math.radians(direction_deg)
    dx, dy = math.sin(a), -math.cos(a)
    px, py = -dy, dx
    back = (x - dx * size, y - dy * size)
    p1 = (back[0] + px * size * 0.62, back[1] + py * size * 0.62)
    p2 = (back[0] - px * size * 0.62, back[1] - py * size * 0.62)
    style = filled(fill, outline or fill, STROKE if outline else 1.5)
    return poly([tip, p1, p2], **style)


def glow(pic, gid, colour, inner_opacity=1.0):
    """A radial gradient from a solid core to clear, for lights."""
    pic.defs.append(E("radialGradient",
                      E("stop", offset=0, stop_color=colour, stop_opacity=inner_opacity),
                      E("stop", offset=0.45, stop_color=colour, stop_opacity=inner_opacity),
                      E("stop", offset=1, stop_color=colour, stop_opacity=0),
                      id=gid))
    return f"url(#{gid})"


class Pic:
    def __init__(self, path, w, h, note):
        self.path = path
        self.w = w
        self.h = h
        self.note = note
        self.defs = []
        self.body = []

    def add(self, *els):
        self.body.extend(e for e in els if e)

    def svg(self):
        defs = E("defs", *self.defs) if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n'
                f"<!-- {self.path}: {self.note}. Written by tools/generate.py; change the drawing there. -->\n"
                + (defs + "\n" if defs else "")
                + "\n".join(self.body) + "\n</svg>\n")


REGISTRY = []


def picture(path, w, h, note):
    """Registers a drawing function for the picture at `path` of size w x h design units."""
    def wrap(fn):
        REGISTRY.append((path, w, h, note, fn))
        return fn
    return wrap


def register(path, w, h, note, fn):
    REGISTRY.append((path, w, h, note, fn))
