"""Block bodies, edit buttons and attach lines.

The bodies are white so that the block colours tint them exactly; the only shading is a band along each body's
bottom edge (grey for the standard look, ink for the licensed look), which multiplies to a darker lip.
Interlocking: every top edge has a notch at x 16..40, 4.2 deep; every body has a tab below its bottom edge at the
same x, reaching the picture's bottom. The bottom edge lies where the next block's top edge lands:
  standard face   H - 0.09 H                       (next block at tail 0.045 H minus head 0.955 H)
  event face      h - (0.028 h + 0.045 H)          (tail offset 0.028 h)
  repeat bottom   Hb - (8/35 Hb - 4 + 0.045 H)     (tail offset 8/35 Hb - 4)
A tab that reaches lower than the notch is hidden under the next block, which is drawn on top of its parent.
"""

from artlib import (C, E, rect, circle, path, picture, register)
from shapes import corner_path

W = 260        # standard and event body width
H = 55         # standard body height
HE = 62        # event body height
WR = 280       # repeat pictures: an inner block at 0.068 WR fits inside
HB = 35        # repeat bottom arm height
R = 6          # body corner size

NOTCH_X0, NOTCH_X1, NOTCH_DEPTH = 16.0, 40.0, 4.2
TAB_X0, TAB_X1 = 15.5, 40.5   # a little wider than the notch so no gap shows beside it
SLOPE = 0.6                    # inward per unit of depth, for notch and tab alike
BAND = 3

YB_STD = H - 0.09 * H
YB_EVENT = HE - (0.028 * HE + 0.045 * H)
YB_BASE = HB - (8.0 / 35.0 * HB - 4 + 0.045 * H)
INNER_X = 0.068 * WR
SPINE_W = 0.063 * WR


def notch(ox=0.0):
    d = NOTCH_DEPTH
    return [(ox + NOTCH_X0, 0, 0), (ox + NOTCH_X0 + SLOPE * d, d, 1.5),
            (ox + NOTCH_X1 - SLOPE * d, d, 1.5), (ox + NOTCH_X1, 0, 0)]


def tab(yb, bottom, ox=0.0):
    """Tab vertices from right to left (the outline runs clockwise)."""
    d = bottom - yb
    return [(ox + TAB_X1, yb, 0), (ox + TAB_X1 - SLOPE * d, bottom, 1.2),
            (ox + TAB_X0 + SLOPE * d, bottom, 1.2), (ox + TAB_X0, yb, 0)]


def standard_outline(w, h, yb):
    return [(0, 0, R)] + notch() + [(w, 0, R), (w, yb, R)] + tab(yb, h) + [(0, yb, R)]


def event_outline(w, h, yb, cap_h=8):
    return [(0, cap_h, R), (w, cap_h, R), (w, yb, R)] + tab(yb, h) + [(0, yb, R)]


def nested_outline(w, h, yb):
    return ([(0, 0, R)] + notch() + [(w, 0, R), (w, yb, R)] + tab(yb, h, INNER_X)
            + [(SPINE_W, yb, 0), (SPINE_W, h, 0), (0, h, 0)])


def base_outline(w, h, yb, with_tab=True):
    return [(0, 0, 0), (w, 0, R), (w, yb, R)] + (tab(yb, h) if with_tab else []) + [(0, yb, R)]


def event_cap(look):
    """The raised hat over the left part of an event block; it merges with the body below y = 8."""
    if look == "round":
        return "M0 24 L0 16 C0 4 12 0 42 0 L94 0 C118 0 130 3 152 8 L152 24 Z"
    return corner_path([(0, 24, 0), (0, 0, 6), (108, 0, 3), (134, 8, 0), (134, 24, 0)], "cut")


def body(pic, outline, look, fill, band_from=0, band_y=None, cap=None, rivets=()):
    """Fills the outline (plus an optional cap) and lays the bottom band inside it."""
    style = "round" if look == "round" else "cut"
    d = corner_path(outline, style)
    cid = "body"
    shape = path(d, fill=fill)
    cap_el = path(cap, fill=fill) if cap else ""
    pic.defs.append(E("clipPath", path(d), id=cid))
    band = ""
    if band_y is not None:
        if look == "round":
            band = rect(band_from, band_y - BAND, pic.w - band_from, BAND, fill="#000000", fill_opacity=0.12,
                        clip_path=f"url(#{cid})")
        else:
            band = rect(band_from, band_y - BAND, pic.w - band_from, BAND, fill=C["ink"],
                        clip_path=f"url(#{cid})")
    dots = [circle(x, y, 2.2, fill=C["ink"]) for x, y in rivets]
    pic.add(cap_el, shape, band, *dots)


def draw_standard(look, fill):
    def fn(pic):
        rv = [(9, 13), (9, 37)] if look == "cut" else ()
        body(pic, standard_outline(W, H, YB_STD), look, fill, band_y=YB_STD, rivets=rv)
    return fn


def draw_event(look, fill):
    def fn(pic):
        rv = [(9, 19), (9, 44)] if look == "cut" else ()
        body(pic, event_outline(W, HE, YB_EVENT), look, fill, band_y=YB_EVENT, cap=event_cap(look), rivets=rv)
    return fn


def draw_nested(look, fill):
    def fn(pic):
        rv = [(9, 13), (9, 30)] if look == "cut" else ()
        body(pic, nested_outline(WR, H, YB_STD), look, fill, band_from=SPINE_W, band_y=YB_STD, rivets=rv)
    return fn


def draw_base(look, fill, with_tab=True):
    def fn(pic):
        yb = YB_BASE if with_tab else HB
        rv = [(9, 9), (9, 19)] if look == "cut" else ()
        body(pic, base_outline(WR, HB, yb, with_tab), look, fill, band_y=yb, rivets=rv)
    return fn


WHITE = C["white"]

register("res/toboBlock.png", W, H, "standard block body, white for tinting", draw_standard("round", WHITE))
register("res/toboBlockStart.png", W, HE, "event block body, white for tinting", draw_event("round", WHITE))
register("res/toboBlockNested.png", WR, H, "repeat block top arm, white for tinting", draw_nested("round", WHITE))
register("res/toboBlockBaseExt.png", WR, HB, "repeat block bottom arm, white for tinting",
         draw_base("round", WHITE))
register("res/bimlet/bimletBlock.png", W, H, "licensed block body, white for tinting", draw_standard("cut", WHITE))
register("res/bimlet/bimletBlockStart.png", W, HE, "licensed event block body, white for tinting",
         draw_event("cut", WHITE))
register("res/bimlet/bimletBlockNested.png", WR, H, "licensed repeat top arm, white for tinting",
         draw_nested("cut", WHITE))
register("res/bimlet/bimletBlockBaseExt.png", WR, HB, "licensed repeat bottom arm, white for tinting",
         draw_base("cut", WHITE))

# Coloured bodies the editor loads ahead of time.
def register_coloured(folder, look, hi_suffix, table):
    for name, maker, size, colour, hi in table:
        register(f"{folder}{name}.png", *size, f"coloured {name}", maker(look, C[colour]))
        register(f"{folder}{name}{hi_suffix}.png", *size, f"coloured {name}, executing", maker(look, C[hi]))


register_coloured("res/", "round", "_highlight", [
    ("ActionBlock", draw_standard, (W, H), "blue", "blue_hi"),
    ("LogicBlock", draw_standard, (W, H), "gold", "gold_hi"),
    ("LogicNested", draw_nested, (WR, H), "gold", "gold_hi"),
    ("LogicBaseExt", draw_base, (WR, HB), "gold", "gold_hi"),
    ("MotionBlock", draw_standard, (W, H), "teal", "teal_hi"),
    ("EventBlock", draw_event, (W, HE), "red", "red_hi"),
])
register("res/LogicBase.png", WR, HB, "coloured repeat bottom without tab", draw_base("round", C["gold"], False))
register("res/LogicBase_highlight.png", WR, HB, "coloured repeat bottom without tab, executing",
         draw_base("round", C["gold_hi"], False))
register_coloured("res/bimlet/", "cut", "_h", [
    ("command_1", draw_event, (W, HE), "yellow", "yellow_hi"),
    ("command_2a", draw_standard, (W, H), "orange", "orange_hi"),
    ("command_2b", draw_nested, (WR, H), "orange", "orange_hi"),
    ("command_2c", draw_base, (WR, HB), "orange", "orange_hi"),
    ("command_3", draw_standard, (W, H), "lblue", "lblue_hi"),
    ("command_4", draw_standard, (W, H), "lteal", "lteal_hi"),
])


def pill(pic, w, h):
    # A light rim keeps a white button visible on the white cards; tinted, it reads as a darker edge.
    pic.add(rect(0, 0, w, h, h / 2, fill=WHITE),
            rect(0.75, 0.75, w - 1.5, h - 1.5, (h - 1.5) / 2, fill="none", stroke="#D2D2D2", stroke_width=1.5))


@picture("res/LargeEditSection.png", 104, 28, "wide pill button, white for tinting")
def large_edit(pic):
    pill(pic, 104, 28)


@picture("res/SmallEditSection.png", 44, 28, "narrow pill button, white for tinting")
def small_edit(pic):
    pill(pic, 44, 28)


@picture("res/TopLine.png", W, 6, "head attach marker, white for tinting")
def top_line(pic):
    pic.add(rect(0, 0, W, 6, 3, fill=WHITE))


@picture("res/BaseLine.png", W, 6, "tail attach marker, white for tinting")
def base_line(pic):
    pic.add(rect(0, 0, W, 6, 3, fill=WHITE))
