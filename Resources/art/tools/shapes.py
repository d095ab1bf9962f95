"""Outlines built from corner lists: rounded (standard look) or cut (licensed look)."""

import math

from artlib import fmt


def corner_path(points, style="round"):
    """Closed path through (x, y, r) vertices; a vertex with r > 0 gets a fillet or a chamfer of that size."""
    n = len(points)
    segs = []
    for i in range(n):
        x, y, r = points[i]
        if r <= 0:
            segs.append(("L", (x, y)))
            continue
        px, py, _ = points[i - 1]
        nx, ny, _ = points[(i + 1) % n]
        d_in = math.hypot(x - px, y - py)
        d_out = math.hypot(nx - x, ny - y)
        rr = min(r, d_in / 2, d_out / 2)
        a = (x + (px - x) * rr / d_in, y + (py - y) * rr / d_in)
        b = (x + (nx - x) * rr / d_out, y + (ny - y) * rr / d_out)
        segs.append(("L", a))
        if style == "round":
            segs.append(("Q", (x, y), b))
        else:
            segs.append(("L", b))
    out = []
    for k, seg in enumerate(segs):
        op = "M" if k == 0 else seg[0]
        if seg[0] == "Q" and k > 0:
            (cx, cy), (ex, ey) = seg[1], seg[2]
            out.append(f"Q{fmt(cx)} {fmt(cy)} {fmt(ex)} {fmt(ey)}")
        else:
            px, py = seg[1]
            out.append(f"{op}{fmt(px)} {fmt(py)}")
    return " ".join(out) + " Z"
