"""Editor chrome: top-bar and header icons, Play and Stop, palette badges, trash, placeholder, scroll bar,
the licensed backdrop and the robot marks on event blocks."""

import math

from artlib import (C, STROKE, E, g, rect, circle, path, line, poly, polyline, text, picture, register, stroked)
from shapes import corner_path

WHITE = C["white"]


# Line icons for the 63-high bars: white (the editor tints them white or yellow), stroke 3, 36 x 36.

@picture("res/menuIcon.png", 36, 36, "menu: three bars, white for tinting")
def menu_icon(pic):
    s = stroked(WHITE)
    # centred on half units so the 3-wide bars land on whole pixels at every scale
    pic.add(line(8, 10.5, 28, 10.5, **s), line(8, 17.5, 28, 17.5, **s), line(8, 24.5, 28, 24.5, **s))


def gear_outline(cx, cy, r_out, r_in, teeth):
    pts = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        step = 2 * math.pi / teeth
        for frac, r in ((-0.22, r_out), (0.22, r_out), (0.32, r_in), (0.68, r_in)):
            a = a0 + frac * step
            pts.append((cx + r * math.sin(a), cy - r * math.cos(a), 1.2))
    return corner_path(pts, "round")


@picture("res/gear.png", 36, 36, "settings gear, white for tinting")
def gear(pic):
    pic.add(path(gear_outline(18, 18, 14.5, 10.5, 8), **stroked(WHITE)),
            circle(18, 18, 4.2, **stroked(WHITE)))


@picture("res/home.png", 36, 36, "home: house, white for tinting")
def home(pic):
    s = stroked(WHITE)
    pic.add(polyline([(5, 17), (18, 6), (31, 17)], **s),
            path("M9 15 L9 29 Q9 30 10 30 L15 30 L15 22 L21 22 L21 30 L26 30 Q27 30 27 29 L27 15", **s))


@picture("res/trash.png", 28, 28, "trash bin, white")
def trash(pic):
    s = stroked(WHITE)
    pic.add(line(4, 7, 24, 7, **s), path("M10.5 7 L10.5 4 L17.5 4 L17.5 7", **s),
            path("M6.5 7 L8 24.5 Q8.2 25.5 9.2 25.5 L18.8 25.5 Q19.8 25.5 20 24.5 L21.5 7", **s),
            line(11.5, 11.5, 11.5, 21, **s), line(16.5, 11.5, 16.5, 21, **s))


@picture("res/SubheadArrow.png", 16, 10, "category arrow pointing down, white for tinting")
def subhead_arrow(pic):
    pic.add(polyline([(3, 2.5), (8, 7.5), (13, 2.5)], **stroked(WHITE)))


# Play and Stop: the label sits at 0.354 w on the left, the symbol on the right.

def play_pill(pic, fill, dark, symbol):
    w, h = pic.w, pic.h
    pic.defs.append(E("clipPath", rect(0, 0, w, h, h / 2), id="pill"))
    pic.add(rect(0, 0, w, h, h / 2, fill=fill),
            rect(0, h - 5, w, 5, fill=dark, clip_path="url(#pill)"),
            circle(w - 30, h / 2, 19, fill=dark), symbol)


@picture("res/PlayButton.png", 140, 56, "Play button")
def play_button(pic):
    play_pill(pic, C["grass"], "#1E8449",
              path("M104 18.5 L122 28 L104 37.5 Z", fill=WHITE, stroke=WHITE, stroke_width=3,
                   stroke_linejoin="round"))


@picture("res/StopButton.png", 140, 56, "Stop button")
def stop_button(pic):
    play_pill(pic, C["red"], "#952C20", rect(100.5, 18.5, 19, 19, 3, fill=WHITE))


@picture("res/bimlet/btn_play.png", 140, 56, "licensed Play and Stop button")
def bimlet_play(pic):
    w, h = 140, 56
    pic.defs.append(E("clipPath", rect(1.5, 1.5, w - 3, h - 3, (h - 3) / 2), id="pill"))
    bolt = "M113 12 L101 30 L110 30 L105 44 L119 24 L110 24 Z"
    pic.add(rect(1.5, 1.5, w - 3, h - 3, (h - 3) / 2, fill=C["yellow"]),
            rect(0, h - 8, w, 8, fill=C["orange"], clip_path="url(#pill)"),
            rect(1.5, 1.5, w - 3, h - 3, (h - 3) / 2, fill="none", stroke=C["ink"], stroke_width=STROKE),
            circle(w - 30, h / 2, 18, fill=C["ink"]),
            path(bolt, fill=C["yellow"], stroke=C["yellow"], stroke_width=1.5, stroke_linejoin="round"))


# Palette category badges, 30 x 30, for the 46-high headers.

def glyph_flag(c):
    return g(line(10, 7, 10, 23.5, **stroked(c)),
             path("M10 8 Q14 6 17 8 Q20 10 23 8 L23 16 Q20 18 17 16 Q14 14 10 16 Z", fill=c, stroke=c,
                  stroke_width=1.5, stroke_linejoin="round"))


def glyph_loop(c):
    s = stroked(c)
    return g(path("M21.5 12 A7 7 0 1 0 22 17.5", **s),
             poly([(24.5, 7.5), (24.5, 14.5), (17.5, 13)], fill=c, stroke=c, stroke_width=1.5,
                  stroke_linejoin="round"))


def glyph_spark(c):
    return path("M17 5.5 L9.5 16.5 L14.5 16.5 L12.5 24.5 L20.5 13.5 L15.5 13.5 Z", fill=c, stroke=c,
                stroke_width=1.5, stroke_linejoin="round")


def glyph_go(c):
    s = stroked(c)
    return g(line(12, 15, 19, 15, **stroked(c, 4.5)),
             poly([(17.5, 7.5), (25.5, 15), (17.5, 22.5)], fill=c, stroke=c, stroke_width=2.5, stroke_linejoin="round"),
             line(5.5, 9.5, 9.5, 9.5, **s), line(4.5, 15, 7.5, 15, **s), line(5.5, 20.5, 9.5, 20.5, **s))


GLYPHS = [glyph_flag, glyph_loop, glyph_spark, glyph_go]


def category_badge(colour, glyph):
    def fn(pic):
        pic.add(rect(1, 1, 28, 28, 7, fill=colour), glyph(WHITE))
    return fn


def licensed_badge(colour, glyph):
    def fn(pic):
        d = corner_path([(1.5, 1.5, 7), (28.5, 1.5, 7), (28.5, 28.5, 7), (1.5, 28.5, 7)], "cut")
        pic.add(path(d, fill=colour, stroke=C["ink"], stroke_width=2.5, stroke_linejoin="round"),
                glyph(C["ink"]))
    return fn


for name, colour, glyph in zip(["EventIcon", "LogicIcon", "ActionsIcon", "MotionIcon"],
                               [C["red"], C["gold"], C["blue"], C["teal"]], GLYPHS):
    register(f"res/{name}.png", 30, 30, f"palette badge {name}", category_badge(colour, glyph))
for i, colour, glyph in zip(range(1, 5), [C["yellow"], C["orange"], C["lblue_hi"], C["lteal_hi"]], GLYPHS):
    register(f"res/bimlet/tab_{i}.png", 30, 30, f"licensed palette badge {i}", licensed_badge(colour, glyph))


@picture("res/PlaceHolder.png", 340, 110, "empty-canvas drop area; the hint text goes in the middle")
def placeholder(pic):
    pic.add(rect(2, 2, 336, 106, 18, fill=WHITE, fill_opacity=0.9, stroke="#AEB8C6", stroke_width=STROKE,
                 stroke_dasharray="12 9", stroke_linecap="round"))


@picture("res/Scrollbar.png", 11, 11, "rounded square for nine-slicing (caps 5, middle 1), white for tinting")
def scrollbar(pic):
    pic.add(rect(0, 0, 11, 11, 5, fill=WHITE))


# Robot marks on an event block's robot button (44 x 28) and in the robot picker's rows.

@picture("res/StartHead.png", 30, 26, "robot head mark, white and grey for tinting with the robot's colour")
def start_head(pic):
    edge = "#5A5A5A"
    pic.add(line(15, 6, 15, 3.2, stroke=edge, stroke_width=2, stroke_linecap="round"),
            circle(15, 2.8, 2, fill=WHITE, stroke=edge, stroke_width=1.5),
            rect(1.5, 11, 3, 7, 1.5, fill=WHITE, stroke=edge, stroke_width=1.5),
            rect(25.5, 11, 3, 7, 1.5, fill=WHITE, stroke=edge, stroke_width=1.5),
            rect(4, 6, 22, 18.5, 6, fill=WHITE, stroke=edge, stroke_width=2),
            rect(7, 10, 16, 10, 5, fill="#7A7A7A"),
            circle(11.5, 15, 2.6, fill=WHITE), circle(18.5, 15, 2.6, fill=WHITE))


def bimlet_mark(n):
    def fn(pic):
        ink = C["ink"]
        pic.add(path("M8 8 L5.5 2.5 L11.5 5.5 Z", fill=ink, stroke=ink, stroke_width=1.5, stroke_linejoin="round"),
                path("M22 8 L24.5 2.5 L18.5 5.5 Z", fill=ink, stroke=ink, stroke_width=1.5,
                     stroke_linejoin="round"),
                path("M4 15.5 C4 8 9 4.5 15 4.5 C21 4.5 26 8 26 15.5 C26 21.5 21.5 24.5 15 24.5 "
                     "C8.5 24.5 4 21.5 4 15.5 Z", fill=C["yellow"], stroke=ink, stroke_width=2),
                text(15, 21, str(n), 14.5, ink))
    return fn


for n in range(1, 6):
    register(f"res/bimlet/start_icon_{n:02d}.png", 30, 26, f"licensed robot mark number {n}", bimlet_mark(n))


@picture("res/bimlet/bg.jpg", 560, 980, "licensed canvas backdrop: charcoal with a faint halftone")
def backdrop(pic):
    w, h = 560, 980
    pic.defs.append(E("radialGradient",
                      E("stop", offset=0, stop_color="#2E2C27"), E("stop", offset=1, stop_color="#151515"),
                      id="shade", cx=0.5, cy=0.35, r=0.8))
    pic.defs.append(E("pattern", circle(7, 7, 2.1, fill=C["yellow"], fill_opacity=0.075),
                      circle(21, 21, 2.1, fill=C["yellow"], fill_opacity=0.075),
                      id="dots", width=28, height=28, patternUnits="userSpaceOnUse"))
    pic.add(rect(0, 0, w, h, fill="url(#shade)"), rect(0, 0, w, h, fill="url(#dots)"),
            circle(470, 150, 90, fill="none", stroke=C["yellow"], stroke_opacity=0.03, stroke_width=16),
            circle(90, 860, 120, fill="none", stroke=C["orange"], stroke_opacity=0.03, stroke_width=16))
