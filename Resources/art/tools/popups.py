"""Pictures of the popups: picker previews (148 x 200, shared by every list picker), lights, dials, keys, icons
inside the dials, the robot picker's button and the licensed card frame."""

import math

from artlib import (C, STROKE, E, g, rect, circle, path, line, picture, register, ink, filled, stroked, place,
                    arc_pt, arrow_head, glow, fmt)
import figures as F

WHITE = C["white"]
INK = C["navy"]
LINK = C["ink"]
# The licensed card's middle: dark enough, whatever the tint, for the edition's yellow texts and for the grey
# (100, 100, 100) texts some cards put there to read at 3:1 or better.
CARD_INK = "#101010"
PW, PH = 148, 200   # preview size of every list picker


def ground(y=184, colour="#C9D2DE"):
    return line(14, y, 134, y, **stroked(colour))


def curved_arrow(points, colour, head=11):
    """A thick arc through three points with an arrow head at the last one."""
    (x0, y0), (cx, cy), (x1, y1) = points
    ang = math.degrees(math.atan2(x1 - cx, -(y1 - cy)))
    return g(path(f"M{fmt(x0)} {fmt(y0)} Q{fmt(cx)} {fmt(cy)} {fmt(x1)} {fmt(y1)}", **stroked(colour, 5)),
             arrow_head((x1 + 6 * math.sin(math.radians(ang)), y1 - 6 * math.cos(math.radians(ang))), ang, head,
                        colour))


# Previews of the robot's chest: the code puts the light sprite on the lens.

@picture("res/ToboFront.png", PW, PH, "Tobo from the front; chest lens at (0.5 w, 0.6143 h)")
def tobo_front(pic):
    pic.add(F.tobo_front())


@picture("res/ChestLight.png", 32, 32, "round chest light, white for tinting")
def chest_light(pic):
    pic.add(circle(16, 16, 15.5, fill=glow(pic, "l", WHITE, 0.95)), circle(16, 16, 7.5, fill=WHITE))


@picture("res/bimlet/bimletFront.png", PW, PH, "Bimlet from the front in white and ink, for the yellow tint")
def bimlet_front_tinted(pic):
    pic.add(F.bimlet_front(tint=True))


@picture("res/bimlet/bimletLEDFront.png", PW, PH, "Bimlet from the front in colour, for the LED picker")
def bimlet_front_colour(pic):
    pic.add(F.bimlet_front())


for name in ("res/bimlet/bimletFrontLight.png", "res/bimlet/bimletLEDLight.png"):
    register(name, 32, 32, "round chest light, white for tinting", chest_light)


@picture("res/ToboHead_off.png", 160, 128, "Tobo's head with its two lights off")
def tobo_head(pic):
    pic.add(F.tobo_head())


@picture("res/headLED.png", 28, 28, "a lit head light")
def head_led(pic):
    pic.add(circle(14, 14, 13.8, fill=glow(pic, "l", "#FFE45C", 0.9)), circle(14, 14, 9.5, fill="#FFF3A8"),
            circle(11, 11, 3, fill=WHITE))


# Positions: side views on the ground.

def position_pictures(prefix, names, side, colour):
    upright, back, forward, pickup = names

    def ghost():
        # the robot as it stood, faded, so the arrow shows which way it went down
        return g(place(74, 4, 0.9, side()), opacity=0.18)

    def up(pic):
        pic.add(ground(), place(70, 4, 1.0, side()))

    def fallen_back(pic):
        pic.add(ground(), ghost(), place(8, 160, 0.74, side(), rot=-90),
                curved_arrow([(64, 22), (22, 34), (20, 112)], colour))

    def fallen_forward(pic):
        pic.add(ground(), ghost(), place(140, 161, 0.74, side(), rot=90),
                curved_arrow([(90, 22), (128, 34), (130, 112)], colour))

    def picked(pic):
        pic.add(ground(), F.shadow(66, 185, 26, 4), place(66, 64, 0.62, side()),
                place(62, 72.7, 0.62, F.grabbing_hand()),
                path("M122 120 L122 74", **stroked(colour, 5)), arrow_head((122, 62), 0, 11, colour),
                line(50, 176, 82, 176, **stroked("#AEB8C6")), line(56, 168, 76, 168, **stroked("#AEB8C6")))

    register(f"{prefix}{upright}.png", PW, PH, "standing robot", up)
    register(f"{prefix}{back}.png", PW, PH, "robot fallen on its back", fallen_back)
    register(f"{prefix}{forward}.png", PW, PH, "robot fallen forward", fallen_forward)
    register(f"{prefix}{pickup}.png", PW, PH, "robot lifted by a hand", picked)


position_pictures("res/", ["ToboUprightIcon", "ToboFallBackIcon", "ToboFallIcon", "ToboPickupIcon"],
                  F.tobo_side, C["red"])
position_pictures("res/bimlet/", ["bimletUpright", "bimletFallBackYellow", "bimletFallYellow", "bimletPickup"],
                  F.bimlet_side, C["orange"])


# Hand gestures over the robot's head.

def gesture_pictures(prefix, names, front, colour, waves):
    left, right, away, toward = names

    def robot():
        return place(33, 88, 0.55, front(lens=False))

    def swipe(direction):
        def fn(pic):
            x = 74
            tip = 22 if direction < 0 else 126
            pic.add(robot(), place(x, 86, 0.68, F.hand()),
                    line(74 - 24 * direction, 16, tip - 10 * direction, 16, **stroked(colour, 5)),
                    arrow_head((tip, 16), 90 * direction, 11, colour),
                    line(74 - 30 * direction, 50, 74 - 42 * direction, 50, **stroked("#AEB8C6")),
                    line(74 - 32 * direction, 62, 74 - 46 * direction, 62, **stroked("#AEB8C6")))
        return fn

    def depth(moving_away):
        def fn(pic):
            arcs = []
            for i, r in enumerate((10, 18, 26)):
                op = 1.0 - 0.25 * i if moving_away else 0.5 + 0.25 * i
                arcs.append(path(f"M{fmt(74 - r)} {fmt(96 - r * 0.5)} Q74 {fmt(96 - r * 1.3)} "
                                 f"{fmt(74 + r)} {fmt(96 - r * 0.5)}", **stroked(waves, 3), stroke_opacity=op))
            if moving_away:
                arrow = g(line(122, 70, 122, 30, **stroked(colour, 5)), arrow_head((122, 18), 0, 11, colour))
            else:
                arrow = g(line(122, 18, 122, 58, **stroked(colour, 5)), arrow_head((122, 70), 180, 11, colour))
            pic.add(robot(), g(*arcs), place(70, 64, 0.68, F.hand()), arrow)
        return fn

    register(f"{prefix}{left}.png", PW, PH, "hand swiping left over the robot", swipe(-1))
    register(f"{prefix}{right}.png", PW, PH, "hand swiping right over the robot", swipe(1))
    register(f"{prefix}{away}.png", PW, PH, "hand moving away from the robot", depth(True))
    register(f"{prefix}{toward}.png", PW, PH, "hand moving toward the robot", depth(False))


gesture_pictures("res/", ["HandGesture_left", "HandGesture_right", "ToboIR_Send", "ToboIR_Receive"],
                 F.tobo_front, C["red"], C["sky"])
gesture_pictures("res/bimlet/", ["handgesture_left", "handgesture_right", "handgesture_away",
                                 "handgesture_toward"], F.bimlet_front, C["orange"], C["orange"])


# Dials: the ring's band is centred on the handle's radius (0.95 x 240 / 2 = 114).

@picture("res/SliderWhiteCircularBar.png", 240, 240, "dial ring, band at radius 106..120, white for tinting")
def dial_ring(pic):
    pic.add(circle(120, 120, 113, fill="none", stroke=WHITE, stroke_width=14))


@picture("res/SliderThumb.png", 36, 36, "dial handle, white and grey for tinting")
def dial_thumb(pic):
    pic.add(circle(18, 18, 17, fill=WHITE), circle(18, 18, 9, fill="none", stroke="#D0D0D0", stroke_width=STROKE))


def band_path(cx, cy, r1, r2, a0, a1):
    p0, p1 = arc_pt(cx, cy, r2, a0), arc_pt(cx, cy, r2, a1)
    q1, q0 = arc_pt(cx, cy, r1, a1), arc_pt(cx, cy, r1, a0)
    return (f"M{fmt(p0[0])} {fmt(p0[1])} A{r2} {r2} 0 0 1 {fmt(p1[0])} {fmt(p1[1])} "
            f"L{fmt(q1[0])} {fmt(q1[1])} A{r1} {r1} 0 0 0 {fmt(q0[0])} {fmt(q0[1])} Z")


@picture("res/sector.png", 208, 80, "120-degree band of radii 80..120 about a centre 40 below, for tinting")
def sector(pic):
    # The needle pivots 0.5 x 80 below the picture, so the band's circle is centred at (104, 120).
    ticks = [line(*arc_pt(104, 120, 88, a), *arc_pt(104, 120, 100, a), **stroked("#D6D6D6", STROKE))
             for a in (-45, -22.5, 0, 22.5, 45)]
    pic.add(path(band_path(104, 120, 81, 119, -59.2, 59.2), fill=WHITE, stroke=WHITE, stroke_width=2,
                 stroke_linejoin="round"), *ticks)


@picture("res/pointer.png", 30, 127, "needle pointing up, pivot 17 from the bottom, for tinting")
def pointer(pic):
    pic.add(path("M15 3 L20.5 100 L9.5 100 Z", fill=WHITE, stroke=WHITE, stroke_width=3, stroke_linejoin="round"),
            circle(15, 110, 12, fill=WHITE), circle(15, 110, 4.5, fill="#C8C8C8"))


@picture("res/numPadButton.png", 80, 56, "number pad key, white for tinting")
def num_key(pic):
    pic.defs.append(E("clipPath", rect(0, 0, 80, 56, 12), id="key"))
    pic.add(rect(0, 0, 80, 56, 12, fill=WHITE),
            rect(0, 51, 80, 5, fill="#000000", fill_opacity=0.14, clip_path="url(#key)"),
            rect(0.75, 0.75, 78.5, 54.5, 11.25, fill="none", stroke="#D2D2D2", stroke_width=1.5))


@picture("res/disconnect.png", 36, 36, "disconnect button: unplugged plug on red")
def disconnect(pic):
    w = stroked(WHITE)
    pic.add(circle(18, 18, 17, fill=C["red"]),
            rect(8, 14, 9, 10, 2.5, fill=WHITE), line(5, 19, 8, 19, **w),
            line(17, 16.5, 20, 16.5, **stroked(WHITE, 2.5)), line(17, 21.5, 20, 21.5, **stroked(WHITE, 2.5)),
            rect(24, 14, 5, 10, 2, fill=WHITE), line(29, 19, 31.5, 19, **w),
            line(21.5, 9.5, 19.5, 12.5, **stroked(WHITE, 2)), line(22, 25.5, 20, 28.5, **stroked(WHITE, 2)))


@picture("res/bimlet/popup_1_base.png", 48, 48, "licensed card frame for nine-slicing (caps 16 and 31), for tinting")
def popup_frame(pic):
    # A band with an ink line inside it around a near-black middle (CARD_INK); straight through x and y 16..17 for
    # stretching. The band's outer corners are square: the card under the frame is white, and a rounded corner
    # would show it as a nick.
    band = ("M0 0 L48 0 L48 48 L0 48 Z "
            "M8 12 L8 36 Q8 40 12 40 L36 40 Q40 40 40 36 L40 12 Q40 8 36 8 L12 8 Q8 8 8 12 Z")
    pic.add(rect(7, 7, 34, 34, 4, fill=CARD_INK),
            path(band, fill=WHITE, fill_rule="evenodd"),
            rect(9.25, 9.25, 29.5, 29.5, 3, fill="none", stroke=LINK, stroke_width=2.5))


# Icons in the middle of the dials, 64 x 64, in the colour of the picker's block.

def drive_icon(wheel, hub, arrow, ink):
    def fn(pic):
        pic.add(line(8, 20, 22, 20, **stroked(arrow)), line(4, 29, 16, 29, **stroked(arrow)),
                circle(26, 40, 15, **filled(wheel, ink)), circle(26, 40, 5.5, **filled(hub, ink)),
                line(44, 40, 52, 40, **stroked(arrow, 5)), arrow_head((61, 40), 90, 11, arrow))
    return fn


def rotate_icon(arrow, face, ink, clockwise):
    def fn(pic):
        a0, a1 = (-140, 135) if clockwise else (140, -135)
        p0, p1 = arc_pt(32, 32, 21, a0), arc_pt(32, 32, 21, a1)
        tip_dir = a1 + (90 if clockwise else -90)
        d = math.radians(tip_dir)
        tip = (p1[0] + 12 * math.sin(d), p1[1] - 12 * math.cos(d))
        arc = path(f"M{fmt(p0[0])} {fmt(p0[1])} A21 21 0 1 {1 if clockwise else 0} {fmt(p1[0])} {fmt(p1[1])}",
                   fill="none", stroke=arrow, stroke_width=5, stroke_linecap="round")
        head = g(rect(22, 22, 20, 17, 6, **filled(face, ink, 2.5)), rect(25.5, 26, 13, 8, 4, fill=ink),
                 line(32, 22, 32, 18.5, **stroked(ink, 2.5)))
        pic.add(arc, arrow_head(tip, tip_dir, 14, arrow), head)
    return fn


def volume_icon(body, waves, ink):
    def fn(pic):
        pic.add(path("M8 25 L17 25 L30 13 L30 51 L17 39 L8 39 Q6 39 6 37 L6 27 Q6 25 8 25 Z",
                     **filled(body, ink)),
                path("M38 24 Q44 32 38 40", **stroked(waves)), path("M44 17 Q55 32 44 47", **stroked(waves)),
                path("M50 10 Q66 32 50 54", **stroked(waves)))
    return fn


def clap_icon(skin, burst, ink):
    def fn(pic):
        lines = [line(*arc_pt(32, 20, 9, a), *arc_pt(32, 20, 17, a), **stroked(burst)) for a in (-50, 0, 50)]
        one = place(19, 60, 0.46, F.hand(skin, ink), rot=18)
        pic.add(*lines, one, g(one, transform="translate(64 0) scale(-1 1)"))
    return fn


register("res/DriveIcon.png", 64, 64, "wheel and forward arrow", drive_icon(C["navy"], C["blue"], C["teal"], INK))
register("res/bimlet/DriveIcon.png", 64, 64, "wheel and forward arrow, licensed",
         drive_icon(LINK, C["yellow"], C["lteal"], LINK))
register("res/RotateLeftIcon.png", 64, 64, "turn left", rotate_icon(C["teal"], C["white"], INK, False))
register("res/RotateRightIcon.png", 64, 64, "turn right", rotate_icon(C["teal"], C["white"], INK, True))
register("res/bimlet/RotateLeftIcon.png", 64, 64, "turn left, licensed",
         rotate_icon(C["lteal"], C["yellow"], LINK, False))
register("res/bimlet/RotateRightIcon.png", 64, 64, "turn right, licensed",
         rotate_icon(C["lteal"], C["yellow"], LINK, True))
register("res/VolumeIcon.png", 64, 64, "speaker", volume_icon(C["navy"], C["blue"], INK))
register("res/bimlet/VolumeIcon.png", 64, 64, "speaker, licensed", volume_icon(C["yellow"], C["lblue"], LINK))
register("res/ClapIcon.png", 64, 64, "clapping hands", clap_icon(C["skin"], C["red"], INK))
register("res/bimlet/bimletClapicon.png", 64, 64, "clapping hands, licensed",
         clap_icon(C["yellow"], C["orange"], LINK))


@picture("res/WeightIcon.png", 64, 64, "a weight with a handle")
def weight_icon(pic):
    pic.add(circle(32, 15, 8, fill="none", **ink(INK, 5)),
            path("M17 24 L47 24 Q51 24 52 28 L58 53 Q59 58 54 58 L10 58 Q5 58 6 53 L12 28 Q13 24 17 24 Z",
                 **filled(C["red"], INK)),
            path("M22 34 L42 34", **stroked(C["white"], STROKE), stroke_opacity=0.6))
