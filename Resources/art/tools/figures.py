"""The two robots and the hand, as groups that other pictures place and scale.

Tobo (standard edition): a white robot with a navy visor, blue ears and arms, cyan eyes, on two wheels.
Bimlet (licensed edition): a round yellow character with a black visor, black horns and feet, an orange belly.
Both are drawn around local coordinates of a 148 x 200 box (front) or a 110 x 180 box (side, facing right).
`tint=True` draws Bimlet in white and greys, for the pictures the app tints yellow.
"""

from artlib import (C, STROKE, g, rect, circle, ellipse, path, line, filled, stroked)

INK = C["navy"]
LINK = C["ink"]


def shadow(cx, cy, rx, ry=5):
    return ellipse(cx, cy, rx, ry, fill="#000000", fill_opacity=0.12)


# Tobo, front view, in a 148 x 200 box: chest lens centred at (74, 77.1) = (0.5 w, h - 0.6143 h).
TOBO_LENS = (74, 200 - 0.6143 * 200)


def tobo_front(lens=True, eyes_lit=True):
    o = filled(C["white"], INK)
    blue = filled(C["blue"], INK)
    eye = C["sky"] if eyes_lit else "#9AA5B5"
    lx, ly = TOBO_LENS
    parts = [
        shadow(74, 193, 52),
        circle(50, 170, 19, **filled(C["navy"], INK)), circle(50, 170, 7, fill=C["blue"]),
        circle(98, 170, 19, **filled(C["navy"], INK)), circle(98, 170, 7, fill=C["blue"]),
        rect(18, 70, 16, 52, 8, **blue), rect(114, 70, 16, 52, 8, **blue),
        rect(64, 50, 20, 10, 3, **filled("#C9D2DE", INK)),
        rect(32, 57, 84, 100, 22, **o),
        rect(52, 102, 44, 36, 10, **filled(C["navy"], INK)),
        line(62, 113, 86, 113, **stroked("#7F8BA0")), line(62, 120, 86, 120, **stroked("#7F8BA0")),
        line(62, 127, 86, 127, **stroked("#7F8BA0")),
        line(74, 16, 74, 8, **stroked(INK)), circle(74, 6.5, 5, **filled(C["red"], INK)),
        rect(24, 24, 10, 20, 4, **blue), rect(114, 24, 10, 20, 4, **blue),
        rect(30, 14, 88, 40, 16, **o),
        rect(39, 21, 70, 26, 12, fill=C["navy"]),
        circle(57, 33, 6.5, fill=eye), circle(91, 33, 6.5, fill=eye),
        circle(59, 31, 2, fill=C["white"]), circle(93, 31, 2, fill=C["white"]),
        path("M68 40 Q74 44 80 40", **stroked(C["white"], 2.5)),
    ]
    if lens:
        parts += [circle(lx, ly, 12.5, **filled("#D5DCE6", INK)), circle(lx, ly, 7.5, fill="#EEF2F7")]
    return g(*parts)


# Tobo's head alone, 160 x 128: lights centred at (0.3065 w, 0.6048 h) and (0.6935 w, 0.6048 h) from the top.
HEAD_LIGHTS = ((0.3065 * 160, 128 - 0.3952 * 128), (0.6935 * 160, 128 - 0.3952 * 128))


def tobo_head():
    o = filled(C["white"], INK)
    blue = filled(C["blue"], INK)
    (l1x, ly), (l2x, _) = HEAD_LIGHTS
    return g(
        line(80, 30, 80, 16, **stroked(INK)), circle(80, 11, 8, **filled(C["red"], INK)),
        rect(3, 58, 14, 36, 6, **blue), rect(143, 58, 14, 36, 6, **blue),
        rect(12, 30, 136, 94, 30, **o),
        rect(24, 50, 112, 56, 24, fill=C["navy"]),
        circle(l1x, ly, 14, fill="#5E6A80"), circle(l1x, ly, 10, fill="#8C98AC"),
        circle(l2x, ly, 14, fill="#5E6A80"), circle(l2x, ly, 10, fill="#8C98AC"),
        path("M70 95 Q80 101 90 95", **stroked(C["white"], STROKE)),
    )


def tobo_side():
    """Side view facing right, feet on y = 180, centred on x = 0."""
    o = filled(C["white"], INK)
    return g(
        circle(0, 158, 21, **filled(C["navy"], INK)), circle(0, 158, 8, fill=C["blue"]),
        rect(-24, 62, 50, 86, 18, **o),
        path("M25 72 A11 11 0 0 1 25 94", **filled("#D5DCE6", INK)),
        rect(-5, 72, 14, 44, 7, **filled(C["blue"], INK)),
        rect(-6, 50, 14, 12, 3, **filled("#C9D2DE", INK)),
        line(-8, 16, -8, 7, **stroked(INK)), circle(-8, 5.5, 5, **filled(C["red"], INK)),
        rect(-34, 14, 62, 40, 15, **o),
        rect(4, 21, 30, 26, 11, **filled(C["navy"], INK)),
        circle(22, 33, 6, fill=C["sky"]), circle(24, 31, 2, fill=C["white"]),
        rect(-20, 24, 10, 20, 4, **filled(C["blue"], INK)),
    )


# Bimlet, front view, in a 148 x 200 box; chest lens at the centre (74, 100).
BIMLET_LENS = (74, 100)


def bimlet_front(tint=False, lens=True):
    body = C["white"] if tint else C["yellow"]
    belly = "#D6D6D6" if tint else C["orange"]
    eye = "#FFFFFF"
    ink = filled(LINK, LINK)
    lx, ly = BIMLET_LENS
    parts = [
        shadow(74, 193, 50),
        ellipse(52, 181, 17, 9, **ink), ellipse(96, 181, 17, 9, **ink),
        rect(7, 98, 16, 44, 8, **ink), rect(125, 98, 16, 44, 8, **ink),
        path("M46 42 L30 8 L62 30 Z", **ink), path("M102 42 L118 8 L86 30 Z", **ink),
        path("M74 22 C112 22 128 66 128 110 C128 150 106 178 74 178 C42 178 20 150 20 110 C20 66 36 22 74 22 Z",
             **filled(body, LINK)),
        ellipse(74, 148, 28, 15, **filled(belly, LINK)),
        rect(33, 46, 82, 38, 19, fill=LINK),
        ellipse(56, 65, 9, 11, fill=eye), ellipse(92, 65, 9, 11, fill=eye),
        circle(58, 62, 3, fill=LINK), circle(94, 62, 3, fill=LINK),
    ]
    if lens:
        parts += [circle(lx, ly, 12.5, **filled("#CFCFCF", LINK)), circle(lx, ly, 7.5, fill="#F2F2F2")]
    return g(*parts)


def bimlet_side(tint=False):
    """Side view facing right, feet on y = 180, centred on x = 0."""
    body = C["white"] if tint else C["yellow"]
    ink = filled(LINK, LINK)
    return g(
        ellipse(4, 171, 24, 9, **ink),
        path("M-10 32 L-26 2 L8 22 Z", **ink),
        path("M0 18 C34 18 48 62 48 102 C48 142 30 168 0 168 C-30 168 -48 142 -48 102 C-48 62 -34 18 0 18 Z",
             **filled(body, LINK)),
        path("M30 120 Q46 122 44 140 Q34 156 22 150 Q14 132 30 120 Z", **filled(C["orange"], LINK)),
        rect(2, 44, 52, 34, 15, fill=LINK),
        ellipse(36, 61, 7.5, 10, fill=C["white"]), circle(38, 58, 2.8, fill=LINK),
        rect(-22, 92, 13, 38, 6.5, **ink),
    )


def hand(skin=None, ink=INK):
    """An open palm, fingers up, about 56 x 80 above its wrist at (0, 0)."""
    skin = skin or C["skin"]
    o = filled(skin, ink)
    return g(
        rect(-21, -72, 11, 34, 5.5, **o), rect(-9, -80, 11, 40, 5.5, **o),
        rect(3, -78, 11, 38, 5.5, **o), rect(15, -68, 10, 30, 5, **o),
        rect(-33, -50, 11, 30, 5.5, transform="rotate(-35 -27.5 -24)", **o),
        path("M-22 -46 L25 -46 L25 -20 Q25 0 6 0 L-6 0 Q-22 0 -22 -18 Z", **o),
    )


def grabbing_hand(skin=None):
    """A hand reaching down from above and holding a head by its top (the head's top at y = 0, x -30..30):
    the forearm comes in from far above, the palm lies on top, fingers curl over the front (right) side and the
    thumb over the back."""
    skin = skin or C["skin"]
    o = filled(skin, INK)
    return g(
        rect(-13, -140, 26, 112, 10, **o),
        rect(-17, -140, 34, 70, 6, **filled(C["blue"], INK)),
        ellipse(30, 4, 7, 9, **o), ellipse(32, 17, 7, 8, **o), ellipse(30, 29, 6.5, 7, **o),
        ellipse(-33, 6, 6.5, 10, **o),
        path("M-36 -10 Q-36 -34 -10 -34 L14 -34 Q38 -34 38 -10 L38 -2 Q38 4 32 4 L-30 4 Q-36 4 -36 -2 Z", **o),
    )
