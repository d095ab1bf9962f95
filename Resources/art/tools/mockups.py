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


def screen(tablet):
    W, H = (768, 1024) if tablet else (320, 480)
    return W, H, (1.0 if tablet else 1 / 1.2)


def card(m, w, h, bar, title, title_colour, licensed, dim=True):
    """A popup card centred on the screen; returns its lower-left corner and its bar height."""
    large = m.w >= 768
    b = 65 if large else 50
    if dim:
        m.layer(0, 0, m.w, m.h, (0, 0, 0), 160 / 255)
    x0, y0 = (m.w - w) / 2, (m.h - h) / 2
    m.layer(x0, y0, w, h, (255, 255, 255))
    if licensed:
        m.nine_slice("res/bimlet/popup_1_base.png", x0, y0, w, h, (16, 16, 1, 1), tint=bar)
    m.layer(x0, y0 + h - b, w, b, bar)
    m.label(title, x0 + w / 2, y0 + h - b / 2, 30 if large else 20, title_colour, bold=True)
    return x0, y0, b


def list_picker(tablet, licensed, kind="position"):
    W, H, k = screen(tablet)
    m = Mock(W, H, k, background="#FFFFFF")
    editor_bg(m, licensed)
    large = tablet
    cw, ch = (460, min(520, 0.9 * H)) if large else (260, min(320, 0.9 * H))
    if licensed:
        bar, tc, norm, sel, txt = (255, 220, 0), (0, 0, 0), (255, 220, 0), (254, 110, 22), (0, 0, 0)
    else:
        bar, tc, norm, sel, txt = (192, 57, 42), (255, 255, 255), (192, 57, 42), (255, 79, 61), (255, 255, 255)
    x0, y0, b = card(m, cw, ch, bar, "Position", tc, licensed)
    s = 18 if large else 10
    items = {"position": (["Fallen back", "Fallen forward", "Upright", "Picked up"],
                          ["res/bimlet/bimletFallBackYellow.png", "res/ToboFallBackIcon.png"]),
             "gesture": (["Left", "Right", "Forward", "Back"],
                         ["res/bimlet/handgesture_left.png", "res/HandGesture_left.png"])}[kind]
    names, previews = items
    bw, bh = m.size("res/LargeEditSection.png")
    n = len(names)
    t = ((ch - b) + bh * n + (n - 1) * s) / 2
    for i, name in enumerate(names):
        t = int(t)
        cy = y0 + t - bh / 2
        m.sprite("res/LargeEditSection.png", x0 + int(0.75 * cw), cy, tint=sel if i == 0 else norm)
        m.label(name, x0 + int(0.75 * cw), cy, 20 if large else 16, txt, width=0.9 * bw)
        t -= bh + s
    m.sprite(previews[0] if licensed else previews[1], x0 + 0.25 * cw, y0 + (ch - b) / 2)
    return m


def led_picker(tablet, licensed):
    W, H, k = screen(tablet)
    m = Mock(W, H, k)
    editor_bg(m, licensed)
    cw, ch = (460, min(520, 0.9 * H)) if tablet else (260, min(350, 0.9 * H))
    x0, y0, b = card(m, cw, ch, (51, 152, 219), "Chest LED", (0, 0, 0) if licensed else (255, 255, 255), licensed)
    s = 20 if tablet else 10
    colours = [((255, 0, 0), "Red", 1), ((0, 255, 0), "Green", 0), ((0, 0, 255), "Blue", 1),
               ((0, 255, 255), "Cyan", 0), ((255, 255, 0), "Yellow", 0), ((255, 127, 0), "Orange", 1),
               ((255, 0, 255), "Magenta", 1), ((140, 0, 255), "Purple", 1), ((255, 255, 255), "White", 0)]
    bw, bh = m.size("res/LargeEditSection.png")
    A = ch - b
    top = (A + 9 * bh + 8 * s) / 2
    for c, name, white in colours:
        cy = y0 + top - bh / 2
        m.sprite("res/LargeEditSection.png", x0 + 0.75 * cw, cy, tint=c if name != "Orange" else (150, 65, 0))
        m.label(name, x0 + 0.75 * cw, cy, 20 if tablet else 16, (255, 255, 255) if white else (0, 0, 0),
                width=0.9 * bw)
        top -= bh + s
    front, light = (("res/bimlet/bimletLEDFront.png", "res/bimlet/bimletLEDLight.png") if licensed else
                    ("res/ToboFront.png", "res/ChestLight.png"))
    pw, ph = m.size(front)
    px, py = x0 + 0.25 * cw, y0 + A / 2
    m.sprite(front, px, py)
    if licensed:
        m.sprite(light, px, py, tint=(255, 127, 0))
    else:
        m.sprite(light, px - pw / 2 + pw * 216 / 432, py - ph / 2 + ph * 360 / 586, tint=(255, 127, 0))
    return m


def head_picker(tablet):
    W, H, k = screen(tablet)
    m = Mock(W, H, k)
    cw, ch = (460, min(520, 0.9 * H)) if tablet else (260, min(320, 0.9 * H))
    x0, y0, b = card(m, cw, ch, (51, 152, 219), "Eye lights", (255, 255, 255), False)
    hw, hh = m.size("res/ToboHead_off.png")
    bw, bh = m.size("res/LargeEditSection.png")
    T = ((ch - b) + hh + 20 + 4 * bh + 30) / 2
    hx, hy = x0 + cw / 2, y0 + T - hh / 2
    m.sprite("res/ToboHead_off.png", hx, hy)
    m.sprite("res/headLED.png", hx - hw / 2 + 0.6935 * hw, hy - hh / 2 + 0.3952 * hh)
    names = ["Off", "On", "Blink slow", "Blink fast"]
    for kk in range(4):
        cy = y0 + T - (hh + 20) - (kk + 0.5) * bh - 10 * kk
        m.sprite("res/LargeEditSection.png", x0 + 0.25 * cw, cy, tint=(0, 191, 255) if kk == 0 else (51, 152, 219))
        m.sprite("res/LargeEditSection.png", x0 + 0.75 * cw, cy, tint=(255, 99, 71) if kk == 1 else (192, 57, 42))
        for x in (0.25, 0.75):
            m.label(names[kk], x0 + x * cw, cy, 20 if tablet else 16, width=0.9 * bw)
    return m


def dial_picker(tablet, licensed, speed=False):
    W, H, k = screen(tablet)
    m = Mock(W, H, k)
    editor_bg(m, licensed)
    cw, ch = (460, min(520, 0.9 * H)) if tablet else (260, min(320, 0.9 * H))
    bar = (79, 190, 190) if licensed else (26, 188, 155)
    x0, y0, b = card(m, cw, ch, bar, "Drive distance", (0, 0, 0) if licensed else (255, 255, 255), licensed)
    cx, cy = x0 + cw / 2, y0 + (ch - b) / 2
    fs = 20 if tablet else 16
    if speed:
        sw, sh = m.size("res/sector.png")
        lx, ly = cx - sw / 2, cy
        m.sprite("res/sector.png", cx, ly + sh / 2, tint=(215, 161, 39))
        m.sprite("res/pointer.png", cx, ly - 0.5 * sh, anchor=(0.5, 0.13385826), tint=(26, 188, 155), rot=25)
        m.label("17", cx, ly - 60 - fs / 2, fs, (100, 100, 100))
        return m
    rw, rh = m.size("res/SliderWhiteCircularBar.png")
    m.sprite("res/SliderWhiteCircularBar.png", cx, cy, tint=(200, 200, 200))
    # the ring's first 37 %: a wedge clip of the tinted track
    import math
    p = 0.37
    r = rw
    pts = [(cx, m.h - cy), (cx, m.h - cy - r)]
    for i in range(1, 41):
        a = 2 * math.pi * p * i / 40
        pts.append((cx + r * math.sin(a), m.h - cy - r * math.cos(a)))
    m.defs.append('<clipPath id="wedge"><polygon points="%s"/></clipPath>' %
                  " ".join(f"{x:.1f},{y:.1f}" for x, y in pts))
    m.raw('<g clip-path="url(#wedge)">')
    m.sprite("res/SliderWhiteCircularBar.png", cx, cy, tint=bar)
    m.raw('</g>')
    a = math.pi / 2 - p * 2 * math.pi
    rad = rw * 0.95 * 0.5
    m.sprite("res/SliderThumb.png", cx + rad * math.cos(a), cy + rad * math.sin(a), tint=bar)
    m.label("37 cm / 14.57 inch", cx, cy, fs, (79, 190, 190) if licensed else (100, 100, 100))
    icon = "res/bimlet/DriveIcon.png" if licensed else "res/DriveIcon.png"
    iw, ih = m.size(icon)
    m.sprite(icon, cx, cy + fs * 0.6 + 4 + ih / 2)
    return m


def numpad(tablet, licensed):
    W, H, k = screen(tablet)
    m = Mock(W, H, k)
    editor_bg(m, licensed)
    cw, ch = (460, min(520, 0.9 * H)) if tablet else (260, min(320, 0.9 * H))
    cols = (((254, 110, 22), (0, 0, 0), (254, 110, 22), (254, 110, 22), (0, 0, 0), (255, 220, 0), (68, 149, 199))
            if licensed else
            ((215, 161, 39), (255, 255, 255), (100, 100, 100), (130, 130, 130), (255, 255, 255), (255, 99, 71),
             (64, 224, 208)))
    bar, tc, disp, key, cap, dele, clr = cols
    x0, y0, b = card(m, cw, ch, bar, "Wait", tc, licensed)
    fs = 20 if tablet else 16
    lh = fs * 1.2
    kw, kh = m.size("res/numPadButton.png")
    T = ((ch - b) + lh + 10 + 4 * kh + 15) / 2
    m.label("120", x0 + cw / 2, y0 + T - lh / 2, fs, disp)
    left = (cw - (3 * int(kw) + 20)) / 2
    keys = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "0", "X"]
    for i, kname in enumerate(keys):
        r, c = divmod(i, 3)
        top = T - (lh + 10) - r * (int(kh) + 5)
        x = x0 + left + c * (int(kw) + 10) + kw / 2
        y = y0 + top - kh / 2
        tint = clr if kname == "C" else dele if kname == "X" else key
        m.sprite("res/numPadButton.png", x, y, tint=tint)
        m.label(kname, x, y, fs, cap)
    return m


def robot_picker(tablet, licensed):
    W, H, k = screen(tablet)
    m = Mock(W, H, k)
    editor_bg(m, licensed)
    cw, ch = (460, min(500, 0.9 * H)) if tablet else (260, min(300, 0.9 * H))
    bar, tc, txt = ((255, 220, 0), (0, 0, 0), (255, 220, 0)) if licensed else ((192, 57, 42), (255, 255, 255),
                                                                           (100, 100, 100))
    x0, y0, b = card(m, cw, ch, bar, "Select robot", tc, licensed)
    rh = 65 if tablet else 50
    colours = [(22, 229, 193), (230, 120, 40), (120, 80, 240)]
    for i in range(3):
        ry = y0 + ch - b - (i + 1) * rh
        icon = f"res/bimlet/start_icon_0{i + 1}.png" if licensed else "res/StartHead.png"
        iw, ih = m.size(icon)
        m.sprite(icon, x0 + iw / 2 + 10, ry + rh / 2, tint=None if licensed else colours[i])
        m.label(f"Tobo-{i + 1}A", x0 + iw + 20, ry + rh / 2, 20 if tablet else 16, txt, anchor="start")
        if i == 0:
            dw, dh = m.size("res/disconnect.png")
            m.sprite("res/disconnect.png", x0 + cw - dw / 2 - 10, ry + rh / 2)
        m.layer(x0 + 0.1 * cw, ry, 0.8 * cw, 1, txt)
    m.nine_slice("res/Scrollbar.png", x0 + cw / 2 - 90, y0 + 5, 180, 60, (5, 5, 1, 1), tint=(100, 100, 100))
    m.label("Scanning...", x0 + cw / 2, y0 + 35, 20 if tablet else 16)
    return m


def editor_bg(m, licensed):
    if licensed:
        m.sprite("res/bimlet/bg.jpg", 0, 0, anchor=(0, 0), scale=max(m.w / 560 / m.k, m.h / 980 / m.k))


def project_list(tablet):
    W, H, k = screen(tablet)
    m = Mock(W, H, k, background="#FAFAFF")
    m.layer(0, H - 63, W, 63, (44, 53, 78))
    m.label("Plinkit", W / 2, H - 31, 24, bold=True)
    aw, _ = m.size("res/Add.png")
    m.sprite("res/Add.png", aw / 2 + 10, H - 31)
    gw, _ = m.size("res/gear.png")
    m.sprite("res/gear.png", W - 10 - gw / 2, H - 31)
    y = H - 63
    icons = ["res/1L.png", "res/3L.png", "res/bimlet/zorvo_2L.png", "res/5L.png", "res/bimlet/zorvo_4L.png",
             "res/2L.png"]
    for i, icon in enumerate(icons):
        y -= 72
        if y < 46:
            break
        iw, ih = m.size(icon)
        ix = iw / 2 + 20
        m.sprite(icon, ix, y + 36)
        m.label(["Dance party", "Rocket race", "Bimlet says hi", "Heart beat", "Cool moves", "Star show"][i],
                ix + iw / 2 + 20, y + 36 + 12, 20, (100, 100, 100), anchor="start")
        m.label("2024-05-0%d.10:2%d:00" % (i + 1, i), ix + iw / 2 + 20, y + 36 - 12, 16, (100, 100, 100),
                anchor="start")
        m.layer(20, y, W - 40, 1, (100, 100, 100))
    m.layer(0, 0, W, 46, (255, 255, 255))
    m.layer(0, 45, W, 1, (100, 100, 100))
    for i, (name, cap) in enumerate([("Bulb", "My projects"), ("NotePad", "Examples"), ("Movie", "Media")]):
        x = W / 6 * (2 * i + 1)
        sel = i == 0
        icon = f"res/{name}{'SelectedBlue' if sel else 'Deselected'}.png"
        cy = 8.5 + 4
        m.label(cap, x, cy, 14, (51, 152, 219) if sel else (100, 100, 100), bold=True)
        m.sprite(icon, x, (cy + 8.5) / 2 + 23)
    return m


def chooser(tablet):
    W, H, k = screen(tablet)
    m = Mock(W, H, k, background="#FAFAFF")
    b = 65 if tablet else 50
    m.layer(0, H - b, W, b, (44, 53, 78))
    m.label("Choose your robot", W / 2, H - b / 2, 30 if tablet else 20, bold=True)
    hw, _ = m.size("res/home.png")
    m.sprite("res/home.png", hw / 2 + 10, H - b / 2)
    pics = ["res/hdr/badge_tobo.png", "res/hdr/badge_bimlet.png"] if tablet else ["res/badge_tobo.png",
                                                                                 "res/badge_bimlet.png"]
    bw, bh = m.size(pics[0])
    s = 0.9 * W / bw
    rh = int(bh * s + 20)
    for i, p in enumerate(pics):
        m.sprite(p, W / 2, H - b - i * rh - rh // 2, scale=s)
    return m


def create_popup(tablet, licensed):
    W, H, k = screen(tablet)
    m = Mock(W, H, k, background="#FAFAFF")
    cw, ch = (460, 300) if tablet else (260, 220)
    b = 65 if tablet else 50
    m.layer(0, 0, W, H, (0, 0, 0), 160 / 255)
    x0, y0 = (W - cw) / 2, (H - ch) / 2
    m.layer(x0, y0, cw, ch, (250, 250, 255) if not licensed else (255, 255, 255))
    if licensed:
        m.nine_slice("res/bimlet/popup_1_base.png", x0, y0, cw, ch, (16, 16, 1, 1), tint=(255, 220, 0))
    else:
        m.layer(x0, y0 + ch - b, cw, b, (255, 255, 255))
    m.label("New project", x0 + cw / 2, y0 + ch - b / 2, 30 if tablet else 20, (100, 100, 100), bold=True)
    pat, mark = (("res/bimlet/zorvo_%d.png", "res/bimlet/zorvo_on.png") if licensed else
                 ("res/%d.png", "res/SelectRing.png"))
    iw, ih = m.size(pat % 1)
    ry = int(ch - b - 10 - ih / 2)
    for n in range(1, 6):
        x = x0 + (0.1 + 0.2 * (n - 1)) * cw
        m.sprite(pat % n, x, y0 + ry)
        if n == 3:
            m.sprite(mark, x, y0 + ry)
    fh = b
    fy = ry - 30 - fh / 2
    m.layer(x0 + 10 - 1, y0 + fy - fh / 2 - 1, cw - 18, fh + 2, (0, 0, 0) if licensed else (100, 100, 100))
    m.layer(x0 + 10, y0 + fy - fh / 2, cw - 20, fh, (255, 220, 0) if licensed else (250, 250, 255))
    m.label("My robot dance", x0 + cw / 2, y0 + fy, 20 if tablet else 16, (0, 0, 0) if licensed else
            (100, 100, 100))
    fs = 20 if tablet else 16
    tc = (255, 220, 0) if licensed else (100, 100, 100)
    m.label("Cancel", x0 + 20, y0 + 10 + fs * 0.6, fs, tc, anchor="start")
    m.label("OK", x0 + cw - 20, y0 + 10 + fs * 0.6, fs, tc, anchor="end")
    return m


def guide_popup(tablet):
    W, H, k = screen(tablet)
    m = Mock(W, H, k, background="#FAFAFF")
    m.layer(0, 0, W, H, (0, 0, 0), 160 / 255)
    cw, chh = (500, min(650, 0.9 * H)) if tablet else (280, min(450, 0.9 * H))
    x0, y0 = (W - cw) / 2, (H - chh) / 2
    m.nine_slice("res/Scrollbar.png", x0, y0, cw, chh, (5, 5, 1, 1), tint=(218, 218, 218))
    iw, ih = cw - 20, chh - 20
    ix, iy = x0 + 10, y0 + 10
    m.nine_slice("res/Scrollbar.png", x0 + 10, y0 + 10, iw, ih, (5, 5, 1, 1))
    ts = 30 if tablet else 20
    th = ts * 1.2
    m.label("Getting started", ix + iw / 2, iy + ih - 4 - th / 2, ts, (100, 100, 100), bold=True)
    P = 0.6 * int(ih - 8 - th)
    py = iy + ih - 8 - th - P
    gw, gh = m.size("res/guide_step_3.png")
    sc = min(1, P / gh)
    m.sprite("res/guide_step_3.png", ix + iw / 2, py + P / 2, scale=sc)
    for n in range(8):
        m.sprite("res/pagingDot.png", ix + iw / 2 - 56 + 16 * n, py - 10,
                 tint=(38, 188, 252) if n == 2 else (180, 180, 180))
    ds = 22 if tablet else 15
    m.label("Press a block in the list for a moment,", ix + iw / 2, py - 34, ds, (100, 100, 100))
    m.label("then drag it onto the canvas.", ix + iw / 2, py - 34 - ds * 1.3, ds, (100, 100, 100))
    return m


def empty_editor(tablet, licensed):
    """The empty canvas with its placeholder, and the trash bar shown while a block is carried."""
    W, H, k = screen(tablet)
    m = Mock(W, H, k)
    top_x = 220 if tablet else 0
    tw = W - top_x
    if licensed:
        s = max(tw / (560 * k), (H - 63) / (980 * k))
        m.sprite("res/bimlet/bg.jpg", top_x, 0, anchor=(0, 0), scale=s)
    pw, ph = m.size("res/PlaceHolder.png")
    cy = H - 63 - 10 - ph / 2
    m.sprite("res/PlaceHolder.png", top_x + tw / 2, cy)
    m.label("Hold a block, drag it here", top_x + tw / 2, cy, 30 if tablet else 20, (100, 100, 100),
            width=0.9 * pw)
    m.layer(top_x, H - 63, tw, 63, (0, 0, 0) if licensed else (44, 53, 78))
    if tablet:
        palette(m, LIC if licensed else STD, licensed, H)
    # the drag layer's trash bar, slid in, lit while the carried block touches it
    m.layer(0, H - 63, W, 63, (147, 112, 219))
    m.label("Drop here to remove", W / 2, H - 63 + 9 + 5, 18)
    tw2, th2 = m.size("res/trash.png")
    m.sprite("res/trash.png", W / 2, H - 63 + 18 + 5 + 4 + th2 / 2)
    ed = LIC if licensed else STD
    face(m, ed, "motion", W / 2 - 60, H - 63 - 40, "Drive distance", [(True, "10 cm")])
    # the hint box beside a palette entry
    if tablet:
        hx, hy = 176, H - 63 - 46 - 80
        m.nine_slice("res/Scrollbar.png", hx, hy, 320, 100, (5, 5, 1, 1), tint=(224, 228, 205))
        m.label("When Play", hx + 16, hy + 100 - 16, 16, (0, 0, 0), anchor="start", bold=True)
        m.label("Starts its chain when you press Play.", hx + 16, hy + 100 - 44, 14, (0, 0, 0), anchor="start")
    return m


SCREENS = {
    "editor_tablet": lambda: editor(STD, True),
    "editor_phone": lambda: editor(STD, False),
    "editor_tablet_licensed": lambda: editor(LIC, True, True),
    "editor_phone_licensed": lambda: editor(LIC, False, True),
}
for _t, _name in ((True, "tablet"), (False, "phone")):
    SCREENS.update({
        f"position_{_name}": lambda t=_t: list_picker(t, False),
        f"position_{_name}_licensed": lambda t=_t: list_picker(t, True),
        f"gesture_{_name}": lambda t=_t: list_picker(t, False, "gesture"),
        f"led_{_name}": lambda t=_t: led_picker(t, False),
        f"led_{_name}_licensed": lambda t=_t: led_picker(t, True),
        f"head_{_name}": lambda t=_t: head_picker(t),
        f"dial_{_name}": lambda t=_t: dial_picker(t, False),
        f"dial_{_name}_licensed": lambda t=_t: dial_picker(t, True),
        f"speed_{_name}": lambda t=_t: dial_picker(t, False, True),
        f"numpad_{_name}": lambda t=_t: numpad(t, False),
        f"numpad_{_name}_licensed": lambda t=_t: numpad(t, True),
        f"robots_{_name}": lambda t=_t: robot_picker(t, False),
        f"robots_{_name}_licensed": lambda t=_t: robot_picker(t, True),
        f"projects_{_name}": lambda t=_t: project_list(t),
        f"chooser_{_name}": lambda t=_t: chooser(t),
        f"create_{_name}": lambda t=_t: create_popup(t, False),
        f"create_{_name}_licensed": lambda t=_t: create_popup(t, True),
        f"guide_{_name}": lambda t=_t: guide_popup(t),
        f"empty_{_name}": lambda t=_t: empty_editor(t, False),
        f"empty_{_name}_licensed": lambda t=_t: empty_editor(t, True),
    })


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
