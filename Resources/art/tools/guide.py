"""The start guide's eight pages (360 x 340): small scenes of the app with a pointing finger, no words, so they
serve every language (the guide's text comes from the text tables)."""

from artlib import (C, STROKE, g, rect, circle, path, line, polyline, register, filled, stroked, place, arrow_head,
                    fmt)
import figures as F

WHITE = C["white"]
INK = C["navy"]
GW, GH = 360, 340


def panel():
    return rect(4, 4, GW - 8, GH - 8, 28, fill=C["cloud"])


def screen(x, y, w, h, bar=C["navy"]):
    """A device with a top bar; content goes inside (x, y + 26) .. (x + w, y + h)."""
    return g(rect(x - 8, y - 8, w + 16, h + 16, 22, **filled(C["slate"], INK)),
             rect(x, y, w, h, 12, fill=WHITE),
             path(f"M{x} {y + 26} L{x} {y + 12} Q{x} {y} {x + 12} {y} L{x + w - 12} {y} Q{x + w} {y} {x + w} {y + 12} "
                  f"L{x + w} {y + 26} Z", fill=bar))


def finger(x, y, rot=0, tap=True):
    """A pointing hand whose fingertip is at (x, y); rings show a tap."""
    o = filled(C["skin"], INK)
    hand = g(rect(-6, 0, 12, 34, 6, **o),
             path("M-14 22 Q-16 14 -9 14 L13 14 Q20 14 19 22 L18 44 Q17 56 4 56 L-6 56 Q-16 56 -16 46 Z", **o),
             path("M-6 22 L-6 30 M2 22 L2 31 M10 22 L10 30", **stroked(INK, 2)),
             rect(-4, 52, 18, 26, 4, **filled(C["blue"], INK)))
    rings = g(circle(x, y, 11, **stroked(C["sky"], 3)), circle(x, y, 20, **stroked(C["sky"], 3)),
              stroke_opacity=0.7) if tap else ""
    return g(rings, place(x, y, 1, hand, rot=rot))


def mini_block(x, y, w, colour, pill=True, hat=False, h=26):
    parts = []
    if hat:
        parts.append(path(f"M{x} {y + 8} Q{x} {y - 6} {x + 24} {y - 6} L{x + 44} {y - 6} Q{x + 60} {y - 6} "
                          f"{x + 70} {y + 4} L{x + 70} {y + 10} L{x} {y + 10} Z", fill=colour))
    parts.append(rect(x, y, w, h, 6, fill=colour))
    parts.append(rect(x + 10, y + h, 12, 4, 1.5, fill=colour))
    parts.append(rect(x + 12, y + h / 2 - 2, w * 0.32, 4, 2, fill=WHITE, fill_opacity=0.85))
    if pill:
        parts.append(rect(x + w - 8 - w * 0.32, y + 5, w * 0.32, h - 10, (h - 10) / 2, fill=WHITE))
    return g(*parts)


def dashed_arrow(d, colour, tip, angle):
    return g(path(d, fill="none", stroke=colour, stroke_width=STROKE, stroke_linecap="round",
                  stroke_dasharray="2 8"),
             arrow_head(tip, angle, 12, colour))


def page1(pic):
    rows = []
    for i, colour in enumerate([C["blue"], C["gold"], C["red"]]):
        y = 108 + i * 52
        rows += [rect(112, y, 34, 34, 8, fill=colour), rect(156, y + 6, 90, 8, 4, fill=C["line"]),
                 rect(156, y + 21, 60, 6, 3, fill=C["mist"]), line(112, y + 44, 268, y + 44, **stroked(C["mist"], 2))]
    pic.add(panel(), screen(100, 44, 180, 268),
            circle(122, 57, 9, **stroked(WHITE, 2.5)), line(122, 52, 122, 62, **stroked(WHITE, 2.5)),
            line(117, 57, 127, 57, **stroked(WHITE, 2.5)), circle(262, 57, 6, **stroked(WHITE, 2.5)),
            *rows,
            line(100, 282, 280, 282, **stroked(C["line"], 2)),
            circle(130, 297, 5, fill=C["blue"]), circle(190, 297, 5, fill=C["text"]),
            circle(250, 297, 5, fill=C["text"]),
            finger(122, 60, rot=-20))


def page2(pic):
    pic.add(panel(), screen(60, 34, 240, 280),
            rect(76, 74, 208, 104, 16, fill=C["navy"]),
            place(88, 84, 0.42, F.tobo_front()), rect(168, 112, 92, 16, 8, fill=WHITE),
            rect(168, 136, 60, 8, 4, fill=C["blue"]),
            rect(76, 194, 208, 104, 16, fill=C["yellow"], stroke=C["ink"], stroke_width=STROKE),
            place(88, 203, 0.42, F.bimlet_front()), rect(168, 232, 92, 16, 8, fill=C["ink"]),
            rect(168, 256, 60, 8, 4, fill=C["orange"]),
            finger(222, 130, rot=-15))


def palette_screen():
    """The editor with its block list open, as a tablet always shows it and a phone once the list has slid in: the
    list runs the whole height beside the canvas, under its own header with the home button, and the Events
    category is open on the Start block."""
    cats = [rect(40, 72, 86, 28, fill=C["steel"])]
    for i, colour in enumerate([C["red"], C["gold"], C["blue"], C["teal"]]):
        y = 78 + i * 26 + (60 if i else 0)
        cats += [rect(52, y, 16, 16, 4, fill=colour), rect(74, y + 5, 40, 6, 3, fill="#8A99AA")]
    home = g(polyline([(-7, -1), (0, -7), (7, -1)], **stroked(WHITE, 2.5)),
             path("M-5 -2 L-5 7 L5 7 L5 -2", **stroked(WHITE, 2.5)))
    return g(screen(40, 34, 280, 280),
             path("M40 60 L40 46 Q40 34 52 34 L126 34 L126 314 L52 314 Q40 314 40 302 Z", fill=C["slate"]),
             path("M40 60 L40 46 Q40 34 52 34 L126 34 L126 60 Z", fill=C["denim"]),
             place(56, 47, 1, home),
             *cats,
             mini_block(52, 104, 66, C["red"], pill=False, hat=True, h=20))


def page3(pic):
    pic.add(panel(), palette_screen(),
            g(mini_block(170, 150, 120, C["red"], hat=True), transform="rotate(-6 230 160)"),
            dashed_arrow("M112 118 Q140 100 168 138", C["red"], (172, 146), 150),
            finger(206, 166, rot=-25, tap=False))


def page4(pic):
    pic.add(panel(), screen(40, 34, 280, 280),
            mini_block(70, 110, 150, C["red"], hat=True),
            rect(70, 140, 150, 6, 3, fill=C["red_hi"]),
            g(mini_block(96, 188, 150, C["teal"]), transform="rotate(-4 170 200)"),
            dashed_arrow("M170 250 Q160 215 150 160", C["teal"], (148, 152), -15),
            finger(200, 206, rot=-25, tap=False))


def page5(pic):
    dial = g(circle(0, 0, 30, **stroked(C["line"], 8)),
             path("M0 -30 A30 30 0 0 1 28.5 9.3", **stroked(C["teal"], 8)), circle(28.5, 9.3, 7, fill=C["teal"]))
    pic.add(panel(), screen(40, 34, 280, 280),
            mini_block(56, 84, 150, C["teal"]),
            finger(178, 98, rot=-30),
            rect(150, 150, 150, 140, 12, fill=WHITE, stroke=C["line"], stroke_width=2),
            path("M150 176 L150 162 Q150 150 162 150 L288 150 Q300 150 300 162 L300 176 Z", fill=C["teal"]),
            rect(190, 159, 70, 8, 4, fill=WHITE),
            place(225, 236, 1, dial),
            dashed_arrow("M168 118 Q150 140 168 150", C["teal"], (172, 152), 120))


def page6(pic):
    rows = []
    for i, colour in enumerate([(22, 229, 193), (255, 120, 60), (140, 90, 255)]):
        y = 182 + i * 34
        rows += [place(190, y - 10, 0.7, g(rect(4, 6, 22, 18.5, 6, fill=f"rgb{colour}"),
                                             rect(7, 10, 16, 10, 5, fill=INK))),
                 rect(216, y - 4, 70, 8, 4, fill=C["line"]), line(186, y + 14, 294, y + 14, **stroked(C["mist"], 2))]
    waves = [path(f"M{fmt(110 + r)} {fmt(190 - r)} Q{fmt(110 + r * 1.3)} 190 {fmt(110 + r)} {fmt(190 + r)}",
                  **stroked(C["sky"]), stroke_opacity=1 - 0.25 * i) for i, r in enumerate((10, 20, 30))]
    pic.add(panel(), screen(40, 34, 280, 280),
            mini_block(56, 76, 180, C["red"], pill=False, hat=True),
            rect(196, 81, 30, 16, 8, fill=WHITE),
            finger(212, 92, rot=-25),
            rect(178, 136, 124, 160, 12, fill=WHITE, stroke=C["line"], stroke_width=2),
            path("M178 160 L178 148 Q178 136 190 136 L290 136 Q302 136 302 148 L302 160 Z", fill=C["red"]),
            *rows,
            place(52, 176, 0.42, F.tobo_front()), *waves)


def page7(pic):
    pic.add(panel(), screen(40, 34, 280, 280),
            mini_block(56, 76, 130, C["red_hi"], pill=False, hat=True),
            mini_block(56, 106, 130, C["teal_hi"]),
            mini_block(56, 136, 130, C["blue"]),
            rect(232, 236, 74, 34, 17, fill=C["grass"]), circle(289, 253, 11, fill="#1E8449"),
            path("M285 247 L295 253 L285 259 Z", fill=WHITE),
            finger(286, 254, rot=-25),
            place(180, 168, 0.42, F.tobo_front()),
            line(170, 210, 150, 210, **stroked(C["sky"])), line(168, 226, 142, 226, **stroked(C["sky"])),
            line(170, 242, 154, 242, **stroked(C["sky"])))


def page8(pic):
    pic.add(panel(), screen(40, 34, 280, 280, bar=C["navy"]),
            rect(40, 60, 280, 46, fill="#9370DB"),
            place(166, 68, 1, g(line(4, 7, 24, 7, **stroked(WHITE)), path("M10.5 7 L10.5 4 L17.5 4 L17.5 7",
                                                                            **stroked(WHITE)),
                                path("M6.5 7 L8 24.5 Q8.2 25.5 9.2 25.5 L18.8 25.5 Q19.8 25.5 20 24.5 L21.5 7",
                                     **stroked(WHITE)))),
            g(mini_block(120, 122, 120, C["blue"]), transform="rotate(-5 180 135)"),
            dashed_arrow("M180 240 Q182 200 180 164", C["blue"], (180, 156), 0),
            mini_block(70, 250, 150, C["teal"], pill=True),
            finger(214, 140, rot=-25, tap=False))


for n, fn in enumerate([page1, page2, page3, page4, page5, page6, page7, page8], start=1):
    register(f"res/guide_step_{n}.png", GW, GH, f"start guide page {n}", fn)


def paging_dot(pic):
    pic.add(circle(5, 5, 5, fill=WHITE))


register("res/pagingDot.png", 10, 10, "paging dot, white for tinting", paging_dot)
