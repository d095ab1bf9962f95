#!/usr/bin/env python3
"""Renders screen mock-ups from the picture sources into a folder, to look at the art in place.

    Resources/art/tools/mockups.py OUT_DIR     writes OUT_DIR/<screen>.svg and .png (needs rsvg-convert)

Layouts follow the app's numbers (design units, y up). Dev-only; the build does not run it.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

from mock import Mock

STD = dict(events=(192, 57, 42), logic=(215, 161, 39), actions=(51, 152, 219), motion=(26, 188, 155),
           caption=(255, 255, 255), button=(255, 255, 255), value=(100, 100, 100),
           body="res/toboBlock.png", start="res/toboBlockStart.png", nested="res/toboBlockNested.png",
           base="res/toboBlockBaseExt.png", hi=dict(events=(255, 79, 61)))
LIC = dict(events=(255, 220, 0), logic=(254, 110, 22), actions=(68, 149, 199), motion=(79, 190, 190),
           caption=(0, 0, 0), button=(0, 0, 0), value=(255, 255, 255),
           body="res/bimlet/bimletBlock.png", start="res/bimlet/bimletBlockStart.png",
           nested="res/bimlet/bimletBlockNested.png", base="res/bimlet/bimletBlockBaseExt.png",
           hi=dict(events=(255, 255, 43)))


def face(m, ed, cat, x, y, caption, buttons, picture=None):
    """Standard block face at lower-left (x, y); buttons = [(wide?, text), ...] first = rightmost."""
    pic = picture or ed["body"]
    w, h = m.size(pic)
    m.sprite(pic, x, y, anchor=(0, 0), tint=ed[cat])
    m.label(caption, x + 0.124 * w, y + 0.555 * h, 14 * 1, ed["caption"], anchor="start", width=0.45 * w)
    bx = x + w - 5
    for wide, value in buttons:
        bp = "res/LargeEditSection.png" if wide else "res/SmallEditSection.png"
        bw, bh = m.size(bp)
        cx = bx - bw / 2
        tint = value if isinstance(value, tuple) else ed["button"]
        m.sprite(bp, cx, y + 0.555 * h, tint=tint)
        if not isinstance(value, tuple):
            m.label(value, cx, y + 0.555 * h, 14, ed["value"], width=0.9 * bw)
        bx = cx - bw / 2 - 5
    return w, h


def event_face(m, ed, x, y, caption, value=None, robot=None):
    w, h = m.size(ed["start"])
    m.sprite(ed["start"], x, y, anchor=(0, 0), tint=ed["events"])
    m.label(caption, x + 0.124 * w, y + 0.5 * h, 14, ed["caption"], anchor="start", width=0.45 * w)
    bw, bh = m.size("res/SmallEditSection.png")
    rx = x + w - 5 - bw / 2
    m.sprite("res/SmallEditSection.png", rx, y + h / 2, tint=ed["button"])
    if robot:
        pic, tint = robot
        m.sprite(pic, rx, y + h / 2, tint=tint)
    if value is not None:
        vx = rx - bw / 2 - 5 - bw / 2
        m.sprite("res/SmallEditSection.png", vx, y + h / 2, tint=ed["button"])
        m.label(value, vx, y + h / 2, 14, ed["value"], width=0.9 * bw)
    return w, h


def chain(m, ed, x, y, steps):
    """Lays out a chain top-down from a head at lower-left (x, y); steps are callables (m, x, y) -> (w, h, kind)."""
    for step in steps:
        w, h, kind, extra = step(m, x, y)
        if kind == "event":
            tail = 0.028 * h
        elif kind == "repeat":
            tail = extra
        else:
            tail = 0.045 * h
        # the next block's head offset is 0.955 of the standard height
        nh = m.size(ed["body"])[1]
        y = y + tail - 0.955 * nh
    return y


def std_step(ed, cat, caption, buttons):
    def fn(m, x, y):
        w, h = face(m, ed, cat, x, y, caption, buttons)
        return w, h, "std", None
    return fn


def event_step(ed, caption, value=None, robot=None):
    def fn(m, x, y):
        w, h = event_face(m, ed, x, y, caption, value, robot)
        return w, h, "event", None
    return fn


def repeat_step(ed, count, inner):
    def fn(m, x, y):
        w, h = face(m, ed, "logic", x, y, "Repeat", [(True, count)], picture=ed["nested"])
        # inner chain: head attach at (0.068 w, 0.045 h)
        nh = m.size(ed["body"])[1]
        ix, iy = x + 0.068 * w, y + 0.045 * h - 0.955 * nh
        end = chain(m, ed, ix, iy, inner)
        chain_h = (iy + 0.955 * nh) - (end + 0.955 * nh)
        s = int(chain_h) + 50
        bw, bh = m.size(ed["base"])
        m.layer(x, y - s, 0.063 * w, 0.27 * h + s, ed["logic"])
        m.sprite(ed["base"], x, y - s - bh, anchor=(0, 0), tint=ed["logic"])
        tail = -s - bh + 8 / 35 * bh - 4
        return w, h, "repeat", tail
    return fn


def editor(ed, tablet=True, licensed=False):
    k = 1.0 if tablet else 1 / 1.2
    W, H = (768, 1024) if tablet else (320, 480)
    m = Mock(W, H, k)
    top_x = 220 if tablet else 0
    tw = W - top_x
    if licensed:
        bw, bh = m.size("res/bimlet/bg.jpg") if os.path.exists(
            os.path.join(os.path.dirname(__file__), "..", "res/bimlet/bg.jpg.svg")) else (tw, H)
        s = max(tw / bw, (H - 63) / bh)
        if bw != tw:
            m.sprite("res/bimlet/bg.jpg", top_x, 0, anchor=(0, 0), scale=s)
    # chain
    x0 = top_x + 40
    robot = ("res/bimlet/start_icon_03.png", None) if licensed else ("res/StartHead.png", (22, 229, 193))
    lic = licensed
    steps = [
        event_step(ed, "When Play", robot=robot),
        std_step(ed, "motion", "Drive distance", [(True, "10 cm")]),
        repeat_step(ed, "3", [
            std_step(ed, "actions", "Chest LED", [(True, (0, 255, 0))]),
            std_step(ed, "logic", "Wait", [(True, "1s")]),
        ]),
        std_step(ed, "motion", "Rotate", [(False, "10"), (True, "R 45\u00b0")]),
        std_step(ed, "actions", "Play sound", [(True, "Tobo 1" if not lic else "Happy 3")]),
    ]
    chain(m, ed, x0, H - 63 - 40 - 62 * k, steps)
    steps2 = [
        event_step(ed, "Claps", value="3", robot=robot),
        std_step(ed, "motion", "Forward for time", [(False, "10"), (False, "5 s")]),
        std_step(ed, "actions", "Fall over", [(True, "Back")]),
    ]
    chain(m, ed, x0 + (40 if tablet else 10), 330 * k if tablet else 150, steps2)
    # top bar, palette
    m.layer(top_x, H - 63, tw, 63, (0, 0, 0) if licensed else (44, 53, 78))
    btn = (255, 220, 0) if licensed else (255, 255, 255)
    if not tablet:
        mw, _ = m.size("res/menuIcon.png")
        m.sprite("res/menuIcon.png", top_x + mw / 2 + 10, H - 63 + 31, tint=btn)
    gw, _ = m.size("res/gear.png")
    m.sprite("res/gear.png", top_x + tw - 10 - gw / 2, H - 63 + 31, tint=btn)
    m.label("My Robot Dance", top_x + tw / 2, H - 31, 24, btn, bold=True)
    play = "res/bimlet/btn_play.png" if licensed else "res/PlayButton.png"
    pw, ph = m.size(play)
    m.sprite(play, W - 10 - pw / 2, ph / 2 + 10)
    m.label("Play", W - 10 - pw + 0.354 * pw, ph / 2 + 10, 20 if tablet else 16, (0, 0, 0) if licensed else
            (255, 255, 255), width=0.429 * pw)
    if tablet:
        palette(m, ed, licensed, H)
    return m


def palette(m, ed, licensed, H):
    m.layer(0, 0, 220, H, (32, 32, 32) if licensed else (44, 62, 80))
    m.layer(0, H - 63, 220, 63, (74, 74, 74) if licensed else (51, 97, 161))
    hw, _ = m.size("res/home.png")
    m.sprite("res/home.png", hw / 2 + 10, H - 31, tint=(255, 220, 0) if licensed else (255, 255, 255))
    y = H - 63
    icons = (["res/bimlet/tab_%d.png" % i for i in (1, 2, 3, 4)] if licensed else
             ["res/EventIcon.png", "res/LogicIcon.png", "res/ActionsIcon.png", "res/MotionIcon.png"])
    titles = ["Events", "Logic", "Actions", "Motion"]
    for i, (icon, title) in enumerate(zip(icons, titles)):
        y -= 46
        if i == 0:
            m.layer(0, y, 100, 46, (61, 59, 53) if licensed else (66, 93, 120))
        iw, _ = m.size(icon)
        ix = 0.1 * 220 + iw / 2
        m.sprite(icon, ix, y + 23)
        grey = i > 0
        m.label(title, ix + iw / 2 + 10, y + 23, 20, (128, 128, 128) if grey else (255, 255, 255), anchor="start")
        aw, _ = m.size("res/SubheadArrow.png")
        m.sprite("res/SubheadArrow.png", 0.9 * 220 - aw / 2, y + 23, tint=(128, 128, 128) if grey else None,
                 rot=180 if i == 0 else 0)
        if i == 0:
            for cap in ["When Play", "Position", "Swipe", "Weight", "Claps"]:
                pw, ph = m.size(ed["start"])
                s = 0.8 * 220 / pw
                eh = ph * s + 20
                y -= eh
                m.sprite(ed["start"], 110, y + eh - 10, anchor=(0.5, 1), scale=s, tint=ed["events"])
                m.label(cap, 110 - pw * s / 2 + 0.144 * pw * s, y + eh - 10 - ph * s * 0.5, 16 * s, ed["caption"],
                        anchor="start")


SCREENS = {
    "editor_tablet": lambda: editor(STD, True),
    "editor_phone": lambda: editor(STD, False),
    "editor_tablet_licensed": lambda: editor(LIC, True, True),
    "editor_phone_licensed": lambda: editor(LIC, False, True),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "mockups"
    os.makedirs(out, exist_ok=True)
    only = sys.argv[2:] or SCREENS.keys()
    for name in only:
        m = SCREENS[name]()
        svg = os.path.join(out, name + ".svg")
        with open(svg, "w", encoding="utf-8") as f:
            f.write(m.svg())
        subprocess.run(["rsvg-convert", "-z", "1", "-o", os.path.join(out, name + ".png"), svg], check=True)
        print(os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
