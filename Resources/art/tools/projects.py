"""Project list, project creation and the robot test scene: the "+" button, tab icons, project icons of both
editions, the selection marks, the edition badges and the close button."""

from artlib import (C, STROKE, E, g, rect, circle, ellipse, path, line, poly, polyline, text, picture, register, ink,
                    filled, stroked, place)
from shapes import corner_path
import figures as F

WHITE = C["white"]
INK = C["navy"]
LINK = C["ink"]


# The list's "+" pulses to twice its size, centred 10 units plus half the picture in from the screen's corner: drawn
# within 13.5 of the middle, it stays on screen at the peak of the pulse.
@picture("res/Add.png", 36, 36, "new project: plus in a ring, white")
def add(pic):
    s = stroked(WHITE)
    pic.add(circle(18, 18, 12, **s), line(18, 12.5, 18, 23.5, **s), line(12.5, 18, 23.5, 18, **s))


# Tab bar icons, 24 x 24: grey outlines when not chosen, blue and filled when chosen.

def bulb(colour, solid):
    fill = colour if solid else "none"
    return g(path("M12 2.5 C7 2.5 4 6 4 10 C4 13 6 14.5 7.5 16.5 L16.5 16.5 C18 14.5 20 13 20 10 "
                  "C20 6 17 2.5 12 2.5 Z", fill=fill, **ink(colour, 2.5)),
             line(8.5, 19.5, 15.5, 19.5, **stroked(colour, 2.5)), line(10, 22.3, 14, 22.3, **stroked(colour, 2.5)),
             path("M12 6.5 Q8 6.5 8 10", **stroked(WHITE if solid else colour, 2)) if solid else "")


def notepad(colour, solid):
    inner = WHITE if solid else colour
    return g(rect(4, 3.5, 16, 19, 3, fill=colour if solid else "none",
                  **ink(colour, 2.5)),
             line(8, 9, 16, 9, **stroked(inner, 2)), line(8, 13, 16, 13, **stroked(inner, 2)),
             line(8, 17, 13, 17, **stroked(inner, 2)))


def movie(colour, solid):
    inner = WHITE if solid else colour
    return g(rect(2.5, 4, 19, 14, 3.5, fill=colour if solid else "none", **ink(colour, 2.5)),
             path("M10 8 L15.5 11 L10 14 Z", fill=inner, stroke=inner, stroke_width=1.5, stroke_linejoin="round"),
             line(8, 21.5, 16, 21.5, **stroked(colour, 2.5)))


for name, fn in (("Bulb", bulb), ("NotePad", notepad), ("Movie", movie)):
    register(f"res/{name}Deselected.png", 24, 24, f"tab icon {name}, not chosen",
             lambda pic, fn=fn: pic.add(fn(C["text"], False)))
    register(f"res/{name}SelectedBlue.png", 24, 24, f"tab icon {name}, chosen",
             lambda pic, fn=fn: pic.add(fn(C["blue"], True)))


# Project icons of the standard edition: white motifs on the block colours, drawn on a 48 grid.

def motif_robot():
    return g(line(24, 13, 24, 9, **stroked(WHITE)), circle(24, 8, 2.8, fill=WHITE),
             rect(10, 14, 28, 22, 8, fill=WHITE), rect(14, 19, 20, 11, 5, fill=C["navy"]),
             circle(19.5, 24.5, 2.6, fill=C["sky"]), circle(28.5, 24.5, 2.6, fill=C["sky"]),
             rect(7, 20, 3, 9, 1.5, fill=WHITE), rect(38, 20, 3, 9, 1.5, fill=WHITE))


def motif_star():
    import math
    pts = []
    for i in range(10):
        r = 15 if i % 2 == 0 else 6.8
        a = math.radians(i * 36)
        pts.append((24 + r * math.sin(a), 25.5 - r * math.cos(a)))
    return poly(pts, fill=WHITE, stroke=WHITE, stroke_width=3, stroke_linejoin="round")


def motif_rocket():
    return g(path("M24 7 C31 12 32 22 30 31 L18 31 C16 22 17 12 24 7 Z", fill=WHITE),
             path("M18 24 L12 32 L18 31 Z", fill=WHITE, stroke=WHITE, stroke_width=2, stroke_linejoin="round"),
             path("M30 24 L36 32 L30 31 Z", fill=WHITE, stroke=WHITE, stroke_width=2, stroke_linejoin="round"),
             circle(24, 19, 3.5, fill=C["red"]),
             path("M20 33 Q24 43 28 33 Z", fill=C["yellow"], stroke=C["yellow"], stroke_width=2,
                  stroke_linejoin="round"))


def motif_note():
    s = stroked(WHITE)
    return g(ellipse(17, 33, 5.5, 4.5, fill=WHITE, transform="rotate(-20 17 33)"),
             ellipse(32, 30, 5.5, 4.5, fill=WHITE, transform="rotate(-20 32 30)"),
             line(21.5, 32, 21.5, 12.5, **s), line(36.5, 29, 36.5, 9.5, **s),
             path("M21.5 12.5 L36.5 9.5 L36.5 15 L21.5 18 Z", fill=WHITE, stroke=WHITE, stroke_width=2,
                  stroke_linejoin="round"))


def motif_heart():
    return path("M24 37 C13 29 9 24 9 18.5 C9 13.5 13 10.5 17 10.5 C20.5 10.5 23 12.5 24 15 "
                "C25 12.5 27.5 10.5 31 10.5 C35 10.5 39 13.5 39 18.5 C39 24 35 29 24 37 Z", fill=WHITE,
                stroke=WHITE, stroke_width=2, stroke_linejoin="round")


STD_ICONS = [(C["blue"], motif_robot), (C["gold"], motif_star), (C["red"], motif_rocket),
             (C["teal"], motif_note), (C["denim"], motif_heart)]


def std_icon(colour, motif, size):
    def fn(pic):
        pic.add(place(0, 0, size / 48, rect(1, 1, 46, 46, 11, fill=colour),
                      path("M1 36 L47 36 L47 36 Q47 47 36 47 L12 47 Q1 47 1 36 Z", fill="#000000",
                           fill_opacity=0.1), motif()))
    return fn


for n, (colour, motif) in enumerate(STD_ICONS, start=1):
    register(f"res/{n}.png", 48, 48, f"project icon {n}", std_icon(colour, motif, 48))
    register(f"res/{n}L.png", 56, 56, f"project icon {n}, row size", std_icon(colour, motif, 56))


@picture("res/SelectRing.png", 56, 56, "mark around the chosen project icon")
def select_ring(pic):
    pic.add(rect(2, 2, 52, 52, 14, fill="none", **ink(C["sky"])),
            circle(46, 10, 8, fill=C["sky"], stroke=WHITE, stroke_width=2),
            polyline([(42.5, 10), (45, 12.8), (49.5, 7.5)], **stroked(WHITE, 2.2)))


# Project icons of the licensed edition: the character's face with five moods on coloured tiles.

def bimlet_face(mood):
    ink = filled(LINK, LINK)
    parts = [path("M15 16 L10 6 L21 11.5 Z", **ink), path("M33 16 L38 6 L27 11.5 Z", **ink),
             path("M8 27 C8 16 15 10.5 24 10.5 C33 10.5 40 16 40 27 C40 36 33 41 24 41 C15 41 8 36 8 27 Z",
                  **filled(C["yellow"], LINK, 2.5)),
             rect(11, 18, 26, 13, 6.5, fill=LINK)]
    eye = C["white"]
    if mood == "happy":
        parts += [path("M15 26.5 Q18 21.5 21 26.5", **stroked(eye, 2.5)),
                  path("M27 26.5 Q30 21.5 33 26.5", **stroked(eye, 2.5)),
                  path("M19 34.5 Q24 38.5 29 34.5", **stroked(LINK, 2.5))]
    elif mood == "wink":
        parts += [circle(18, 24.5, 3, fill=eye), path("M27 25 L33 25", **stroked(eye, 2.5)),
                  path("M20 34 Q25 37.5 30 33.5", **stroked(LINK, 2.5))]
    elif mood == "surprised":
        parts += [circle(18, 24.5, 3.8, fill=eye), circle(30, 24.5, 3.8, fill=eye),
                  circle(18.5, 25, 1.6, fill=LINK), circle(30.5, 25, 1.6, fill=LINK),
                  ellipse(24, 35.5, 2.8, 3, fill=LINK)]
    elif mood == "shades":
        parts += [path("M13 21 L22 21 L20 28 L15 28 Z", fill="#3A3A3A"),
                  path("M26 21 L35 21 L33 28 L28 28 Z", fill="#3A3A3A"),
                  line(14.5, 22.5, 17, 22.5, **stroked(eye, 1.5)), line(27.5, 22.5, 30, 22.5, **stroked(eye, 1.5)),
                  path("M19 34 Q24 37 29 34", **stroked(LINK, 2.5))]
    else:
        parts += [path("M15 25 Q18 27.5 21 25", **stroked(eye, 2.5)),
                  path("M27 25 Q30 27.5 33 25", **stroked(eye, 2.5)),
                  ellipse(24, 35.5, 3, 1.8, fill=LINK),
                  text(40.5, 12, "z", 9, C["yellow"], stroke=LINK, stroke_width=0.8)]
    return g(*parts)


LIC_ICONS = [(C["coal"], "happy"), (C["orange"], "wink"), (C["lblue"], "surprised"), (C["lteal"], "shades"),
             (C["ash"], "sleepy")]


def lic_tile():
    return corner_path([(1.5, 1.5, 9), (46.5, 1.5, 9), (46.5, 46.5, 9), (1.5, 46.5, 9)], "cut")


def lic_icon(colour, mood, size):
    def fn(pic):
        pic.add(place(0, 0, size / 48, path(lic_tile(), fill=colour, stroke=LINK, stroke_width=STROKE,
                                            stroke_linejoin="round"), bimlet_face(mood)))
    return fn


# The new-project card puts its five icons at 0.1 to 0.9 of its width: on a phone's 260-unit card the outer ones,
# with the mark around a chosen one, must keep inside the licensed frame's 8-unit band.
LIC_CARD_ICON, LIC_MARK = 30, 36

for n, (colour, mood) in enumerate(LIC_ICONS, start=1):
    register(f"res/bimlet/zorvo_{n}.png", LIC_CARD_ICON, LIC_CARD_ICON, f"licensed project icon {n}",
             lic_icon(colour, mood, LIC_CARD_ICON))
    register(f"res/bimlet/zorvo_{n}L.png", 56, 56, f"licensed project icon {n}, row size",
             lic_icon(colour, mood, 56))


@picture("res/bimlet/zorvo_on.png", LIC_MARK, LIC_MARK, "licensed mark around the chosen project icon")
def zorvo_on(pic):
    tile = corner_path([(2.5, 2.5, 12), (53.5, 2.5, 12), (53.5, 53.5, 12), (2.5, 53.5, 12)], "cut")
    pic.add(place(0, 0, LIC_MARK / 56,
                  path(tile, fill="none", stroke=C["yellow"], stroke_width=STROKE + 1, stroke_linejoin="round"),
                  circle(46, 10, 8, fill=C["yellow"], stroke=LINK, stroke_width=2),
                  polyline([(42.5, 10), (45, 12.8), (49.5, 7.5)], **stroked(LINK, 2.2))))


# Edition badges: one drawing at 360 x 180, the large one scaled 2x.

def badge_tobo(pic, k):
    pic.defs.append(E("clipPath", rect(0, 0, 360, 180, 26), id="card"))
    pic.add(place(0, 0, k,
                  rect(0, 0, 360, 180, 26, fill=C["navy"]),
                  g(circle(92, 96, 78, fill=C["steel"]), circle(92, 96, 58, fill=C["denim"]),
                    circle(300, 28, 46, fill=C["steel"], fill_opacity=0.5),
                    rect(0, 150, 360, 30, fill="#000000", fill_opacity=0.15), clip_path="url(#card)"),
                  place(30, 14, 0.8, F.tobo_front()),
                  text(262, 104, "TOBO", 64, WHITE, letter_spacing=2),
                  rect(198, 120, 128, 8, 4, fill=C["blue"]),
                  circle(214, 146, 6, fill=C["red"]), circle(234, 146, 6, fill=C["gold"]),
                  circle(254, 146, 6, fill=C["blue"]), circle(274, 146, 6, fill=C["teal"])))


def badge_bimlet(pic, k):
    pic.defs.append(E("clipPath", rect(2, 2, 356, 176, 24), id="card"))
    pic.defs.append(E("pattern", circle(5, 5, 2, fill=C["orange"], fill_opacity=0.35),
                      id="dots", width=12, height=12, patternUnits="userSpaceOnUse"))
    zig = "M190 136 L210 120 L230 136 L250 120 L270 136 L290 120 L310 136 L330 120"
    pic.add(place(0, 0, k,
                  rect(2, 2, 356, 176, 24, fill=C["yellow"]),
                  g(rect(0, 0, 360, 180, fill="url(#dots)"), rect(0, 150, 360, 30, fill=LINK),
                    circle(86, 96, 76, fill=C["orange"]), circle(86, 96, 76, fill="none", stroke=LINK,
                                                                stroke_width=4),
                    clip_path="url(#card)"),
                  place(27, 12, 0.8, F.bimlet_front()),
                  text(262, 98, "BIMLET", 46, C["orange"], transform="translate(3 3)"),
                  text(262, 98, "BIMLET", 46, LINK),
                  path(zig, **stroked(LINK, 5)),
                  rect(2, 2, 356, 176, 24, fill="none", stroke=LINK, stroke_width=4)))


register("res/badge_tobo.png", 360, 180, "Tobo edition badge", lambda pic: badge_tobo(pic, 1))
register("res/hdr/badge_tobo.png", 720, 360, "Tobo edition badge, large", lambda pic: badge_tobo(pic, 2))
register("res/badge_bimlet.png", 360, 180, "Bimlet edition badge", lambda pic: badge_bimlet(pic, 1))
register("res/hdr/badge_bimlet.png", 720, 360, "Bimlet edition badge, large", lambda pic: badge_bimlet(pic, 2))


def close_button(fill):
    def fn(pic):
        s = stroked(WHITE, 4)
        pic.add(circle(20, 20, 18, fill=fill), line(13.5, 13.5, 26.5, 26.5, **s), line(26.5, 13.5, 13.5, 26.5, **s))
    return fn


register("CloseNormal.png", 40, 40, "close button", close_button(C["red"]))
register("CloseSelected.png", 40, 40, "close button, pressed", close_button("#8E2A1F"))
