"""Screen mock-ups built from the picture sources, to judge the art where the app puts it.

A mock-up is an SVG in design units with y growing upwards (as the app lays out); sprites are the pictures'
own SVGs nested at their place, tinted by a multiply filter as the app's tint does. `k` is the size at which a
picture shows: 1 on the tablet (sd at scale 1.0), 1/1.2 on the phone (hd at scale 2.4).
"""

import itertools
import os
import re

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
_uid = itertools.count()


def source(picture_path):
    stem, ext = os.path.splitext(picture_path)
    return os.path.join(ART, stem + (".jpg.svg" if ext == ".jpg" else ".svg"))


def rgb(c):
    if isinstance(c, str):
        c = c.lstrip("#")
        return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
    return c


class Mock:
    def __init__(self, w, h, k=1.0, background="#FFFFFF"):
        self.w, self.h, self.k = w, h, k
        self.defs = []
        self.els = []
        self.filters = {}
        if background:
            self.els.append(f'<rect width="{w}" height="{h}" fill="{background}"/>')

    def size(self, picture_path):
        head = open(source(picture_path), encoding="utf-8").read(400)
        w = float(re.search(r'width="([\d.]+)"', head).group(1))
        h = float(re.search(r'height="([\d.]+)"', head).group(1))
        return w * self.k, h * self.k

    def _tint(self, colour):
        r, g, b = rgb(colour)
        key = (r, g, b)
        if key not in self.filters:
            fid = f"tint{len(self.filters)}"
            self.filters[key] = fid
            m = f"{r / 255:.4f} 0 0 0 0 0 {g / 255:.4f} 0 0 0 0 0 {b / 255:.4f} 0 0 0 0 0 1 0"
            self.defs.append(f'<filter id="{fid}" color-interpolation-filters="sRGB">'
                             f'<feColorMatrix type="matrix" values="{m}"/></filter>')
        return self.filters[key]

    def sprite(self, picture_path, x, y, anchor=(0.5, 0.5), scale=1.0, tint=None, rot=0, opacity=1.0,
               size=None):
        """Places a picture with its anchor at design point (x, y); `size` stretches it (nine-slice stand-in)."""
        text = open(source(picture_path), encoding="utf-8").read()
        n = next(_uid)
        text = re.sub(r'id="([^"]+)"', lambda m: f'id="u{n}{m.group(1)}"', text)
        text = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#u{n}{m.group(1)})", text)
        text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
        w, h = self.size(picture_path)
        if size:
            w, h = size[0], size[1]
            text = text.replace("<svg ", '<svg preserveAspectRatio="none" ', 1)
        w *= scale
        h *= scale
        text = re.sub(r'width="[\d.]+" height="[\d.]+"', f'width="{w:.3f}" height="{h:.3f}"', text, count=1)
        sx, sy = x, self.h - y
        body = (f'<g transform="translate({sx:.3f} {sy:.3f}) rotate({rot}) '
                f'translate({-anchor[0] * w:.3f} {-(1 - anchor[1]) * h:.3f})">{text}</g>')
        attrs = []
        if tint is not None:
            attrs.append(f'filter="url(#{self._tint(tint)})"')
        if opacity != 1.0:
            attrs.append(f'opacity="{opacity}"')
        self.els.append(f'<g {" ".join(attrs)}>{body}</g>' if attrs else body)
        return w, h

    def nine_slice(self, picture_path, x, y, w, h, insets, tint=None):
        """Stretches a picture over (x, y, w, h) (lower-left corner) keeping its caps, as a nine-slice sprite;
        insets = (left, top, middle width, middle height) in the picture's own design units."""
        raw = open(source(picture_path), encoding="utf-8").read()
        sw = float(re.search(r'width="([\d.]+)"', raw).group(1))
        sh = float(re.search(r'height="([\d.]+)"', raw).group(1))
        inner = re.sub(r"<!--.*?-->", "", raw, flags=re.S)
        inner = inner[inner.index(">") + 1:inner.rindex("</svg>")]
        l, t, mw, mh = insets
        cols = [(0, l), (l, mw), (l + mw, sw - l - mw)]
        rows = [(0, t), (t, mh), (t + mh, sh - t - mh)]
        k = self.k
        dcols = [cols[0][1] * k, w - (cols[0][1] + cols[2][1]) * k, cols[2][1] * k]
        drows = [rows[0][1] * k, h - (rows[0][1] + rows[2][1]) * k, rows[2][1] * k]
        out = []
        dy = self.h - y - h
        for (sy, shh), dh in zip(rows, drows):
            dx = x
            for (sx, sww), dw in zip(cols, dcols):
                n = next(_uid)
                body = re.sub(r'id="([^"]+)"', lambda m: f'id="u{n}{m.group(1)}"', inner)
                body = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#u{n}{m.group(1)})", body)
                out.append(f'<svg x="{dx:.3f}" y="{dy:.3f}" width="{max(dw, 0):.3f}" height="{max(dh, 0):.3f}" '
                           f'viewBox="{sx} {sy} {sww} {shh}" preserveAspectRatio="none">{body}</svg>')
                dx += dw
            dy += dh
        group = "".join(out)
        if tint is not None:
            group = f'<g filter="url(#{self._tint(tint)})">{group}</g>'
        self.els.append(group)

    def layer(self, x, y, w, h, colour, opacity=1.0):
        """A colour layer with its lower-left corner at (x, y)."""
        self.els.append(f'<rect x="{x:.2f}" y="{self.h - y - h:.2f}" width="{w:.2f}" height="{h:.2f}" '
                        f'fill="rgb{rgb(colour)}" opacity="{opacity}"/>')

    def label(self, s, x, y, size, colour="#FFFFFF", anchor="middle", bold=False, width=None):
        """Text centred vertically on y; `width` squeezes a long text to fit, as the app scales labels."""
        fit = f' textLength="{width}" lengthAdjust="spacingAndGlyphs"' if width and len(s) * size * 0.55 > width \
            else ""
        s = s.replace("&", "&amp;").replace("<", "&lt;")
        self.els.append(f'<text x="{x:.2f}" y="{self.h - y + size * 0.35:.2f}" font-family="Liberation Sans" '
                        f'font-size="{size}" font-weight="{"bold" if bold else "normal"}" fill="rgb{rgb(colour)}" '
                        f'text-anchor="{anchor}"{fit}>{s}</text>')

    def raw(self, el):
        self.els.append(el)

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}"><defs>{"".join(self.defs)}</defs>{"".join(self.els)}</svg>')
