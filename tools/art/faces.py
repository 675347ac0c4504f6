"""Faces shared by monsters, chests and UI characters.

A face recipe is a dict: eyes, mouth, brows, cheeks, plus placement (y, gap, size, mouth_y, width).
Every painter draws around the face centre (cx, cy) so the same face fits any round body.
"""

import math

from svgkit import OUTLINE, darken, fmt, lighten, polar, star_points

WHITE = "#ffffff"
PUPIL = "#2b1b33"
MOUTH = "#6e1f35"
TONGUE = "#ff6f8e"
CHEEK = "#ff7fa0"
TOOTH = "#fffaf0"


def _eye_round(s, x, y, r, look, ink, body, glow=None):
    s.circle(x, y, r, fill=WHITE, stroke=ink, stroke_width=6)
    px, py = x + look[0] * r * 0.25, y + look[1] * r * 0.25
    if glow:
        s.circle(px, py, r * 0.62, fill=glow, stroke=darken(glow, 0.35), stroke_width=3)
        s.circle(px, py, r * 0.34, fill=PUPIL)
    else:
        s.circle(px, py, r * 0.56, fill=PUPIL)
    s.circle(px - r * 0.2, py - r * 0.22, r * 0.2, fill=WHITE)
    s.circle(px + r * 0.2, py + r * 0.2, r * 0.08, fill=WHITE, opacity=0.8)


def _eye_dot(s, x, y, r, look, ink, body, glow=None):
    s.ellipse(x, y, r * 0.46, r * 0.62, fill=glow or PUPIL)
    s.circle(x - r * 0.14, y - r * 0.24, r * 0.17, fill=WHITE)


def _eye_happy(s, x, y, r, look, ink, body, glow=None):
    d = "M%s,%s Q%s,%s %s,%s" % (fmt(x - r * 0.8), fmt(y + r * 0.3), fmt(x), fmt(y - r * 0.9),
                                 fmt(x + r * 0.8), fmt(y + r * 0.3))
    s.path(d, fill="none", stroke=ink, stroke_width=9, stroke_linecap="round")


def _eye_cut(s, x, y, r, ink, y_left, y_right, pupil_dx=0.0):
    """An eye whose top is cut by a lid line from (x-r, y_left) to (x+r, y_right), both relative to y."""
    def hit(dy):
        dy = max(min(dy, r * 0.95), -r * 0.95)
        return math.sqrt(r * r - dy * dy), dy
    wl, dl = hit(y_left)
    wr, dr = hit(y_right)
    # the arc from the left point runs under the eye back to the right point
    d = "M%s,%s L%s,%s A%s,%s 0 %d 0 %s,%s Z" % (
        fmt(x + wr), fmt(y + dr), fmt(x - wl), fmt(y + dl), fmt(r), fmt(r), 1 if (dl + dr) / 2 < 0 else 0,
        fmt(x + wr), fmt(y + dr))
    s.path(d, fill=WHITE, stroke=ink, stroke_width=6, stroke_linejoin="round")
    s.circle(x + pupil_dx * r, y + r * 0.42, r * 0.42, fill=PUPIL)
    s.circle(x + pupil_dx * r - r * 0.15, y + r * 0.3, r * 0.14, fill=WHITE)
    s.line(x - wl - 2, y + dl, x + wr + 2, y + dr, stroke=ink, stroke_width=8, stroke_linecap="round")


def _eye_angry(s, x, y, r, look, ink, body, glow=None, side=1):
    # side = +1: lid falls towards +x (the inner corner of the left eye)
    _eye_cut(s, x, y, r, ink, -r * 0.55 * side - r * 0.1, r * 0.55 * side - r * 0.1, 0.15 * side)


def _eye_sleepy(s, x, y, r, look, ink, body, glow=None):
    _eye_cut(s, x, y, r, ink, -r * 0.05, -r * 0.05)


def _eye_glow(s, x, y, r, look, ink, body, glow=None):
    s.ellipse(x, y, r * 0.8, r * 1.05, fill=PUPIL, opacity=0.9)
    s.ellipse(x + r * 0.1, y + r * 0.1, r * 0.32, r * 0.4, fill=glow or "#bff8ff")
    s.circle(x - r * 0.25, y - r * 0.45, r * 0.14, fill=WHITE, opacity=0.7)


def _eye_big(s, x, y, r, look, ink, body, glow=None):
    s.circle(x, y, r * 1.35, fill=lighten(body, 0.55), stroke=ink, stroke_width=6)
    s.circle(x, y, r * 1.0, fill=glow or "#ffb020", stroke=ink, stroke_width=4)
    s.circle(x, y + 2, r * 0.6, fill=PUPIL)
    s.circle(x - r * 0.25, y - r * 0.25, r * 0.22, fill=WHITE)


def _eye_star(s, x, y, r, look, ink, body, glow=None):
    s.circle(x, y, r, fill=WHITE, stroke=ink, stroke_width=6)
    s.polygon(star_points(x, y + 1, r * 0.72, r * 0.32, 5), fill=glow or "#ffb400", stroke=darken(
        glow or "#ffb400", 0.35), stroke_width=2.5, stroke_linejoin="round")
    s.circle(x - r * 0.28, y - r * 0.3, r * 0.14, fill=WHITE)


def _eye_x(s, x, y, r, look, ink, body, glow=None):
    k = r * 0.6
    for a, b in ((-k, -k), (-k, k)):
        s.line(x + a, y + b, x - a, y - b, stroke=ink, stroke_width=9, stroke_linecap="round")


EYES = {"round": _eye_round, "dot": _eye_dot, "happy": _eye_happy, "angry": _eye_angry,
        "sleepy": _eye_sleepy, "glow": _eye_glow, "big": _eye_big, "star": _eye_star, "x": _eye_x}


def _eyes(s, f, cx, cy, ink, body):
    kind = f.get("eyes", "round")
    r = f.get("size", 27)
    gap = f.get("gap", 54)
    glow = f.get("eye_colour")
    look = tuple(f.get("look", (0.3, 0.3)))
    if kind == "cyclops":
        if f.get("angry"):
            _eye_cut(s, cx, cy, r * 1.7, ink, -r * 0.9, -r * 0.9)
        else:
            _eye_round(s, cx, cy, r * 1.7, look, ink, body, glow)
        return
    if kind == "three":
        for dx, dy, k in ((-gap * 1.05, 8, 0.8), (0, -14, 1.0), (gap * 1.05, 8, 0.8)):
            _eye_round(s, cx + dx, cy + dy, r * k, look, ink, body, glow)
        return
    if kind == "visor":
        w = gap * 2 + r * 2.4
        s.rect(cx - w / 2, cy - r, w, r * 2, rx=r, fill="#1d2a44", stroke=ink, stroke_width=6)
        for sx in (-1, 1):
            s.circle(cx + sx * gap, cy, r * 0.55, fill=glow or "#58f0ff")
            s.circle(cx + sx * gap, cy, r * 0.8, fill=glow or "#58f0ff", opacity=0.3)
        s.rect(cx - w / 2 + r * 0.6, cy - r * 0.7, w * 0.35, r * 0.25, rx=r * 0.12, fill=WHITE, opacity=0.35)
        return
    if kind == "wink":
        _eye_round(s, cx - gap, cy, r, look, ink, body, glow)
        _eye_happy(s, cx + gap, cy, r, look, ink, body)
        return
    painter = EYES[kind]
    for side in (-1, 1):
        if kind == "angry":
            _eye_angry(s, cx + side * gap, cy, r, look, ink, body, glow, side=-side)
        else:
            painter(s, cx + side * gap, cy, r, look, ink, body, glow)


def _brows(s, f, cx, cy, ink):
    kind = f.get("brows")
    if not kind:
        return
    r = f.get("size", 27)
    gap = f.get("gap", 54)
    y = cy - r - 14
    for side in (-1, 1):
        x = cx + side * gap
        if kind == "angry":
            a, b = (x - side * r, y - 10), (x + side * r * 0.9, y + 8)
        elif kind == "worried":
            a, b = (x - side * r, y + 6), (x + side * r * 0.9, y - 8)
        else:
            a, b = (x - r * 0.9, y), (x + r * 0.9, y)
        s.line(a[0], a[1], b[0], b[1], stroke=ink, stroke_width=10, stroke_linecap="round")


def _mouth_open(s, cx, y, w, h, ink):
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        fmt(cx - w), fmt(y), fmt(cx), fmt(y - h * 0.25), fmt(cx + w), fmt(y), fmt(cx), fmt(y + h * 1.9),
        fmt(cx - w), fmt(y))
    s.path(d, fill=MOUTH, stroke=ink, stroke_width=6, stroke_linejoin="round")


def _mouth(s, f, cx, cy, ink, body):
    kind = f.get("mouth", "smile")
    w = f.get("width", 38)
    y = cy + f.get("mouth_y", 52)
    if kind == "smile":
        s.path("M%s,%s Q%s,%s %s,%s" % (fmt(cx - w), fmt(y - 6), fmt(cx), fmt(y + w * 0.75), fmt(cx + w),
                                         fmt(y - 6)), fill="none", stroke=ink, stroke_width=9,
               stroke_linecap="round")
    elif kind == "frown":
        s.path("M%s,%s Q%s,%s %s,%s" % (fmt(cx - w * 0.8), fmt(y + 12), fmt(cx), fmt(y - w * 0.5),
                                         fmt(cx + w * 0.8), fmt(y + 12)), fill="none", stroke=ink,
               stroke_width=9, stroke_linecap="round")
    elif kind == "flat":
        s.line(cx - w * 0.7, y + 4, cx + w * 0.7, y, stroke=ink, stroke_width=9, stroke_linecap="round")
    elif kind == "smirk":
        s.path("M%s,%s Q%s,%s %s,%s" % (fmt(cx - w * 0.8), fmt(y + 4), fmt(cx + w * 0.1), fmt(y + 14),
                                         fmt(cx + w), fmt(y - 10)), fill="none", stroke=ink, stroke_width=9,
               stroke_linecap="round")
    elif kind in ("grin", "fangs", "teeth"):
        h = w * 0.55
        _mouth_open(s, cx, y - 6, w, h, ink)
        s.ellipse(cx, y - 6 + h * 1.25, w * 0.5, h * 0.38, fill=TONGUE)
        if kind == "grin":
            s.rect(cx - w * 0.45, y - 8, w * 0.9, h * 0.35, rx=3, fill=TOOTH)
        elif kind == "fangs":
            for sx in (-1, 1):
                x0 = cx + sx * w * 0.55
                s.polygon([(x0 - 8, y - 9), (x0 + 8, y - 9), (x0, y + 12)], fill=TOOTH, stroke=ink,
                          stroke_width=3, stroke_linejoin="round")
        else:
            n = 6
            for i in range(n):
                x0 = cx - w * 0.8 + i * (w * 1.6 / (n - 1))
                s.polygon([(x0 - 7, y - 8), (x0 + 7, y - 8), (x0, y + 6)], fill=TOOTH, stroke=ink,
                          stroke_width=2.5, stroke_linejoin="round")
    elif kind == "o":
        s.ellipse(cx, y + 4, w * 0.42, w * 0.52, fill=MOUTH, stroke=ink, stroke_width=6)
        s.ellipse(cx, y + 4 + w * 0.22, w * 0.26, w * 0.18, fill=TONGUE)
    elif kind == "tongue":
        s.path("M%s,%s Q%s,%s %s,%s" % (fmt(cx - w * 0.3), fmt(y + 8), fmt(cx), fmt(y + w + 16),
                                         fmt(cx + w * 0.3), fmt(y + 8)), fill=TONGUE, stroke=ink,
               stroke_width=5)
        s.line(cx, y + 12, cx, y + w * 0.5 + 4, stroke=darken(TONGUE, 0.25), stroke_width=3,
               stroke_linecap="round")
        s.path("M%s,%s Q%s,%s %s,%s" % (fmt(cx - w), fmt(y - 4), fmt(cx), fmt(y + w * 0.55), fmt(cx + w),
                                         fmt(y - 4)), fill="none", stroke=ink, stroke_width=9,
               stroke_linecap="round")
    elif kind == "cat":
        d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (
            fmt(cx - w), fmt(y - 2), fmt(cx - w / 2), fmt(y + 22), fmt(cx), fmt(y - 2),
            fmt(cx + w / 2), fmt(y + 22), fmt(cx + w), fmt(y - 2))
        s.path(d, fill="none", stroke=ink, stroke_width=8, stroke_linecap="round", stroke_linejoin="round")
        s.path("M%s,%s L%s,%s L%s,%s Z" % (fmt(cx - 9), fmt(y - 16), fmt(cx + 9), fmt(y - 16), fmt(cx),
                                            fmt(y - 6)), fill="#ff8fb0", stroke=ink, stroke_width=4,
               stroke_linejoin="round")
    elif kind == "zigzag":
        s.rect(cx - w, y - 12, w * 2, 26, rx=10, fill=TOOTH, stroke=ink, stroke_width=6)
        for i in range(1, 4):
            x0 = cx - w + i * w / 2
            s.line(x0, y - 10, x0, y + 12, stroke=ink, stroke_width=3)
        s.line(cx - w + 2, y + 1, cx + w - 2, y + 1, stroke=ink, stroke_width=3)
    elif kind == "tusks":
        s.path("M%s,%s Q%s,%s %s,%s" % (fmt(cx - w), fmt(y), fmt(cx), fmt(y + 22), fmt(cx + w), fmt(y)),
               fill=MOUTH, stroke=ink, stroke_width=7, stroke_linejoin="round", stroke_linecap="round")
        for sx in (-1, 1):
            x0 = cx + sx * w * 0.62
            s.path("M%s,%s Q%s,%s %s,%s L%s,%s Z" % (
                fmt(x0 - 9), fmt(y + 10), fmt(x0 - 6 * sx + sx * 2), fmt(y - 18), fmt(x0 + sx * 4),
                fmt(y - 26), fmt(x0 + 9), fmt(y + 8)), fill="#fff3d6", stroke=ink, stroke_width=4,
                stroke_linejoin="round")
    elif kind == "beak":
        s.polygon([(cx - 16, y - 22), (cx + 16, y - 22), (cx, y + 4)], fill="#ffa51f", stroke=ink,
                  stroke_width=5, stroke_linejoin="round")
        s.line(cx - 10, y - 14, cx + 10, y - 14, stroke=darken("#ffa51f", 0.3), stroke_width=3)
    elif kind == "snout":
        s.ellipse(cx, y - 6, 30, 22, fill="#ff9fb6", stroke=ink, stroke_width=6)
        for sx in (-1, 1):
            s.ellipse(cx + sx * 10, y - 6, 5, 8, fill="#9b3552")
        s.path("M%s,%s Q%s,%s %s,%s" % (fmt(cx - 18), fmt(y + 26), fmt(cx), fmt(y + 38), fmt(cx + 18),
                                         fmt(y + 26)), fill="none", stroke=ink, stroke_width=7,
               stroke_linecap="round")
    elif kind == "muzzle":
        s.ellipse(cx, y - 2, 42, 32, fill=f.get("muzzle_colour", "#f5dcc0"), stroke=ink, stroke_width=6)
        s.ellipse(cx, y - 16, 14, 10, fill=PUPIL)
        s.circle(cx - 4, y - 19, 3.5, fill=WHITE)
        s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (
            fmt(cx - 16), fmt(y + 6), fmt(cx - 8), fmt(y + 16), fmt(cx), fmt(y + 4), fmt(cx + 8), fmt(y + 16),
            fmt(cx + 16), fmt(y + 6)), fill="none", stroke=ink, stroke_width=6, stroke_linecap="round")
        s.line(cx, y - 8, cx, y + 4, stroke=ink, stroke_width=5)
    elif kind == "none":
        pass
    else:
        raise ValueError("unknown mouth " + kind)


def _cheeks(s, f, cx, cy):
    if not f.get("cheeks"):
        return
    gap = f.get("gap", 54)
    r = f.get("size", 27)
    for side in (-1, 1):
        s.ellipse(cx + side * (gap + r * 0.6), cy + r + 16, 17, 10, fill=CHEEK, opacity=0.6)


def paint_face(s, f, cx, cy, body, ink=OUTLINE):
    """Paint a face recipe centred on (cx, cy + y). body is the skin colour used for eyelids."""
    cy = cy + f.get("y", 0)
    _cheeks(s, f, cx, cy)
    _mouth(s, f, cx, cy, ink, f.get("lid_colour", body))
    _eyes(s, f, cx, cy, ink, f.get("lid_colour", body))
    _brows(s, f, cx, cy, ink)
