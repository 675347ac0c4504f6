"""Knives: 40 x 130 views, tip at the top centre (20, 0), handle end at the bottom (20, 130).

A recipe (recipes/knives.json) names the blade shape, the metal, the hilt and the rarity ornament.
Layout of the common shapes: blade 2..80, guard 80..88, grip 88..122, pommel 122..129.
"""

import math

from svgkit import OUTLINE, Svg, darken, fmt, lighten, mix, polar, rot, star_points

W, H = 40, 130
X = 20.0  # centre line
INK = OUTLINE
SW = 2.4  # outline width

RARITY_GLOW = {"COMMON": None, "UNCOMMON": "#5fe07a", "RARE": "#4fb6ff", "EPIC": "#c06bff",
               "LEGENDARY": "#ffb020"}


def _metal(s, m, x1=0, x2=1):
    """Horizontal metal gradient: dark spine, bright middle, light edge."""
    return s.linear([(0, darken(m, 0.25)), (0.45, m), (0.55, lighten(m, 0.45)), (1, lighten(m, 0.15))],
                    x1, 0, x2, 0)


def _aura(s, rec, top=0, bottom=92):
    glow = rec.get("aura")
    if not glow:
        return
    g = s.radial([(0, glow, 0.55), (0.6, glow, 0.22), (1, glow, 0)], 0.5, 0.45, 0.5)
    s.ellipse(X, (top + bottom) / 2, 20, (bottom - top) / 2 + 6, fill=g)


# ---------------------------------------------------------------- blades

def blade_classic(s, r):
    top, bot = 2, 80
    d = "M13,%d L13,26 Q13,12 20.5,%d Q28,16 28,34 L28,%d Z" % (bot, top, bot)
    s.path(d, fill=_metal(s, r["metal"]), stroke=INK, stroke_width=SW, stroke_linejoin="round")
    s.path("M24,%d L24,30 Q25,14 21,5" % (bot - 3), fill="none", stroke="#ffffff", stroke_width=2,
           stroke_linecap="round", opacity=0.7)
    s.line(16.5, 30, 16.5, bot - 4, stroke=darken(r["metal"], 0.35), stroke_width=1.6, opacity=0.7)
    if r.get("serrated"):
        for y in range(34, 72, 7):
            s.polygon([(13, y), (10, y + 3.5), (13, y + 7)], fill=darken(r["metal"], 0.2), stroke=INK,
                      stroke_width=1.4, stroke_linejoin="round")


def blade_dagger(s, r):
    d = "M20,1 L28,26 L27,80 L13,80 L12,26 Z"
    s.path(d, fill=_metal(s, r["metal"]), stroke=INK, stroke_width=SW, stroke_linejoin="round")
    s.path("M20,4 L20,77", stroke=lighten(r["metal"], 0.6), stroke_width=1.6, opacity=0.9)
    s.path("M20,4 L15.5,27 L15,77", fill="none", stroke=darken(r["metal"], 0.3), stroke_width=1.2, opacity=0.6)


def blade_tanto(s, r):
    d = "M13,80 L13,14 L20,2 L28,12 L28,80 Z"
    s.path(d, fill=_metal(s, r["metal"]), stroke=INK, stroke_width=SW, stroke_linejoin="round")
    s.path("M13.5,16 L28,15", stroke=lighten(r["metal"], 0.5), stroke_width=1.5)
    s.path("M23,20 L23,77", stroke="#ffffff", stroke_width=2, opacity=0.6)
    s.path("M18,20 Q16,40 19,50 Q22,60 18,77", fill="none", stroke=darken(r["metal"], 0.3), stroke_width=1.2)


def blade_bowie(s, r):
    d = "M13,80 L13,24 Q15,10 26,2 L23,14 Q29,24 28,40 L28,80 Z"
    s.path(d, fill=_metal(s, r["metal"]), stroke=INK, stroke_width=SW, stroke_linejoin="round")
    s.path("M24.5,77 L24.5,32 Q25,20 22,13", fill="none", stroke="#ffffff", stroke_width=2, opacity=0.7,
           stroke_linecap="round")
    s.path("M16,77 L16,30", stroke=darken(r["metal"], 0.35), stroke_width=1.5, opacity=0.7)


def blade_leaf(s, r):
    d = "M20,1 Q32,26 27,56 Q24,72 22,80 L18,80 Q16,72 13,56 Q8,26 20,1 Z"
    s.path(d, fill=_metal(s, r["metal"]), stroke=INK, stroke_width=SW, stroke_linejoin="round")
    s.path("M20,6 L20,78", stroke=darken(r["metal"], 0.3), stroke_width=1.6)
    for y in (24, 38, 52):
        s.path("M20,%d Q24,%d 26,%d" % (y + 6, y + 2, y - 2), fill="none", stroke=lighten(r["metal"], 0.5),
               stroke_width=1.2)
        s.path("M20,%d Q16,%d 14,%d" % (y + 6, y + 2, y - 2), fill="none", stroke=darken(r["metal"], 0.2),
               stroke_width=1.2)


def blade_kunai(s, r):
    d = "M20,1 L29,34 Q29,44 22,50 L18,50 Q11,44 11,34 Z"
    s.path(d, fill=_metal(s, r["metal"]), stroke=INK, stroke_width=SW, stroke_linejoin="round")
    s.path("M20,4 L20,48", stroke=lighten(r["metal"], 0.55), stroke_width=1.6)
    s.path("M20,4 L13,34", stroke=darken(r["metal"], 0.25), stroke_width=1.2)


def blade_chef(s, r):
    d = "M10,82 L10,20 Q12,6 24,2 Q31,12 31,36 L31,82 Z"
    s.path(d, fill=_metal(s, r["metal"]), stroke=INK, stroke_width=SW, stroke_linejoin="round")
    s.path("M27,78 L27,30 Q26,14 22,7", fill="none", stroke="#ffffff", stroke_width=2, opacity=0.7,
           stroke_linecap="round")
    s.path("M10.5,72 L30.5,72", stroke=darken(r["metal"], 0.25), stroke_width=1.2, opacity=0.6)
    s.circle(16, 76, 1.4, fill=darken(r["metal"], 0.4))


def blade_katana(s, r):
    d = "M15,90 L14,30 Q14,9 25,1 Q23,14 23,30 L23.5,90 Z"
    s.path(d, fill=_metal(s, r["metal"]), stroke=INK, stroke_width=SW, stroke_linejoin="round")
    # the temper line (hamon)
    s.path("M17.3,86 Q18.8,76 17.5,66 Q19.2,56 17.6,46 Q19,36 17.4,28 Q18,16 22,6", fill="none",
           stroke="#ffffff", stroke_width=1.5, opacity=0.85)
    s.rect(14.5, 88, 9, 4, fill=r.get("habaki", "#ffc531"), stroke=INK, stroke_width=1.6)


def blade_sword(s, r):
    d = "M20,0 L29,14 L28,82 L12,82 L11,14 Z"
    s.path(d, fill=_metal(s, r["metal"]), stroke=INK, stroke_width=SW, stroke_linejoin="round")
    s.path("M20,8 L20,78", stroke=darken(r["metal"], 0.25), stroke_width=3.4, stroke_linecap="round")
    s.path("M20,8 L20,78", stroke=lighten(r["metal"], 0.7), stroke_width=1.2, stroke_linecap="round")
    for y in (30, 46, 62):
        s.polygon(star_points(20, y, 3, 1, 4), fill=r.get("rune", "#7fe8ff"))


def blade_ice(s, r):
    m = r["metal"]
    d = "M20,0 L27,12 L25,20 L30,34 L27,44 L30,60 L25,82 L15,82 L10,62 L13,46 L10,32 L15,20 L13,12 Z"
    g = s.linear([(0, lighten(m, 0.1), 0.95), (0.5, lighten(m, 0.55), 0.95), (1, m, 0.95)], 0, 0, 1, 0)
    s.path(d, fill=g, stroke="#1f4f7a", stroke_width=SW, stroke_linejoin="round")
    for a, b in (((20, 2), (20, 80)), ((14, 20), (26, 44)), ((25, 20), (14, 46)), ((12, 62), (27, 60))):
        s.line(a[0], a[1], b[0], b[1], stroke="#ffffff", stroke_width=1.2, opacity=0.7)
    s.polygon([(20, 4), (24, 12), (21, 26)], fill="#ffffff", opacity=0.8)


def blade_electric(s, r):
    blade_classic(s, r)
    s.polyline([(21, 10), (25, 28), (18, 34), (25, 52), (18, 58), (23, 76)], stroke=r.get("bolt", "#ffe14a"),
               stroke_width=3, stroke_linejoin="round", stroke_linecap="round")
    s.polyline([(21, 10), (25, 28), (18, 34), (25, 52), (18, 58), (23, 76)], stroke="#ffffff", stroke_width=1,
               stroke_linejoin="round", stroke_linecap="round")


def blade_flame(s, r):
    d = "M13,80 L13,30 Q12,12 23,1 Q20,14 26,20 Q31,28 28,40 L28,80 Z"
    s.path(d, fill=s.linear([(0, darken(r["metal"], 0.2)), (0.6, r["metal"]), (1, lighten(r["metal"], 0.4))],
                            0, 0, 1, 0), stroke=INK, stroke_width=SW, stroke_linejoin="round")
    s.path("M16,78 Q14,60 18,52 Q21,44 17,36 Q20,30 19,22", fill="none", stroke=r.get("flame", "#ffd23f"),
           stroke_width=2.5, stroke_linecap="round")
    s.path("M24,76 Q26,58 22,48 Q25,40 24,30", fill="none", stroke=r.get("flame", "#ffd23f"), stroke_width=2,
           stroke_linecap="round", opacity=0.8)


BLADES = {name[6:]: fn for name, fn in globals().items() if name.startswith("blade_")}


# ---------------------------------------------------------------- hilts

def hilt_standard(s, r, guard_y=80):
    g = r.get("guard", "#8a93a3")
    gw = r.get("guard_w", 13)
    s.rect(X - gw, guard_y - 1, 2 * gw, 9, rx=4, fill=s.linear([(0, lighten(g, 0.35)), (1, darken(g, 0.2))]),
           stroke=INK, stroke_width=SW)
    if r.get("gem"):
        s.circle(X, guard_y + 3.5, 3.4, fill=r["gem"], stroke=INK, stroke_width=1.4)
        s.circle(X - 1, guard_y + 2.5, 1, fill="#ffffff")
    h = r.get("handle", "#b5562e")
    top, bot = guard_y + 8, 122
    s.rect(13.5, top, 13, bot - top, rx=4, fill=s.linear([(0, lighten(h, 0.25)), (0.5, h), (1, darken(h, 0.3))],
                                                        0, 0, 1, 0), stroke=INK, stroke_width=SW)
    wrap = r.get("wrap")
    if wrap:
        for y in range(top + 4, bot - 2, 6):
            s.line(14, y + 3, 26, y - 1, stroke=wrap, stroke_width=2.2, stroke_linecap="round")
    elif r.get("rivets", False):
        for y in (top + 8, top + 20):
            s.circle(X, y, 2.2, fill="#d8dde6", stroke=INK, stroke_width=1)
    else:
        s.line(17, top + 4, 17, bot - 4, stroke="#ffffff", stroke_width=1.6, opacity=0.35, stroke_linecap="round")
    p = r.get("pommel", g)
    s.rect(12, 120, 16, 8, rx=4, fill=s.linear([(0, lighten(p, 0.35)), (1, darken(p, 0.2))]), stroke=INK,
           stroke_width=SW)
    if r.get("pommel_gem"):
        s.circle(X, 124, 2.4, fill=r["pommel_gem"], stroke=INK, stroke_width=1)


def hilt_cross(s, r):
    g = r.get("guard", "#ffc531")
    s.path("M2,84 Q6,79 14,80 L26,80 Q34,79 38,84 Q34,90 26,88 L14,88 Q6,90 2,84 Z",
           fill=s.linear([(0, lighten(g, 0.35)), (1, darken(g, 0.25))]), stroke=INK, stroke_width=SW,
           stroke_linejoin="round")
    for x in (3.5, 36.5):
        s.circle(x, 84, 3, fill=r.get("gem2", "#4fb6ff"), stroke=INK, stroke_width=1.2)
    s.circle(X, 84, 4.2, fill=r.get("gem", "#e8325a"), stroke=INK, stroke_width=1.4)
    s.circle(X - 1.2, 82.8, 1.2, fill="#ffffff")
    h = r.get("handle", "#3a5fd0")
    s.rect(15, 88, 10, 32, rx=3, fill=s.linear([(0, lighten(h, 0.3)), (1, darken(h, 0.3))], 0, 0, 1, 0), stroke=INK,
           stroke_width=SW)
    for y in range(92, 118, 5):
        s.line(15.5, y + 2.5, 24.5, y - 1, stroke=r.get("wrap", "#ffc531"), stroke_width=1.8)
    s.circle(X, 123.5, 5.5, fill=g, stroke=INK, stroke_width=SW)
    s.circle(X, 123.5, 2.4, fill=r.get("gem", "#e8325a"))


def hilt_katana(s, r):
    s.ellipse(X, 94, 11, 3.6, fill=r.get("guard", "#2b2b38"), stroke=r.get("guard_rim", "#ffc531"), stroke_width=2)
    h = r.get("handle", "#2b2b38")
    s.rect(15.2, 97, 9.6, 27, rx=2.5, fill=h, stroke=INK, stroke_width=SW)
    wrap = r.get("wrap", "#e8e2d4")
    for y in range(99, 122, 5):
        s.polygon([(15.6, y), (X, y + 2.5), (24.4, y), (X, y - 2.5)], fill=wrap, opacity=0.95)
        s.polygon([(15.6, y + 2.5), (X, y + 5), (24.4, y + 2.5), (X, y)], fill=darken(wrap, 0.5), opacity=0.5)
    s.rect(14.5, 123, 11, 5, rx=2, fill=r.get("guard_rim", "#ffc531"), stroke=INK, stroke_width=1.8)


def hilt_kunai(s, r):
    h = r.get("handle", "#2b2b38")
    s.rect(16.5, 50, 7, 58, rx=2, fill=h, stroke=INK, stroke_width=SW)
    for y in range(53, 106, 5):
        s.line(16.8, y + 2.5, 23.2, y - 1, stroke=r.get("wrap", "#e83a3a"), stroke_width=2.3)
    ring = r.get("ring", "#8a93a3")
    s.circle(X, 117, 9, fill="none", stroke=INK, stroke_width=6.5)
    s.circle(X, 117, 9, fill="none", stroke=ring, stroke_width=3.2)
    s.path("M14.5,111.5 A8,8 0 0 1 22,108.6", fill="none", stroke="#ffffff", stroke_width=1.2, opacity=0.7)


def hilt_chef(s, r):
    h = r.get("handle", "#2b2b38")
    s.rect(12, 80, 17, 6, rx=2, fill="#c9d1dc", stroke=INK, stroke_width=SW)
    s.path("M12.5,86 L28.5,86 L29,120 Q29,127 21,127 L19,127 Q12,127 12,120 Z", fill=s.linear(
        [(0, lighten(h, 0.3)), (1, darken(h, 0.2))], 0, 0, 1, 0), stroke=INK, stroke_width=SW, stroke_linejoin="round")
    for y in (94, 106, 118):
        s.circle(20.5, y, 2.3, fill="#e3e8ef", stroke=INK, stroke_width=1)


HILTS = {"standard": hilt_standard, "cross": hilt_cross, "katana": hilt_katana, "kunai": hilt_kunai,
         "chef": hilt_chef}


# ---------------------------------------------------------------- whole special kinds

def kind_bottle(s, r):
    glass = r.get("glass", "#3fbf6a")
    body = s.linear([(0, darken(glass, 0.2), 0.92), (0.35, lighten(glass, 0.3), 0.92), (1, darken(glass, 0.3), 0.92)],
                    0, 0, 1, 0)
    # jagged broken top and the bottle's shoulder; the neck is the grip
    d = ("M6,78 L6,30 L9,12 L13,22 L17,2 L21,18 L25,6 L28,20 L31,10 L34,28 L34,78 Q34,88 26,92 "
         "L25,118 L15,118 L14,92 Q6,88 6,78 Z")
    s.path(d, fill=body, stroke="#174a2a", stroke_width=SW, stroke_linejoin="round")
    s.rect(7.5, 48, 25, 18, rx=2, fill="#fff3d6", stroke="#174a2a", stroke_width=1.6)
    s.rect(10, 52, 20, 3, fill="#e84a3a")
    s.rect(12, 58, 16, 2, fill="#b08a5a")
    s.path("M10,74 L10,34", stroke="#ffffff", stroke_width=2.4, opacity=0.6, stroke_linecap="round")
    s.path("M17.5,96 L17.5,114", stroke="#ffffff", stroke_width=1.8, opacity=0.6, stroke_linecap="round")
    s.rect(13.5, 116, 13, 10, rx=2, fill="#c9a36a", stroke="#174a2a", stroke_width=SW)
    for x, y in ((12, 18), (27, 14)):
        s.polygon([(x, y), (x + 2, y + 4), (x - 1, y + 5)], fill="#ffffff", opacity=0.8)


def kind_chainsaw(s, r):
    bar = r.get("metal", "#aab4c2")
    body = r.get("body", "#ff8a1f")
    # guide bar with chain teeth on both edges
    for y in range(8, 76, 6):
        for sx in (-1, 1):
            x0 = X + sx * 10
            s.polygon([(x0, y), (x0 + sx * 4, y + 2), (x0, y + 5)], fill=r.get("teeth", "#3b3f52"), stroke=INK,
                      stroke_width=1, stroke_linejoin="round")
    s.rect(10, 4, 20, 76, rx=10, fill=_metal(s, bar), stroke=INK, stroke_width=SW)
    s.rect(13.5, 10, 13, 64, rx=6.5, fill="none", stroke=darken(bar, 0.35), stroke_width=1.6)
    s.circle(X, 14, 3, fill=darken(bar, 0.35))
    # engine housing
    s.rect(3, 76, 34, 28, rx=7, fill=s.linear([(0, lighten(body, 0.3)), (1, darken(body, 0.25))]), stroke=INK,
           stroke_width=SW)
    s.rect(8, 82, 24, 5, rx=2, fill=darken(body, 0.4))
    s.rect(8, 90, 24, 3, rx=1.5, fill=darken(body, 0.4))
    if r.get("gem"):
        s.circle(X, 98, 3, fill=r["gem"], stroke=INK, stroke_width=1.2)
    # loop handle
    s.path("M12,104 L12,118 Q12,127 20,127 Q28,127 28,118 L28,104", fill="none", stroke=INK, stroke_width=8,
           stroke_linecap="round")
    s.path("M12,104 L12,118 Q12,127 20,127 Q28,127 28,118 L28,104", fill="none", stroke=r.get("grip", "#2b2b38"),
           stroke_width=4.5, stroke_linecap="round")


def kind_shuriken(s, r):
    m = r["metal"]
    n = r.get("points", 4)
    cy = 21
    # stick with wrap
    s.rect(17, 36, 6, 90, rx=3, fill=r.get("stick", "#6b4a2a"), stroke=INK, stroke_width=SW)
    for y in range(86, 122, 5):
        s.line(17.4, y + 2.5, 22.6, y - 1, stroke=r.get("wrap", "#e83a3a"), stroke_width=2)
    s.circle(X, 126, 3.5, fill=r.get("pommel", "#8a93a3"), stroke=INK, stroke_width=1.6)
    rot0 = 45 if n == 4 else 0
    g = s.linear([(0, lighten(m, 0.45)), (0.5, m), (1, darken(m, 0.3))], 0, 0, 1, 1)
    s.polygon(star_points(X, cy, 19.5, 7.8 if n == 4 else 9.5, n, rot0), fill=g, stroke=INK, stroke_width=SW, stroke_linejoin="round")
    for i in range(n):
        a = rot0 + i * 360 / n
        x1, y1 = polar(X, cy, 4, a)
        x2, y2 = polar(X, cy, 16, a)
        s.line(x1, y1, x2, y2, stroke=lighten(m, 0.6), stroke_width=1.2, opacity=0.9)
    s.circle(X, cy, 4.2, fill=r.get("hub", darken(m, 0.4)), stroke=INK, stroke_width=1.6)
    if r.get("gem"):
        s.circle(X, cy, 2.6, fill=r["gem"])


def kind_ghost(s, r):
    pale = r.get("metal", "#cfe6ff")
    with s.group(opacity=0.78):
        d = "M13,80 L13,26 Q13,12 20.5,2 Q28,16 28,34 L28,80 Z"
        s.path(d, fill=s.linear([(0, "#8fb0ff"), (0.5, pale), (1, "#ffffff")], 0, 0, 1, 0), stroke="#4a3a8a",
               stroke_width=SW, stroke_linejoin="round")
        s.rect(7, 79, 26, 9, rx=4.5, fill="#9a7ae0", stroke="#4a3a8a", stroke_width=SW)
        s.rect(13.5, 88, 13, 32, rx=4, fill="#6a4ac0", stroke="#4a3a8a", stroke_width=SW)
        # a wispy tail instead of a pommel
        s.path("M14,119 Q12,126 18,128 Q17,123 21,121 Q23,127 28,126 Q24,122 26,119 Z", fill="#9a7ae0",
               stroke="#4a3a8a", stroke_width=1.8, stroke_linejoin="round")
    s.path("M24,76 L24,30 Q25,14 21,6", fill="none", stroke="#ffffff", stroke_width=2, opacity=0.85,
           stroke_linecap="round")
    for x, y, k in ((8, 30, 2.2), (32, 50, 1.8), (9, 64, 1.4)):
        s.circle(x, y, k, fill="#e8dcff", opacity=0.8)
    s.circle(X, 83.5, 2.6, fill="#7fffd0")
    for y in (96, 106):
        s.ellipse(X - 2.6, y, 1.6, 2.2, fill="#e8dcff")
        s.ellipse(X + 2.6, y, 1.6, 2.2, fill="#e8dcff")


KINDS = {"bottle": kind_bottle, "chainsaw": kind_chainsaw, "shuriken": kind_shuriken, "ghost": kind_ghost}


def build_knife(rec):
    s = Svg(W, H)
    _aura(s, rec, rec.get("aura_top", 0), rec.get("aura_bottom", 92))
    if rec["shape"] in KINDS:
        KINDS[rec["shape"]](s, rec)
    else:
        BLADES[rec["shape"]](s, rec)
        HILTS[rec.get("hilt", "standard")](s, rec)
    for x, y, k in rec.get("sparkles", []):
        s.polygon(star_points(x, y, 4 * k, 1.1 * k, 4), fill="#ffffff", opacity=0.95)
    return s.text()
