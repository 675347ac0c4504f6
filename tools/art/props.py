"""World props: rim marks, satellites, the dead-point arrow, the tutorial hazard and particle sprites.

All at 100 px per world unit. Sizes and anchors are listed in assets/sprites/README.md.
"""

import math

from svgkit import OUTLINE, Svg, arc_path, crescent, darken, fmt, lighten, outline_of, polar, rot, star_points

# ---------------------------------------------------------------- rim marks (80 x 24)
# The centre line follows the monster's rim: a circle of radius 160 whose centre lies 160 px below the
# sprite's centre (40, 12). Place the sprite centre on the rim with the sprite's up pointing outwards.

RIM_C = (40.0, 172.0)
RIM_R = 160.0


def _rim_arc(half_deg):
    return arc_path(RIM_C[0], RIM_C[1], RIM_R, -half_deg, half_deg)


def rim_mark(colour, glow):
    s = Svg(80, 24)
    d = _rim_arc(11.5)
    s.path(d, fill="none", stroke=glow, stroke_width=24, stroke_linecap="round", opacity=0.3)
    s.path(d, fill="none", stroke=outline_of(colour), stroke_width=17, stroke_linecap="round")
    s.path(d, fill="none", stroke=colour, stroke_width=11, stroke_linecap="round")
    s.path(arc_path(RIM_C[0], RIM_C[1], RIM_R + 2, -9, 7), fill="none", stroke=lighten(colour, 0.55),
           stroke_width=2.6, stroke_linecap="round")
    return s.text()


def rim_weakpoint():
    return rim_mark("#ff9a1f", "#ffc23f")


def rim_deadpoint():
    return rim_mark("#f0243a", "#ff5a6a")


def rim_shield():
    s = Svg(80, 24)
    d = _rim_arc(11)
    s.path(d, fill="none", stroke="#0f0f16", stroke_width=22, stroke_linecap="round")
    s.path(d, fill="none", stroke="#2f3140", stroke_width=15, stroke_linecap="round")
    s.path(arc_path(RIM_C[0], RIM_C[1], RIM_R + 4, -9.5, 9.5), fill="none", stroke="#6a6f85", stroke_width=2.6,
           stroke_linecap="round")
    for a in (-7, 0, 7):
        x, y = polar(RIM_C[0], RIM_C[1], RIM_R, a)
        s.circle(x, y, 2.4, fill="#8a90a8", stroke="#0f0f16", stroke_width=1)
    return s.text()


# ---------------------------------------------------------------- satellites (80 x 80, disc radius 34)

def _ball(s, col, r=34, cx=40, cy=40, ink=None):
    g = s.radial([(0, lighten(col, 0.35)), (0.65, col), (1, darken(col, 0.1))], 0.38, 0.34, 0.8)
    s.circle(cx, cy, r, fill=g)
    s.path(crescent(cx, cy, r - 1, -9, -11), fill=darken(col, 0.45), opacity=0.4)
    s.ellipse(cx - 12, cy - 15, 10, 6, fill="#ffffff", opacity=0.45, transform=rot(-34, cx - 12, cy - 15))
    s.circle(cx, cy, r, fill="none", stroke=ink or outline_of(col), stroke_width=5)


def satellite_apple():
    s = Svg(80, 80)
    _ball(s, "#ef3b3b", 32, 40, 43)
    s.path("M40,18 Q38,10 43,5", fill="none", stroke="#6b3f1f", stroke_width=5, stroke_linecap="round")
    s.path("M43,11 Q54,2 62,8 Q54,18 43,11 Z", fill="#5cc84a", stroke="#23521f", stroke_width=3,
           stroke_linejoin="round")
    return s.text()


def satellite_rock():
    s = Svg(80, 80)
    col = "#9aa1ad"
    pts = [polar(40, 40, r, a) for r, a in ((34, 0), (32, 50), (35, 100), (31, 150), (34, 200), (32, 255), (34, 310))]
    s.polygon(pts, fill=s.radial([(0, lighten(col, 0.3)), (1, darken(col, 0.1))], 0.4, 0.35, 0.8),
              stroke=outline_of(col), stroke_width=5, stroke_linejoin="round")
    s.polygon([(40, 40), pts[2], pts[3], pts[4]], fill=darken(col, 0.3), opacity=0.45)
    s.polyline([(30, 24), (38, 34), (34, 44)], stroke=darken(col, 0.45), stroke_width=3, stroke_linecap="round")
    s.ellipse(28, 24, 7, 4, fill="#ffffff", opacity=0.45, transform=rot(-30, 28, 24))
    return s.text()


def satellite_moon():
    s = Svg(80, 80)
    col = "#ffe27a"
    d = "M52,8 A34,34 0 1 0 72,58 A28,28 0 1 1 52,8 Z"
    s.path(d, fill=s.radial([(0, lighten(col, 0.4)), (1, darken(col, 0.1))], 0.35, 0.4, 0.8),
           stroke=outline_of(col), stroke_width=5, stroke_linejoin="round")
    for x, y, r in ((22, 44, 5), (32, 62, 3.5), (20, 28, 3)):
        s.circle(x, y, r, fill=darken(col, 0.15))
    return s.text()


def satellite_gem():
    s = Svg(80, 80)
    col = "#3ac7e8"
    outer = [(22, 10), (58, 10), (74, 30), (40, 74), (6, 30)]
    s.polygon(outer, fill=col, stroke=outline_of(col), stroke_width=5, stroke_linejoin="round")
    s.polygon([(22, 10), (58, 10), (50, 30), (30, 30)], fill=lighten(col, 0.45))
    s.polygon([(6, 30), (30, 30), (40, 74)], fill=darken(col, 0.1))
    s.polygon([(74, 30), (50, 30), (40, 74)], fill=darken(col, 0.3))
    s.polygon([(30, 30), (50, 30), (40, 74)], fill=col)
    s.polygon([(26, 14), (34, 14), (28, 24)], fill="#ffffff", opacity=0.8)
    return s.text()


def satellite_skull():
    s = Svg(80, 80)
    col = "#f2ead8"
    ink = "#3a2f2a"
    s.path("M40,6 Q72,6 72,36 Q72,50 62,56 L60,70 Q40,76 20,70 L18,56 Q8,50 8,36 Q8,6 40,6 Z",
           fill=s.radial([(0, "#ffffff"), (1, darken(col, 0.08))], 0.4, 0.35, 0.8), stroke=ink, stroke_width=5,
           stroke_linejoin="round")
    for x in (27, 53):
        s.ellipse(x, 38, 9, 10, fill=ink)
    s.polygon([(40, 46), (45, 54), (35, 54)], fill=ink)
    for x in (30, 40, 50):
        s.line(x, 62, x, 71, stroke=ink, stroke_width=3)
    s.ellipse(28, 18, 8, 4, fill="#ffffff", opacity=0.7, transform=rot(-25, 28, 18))
    return s.text()


# ---------------------------------------------------------------- dead-point arrow and hazard

def ui_arrow_deadpoint():
    """Red arrow, 60 x 80, pointing down: its tip (30, 78) points at the dead point."""
    s = Svg(60, 80)
    d = "M18,4 L42,4 L42,40 L56,40 L30,76 L4,40 L18,40 Z"
    s.path(d, fill=s.linear([(0, "#ff6a6a"), (1, "#d81f32")]), stroke="#5a0f1a", stroke_width=5,
           stroke_linejoin="round")
    s.path("M22,8 L22,44", stroke="#ffffff", stroke_width=3, opacity=0.6, stroke_linecap="round")
    return s.text()


def hazard_slow():
    """Snail that marks the tutorial's slowing part, 100 x 80, centre anchor."""
    s = Svg(100, 80)
    body = "#b8e86a"
    s.path("M6,70 Q4,56 20,56 L70,56 Q84,50 86,34 L90,30 Q98,34 96,46 Q92,72 60,72 L14,74 Q6,74 6,70 Z",
           fill=body, stroke=outline_of(body), stroke_width=4, stroke_linejoin="round")
    for x, tip in ((84, (80, 10)), (90, (96, 12))):
        s.line(x, 34, tip[0], tip[1], stroke=outline_of(body), stroke_width=4, stroke_linecap="round")
        s.circle(tip[0], tip[1], 5.5, fill="#ffffff", stroke=OUTLINE, stroke_width=2.5)
        s.circle(tip[0] + 1, tip[1] + 1, 2.4, fill=OUTLINE)
    shell = "#8a6bff"
    s.circle(42, 38, 28, fill=s.radial([(0, lighten(shell, 0.35)), (1, shell)], 0.4, 0.35, 0.8),
             stroke=outline_of(shell), stroke_width=4)
    spiral = [polar(44, 40, 2 + t * 1.1, t * 32) for t in range(0, 22)]
    s.polyline(spiral, stroke=darken(shell, 0.35), stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
    s.ellipse(32, 22, 8, 4.5, fill="#ffffff", opacity=0.5, transform=rot(-30, 32, 22))
    s.path("M82,46 Q86,50 91,46", fill="none", stroke=OUTLINE, stroke_width=2.5, stroke_linecap="round")
    return s.text()


# ---------------------------------------------------------------- particles and effects

def fx_spark():
    s = Svg(32, 32)
    s.polygon([(16, 0), (20, 16), (16, 32), (12, 16)], fill="#ffe14a")
    s.polygon([(16, 4), (18, 16), (16, 28), (14, 16)], fill="#ffffff")
    return s.text()


def fx_star():
    s = Svg(48, 48)
    s.polygon(star_points(24, 25, 21, 9, 5), fill="#ffd23f", stroke="#b06a0a", stroke_width=3.5,
              stroke_linejoin="round")
    s.polygon(star_points(22, 22, 8, 3.5, 5), fill="#fff6c0")
    return s.text()


def fx_chip():
    s = Svg(40, 24)
    s.polygon([(3, 10), (16, 3), (36, 6), (37, 16), (22, 21), (5, 19)], fill="#d9a464", stroke="#6b3f1f",
              stroke_width=3, stroke_linejoin="round")
    s.polyline([(9, 12), (30, 11)], stroke="#a8703f", stroke_width=2, stroke_linecap="round")
    s.polyline([(12, 16), (26, 16)], stroke="#a8703f", stroke_width=1.6, stroke_linecap="round")
    return s.text()


def fx_glass_shard():
    s = Svg(32, 32)
    s.polygon([(6, 4), (28, 12), (12, 29)], fill="#5fd38a", fill_opacity=0.85, stroke="#174a2a", stroke_width=2.5,
              stroke_linejoin="round")
    s.polygon([(9, 8), (18, 11), (11, 19)], fill="#ffffff", opacity=0.7)
    return s.text()


def fx_ice_shard():
    s = Svg(24, 40)
    s.polygon([(12, 1), (21, 14), (16, 39), (6, 36), (3, 13)], fill="#9fe3ff", stroke="#1f4f7a", stroke_width=2.5,
              stroke_linejoin="round")
    s.polygon([(12, 4), (16, 14), (11, 30)], fill="#ffffff", opacity=0.75)
    return s.text()


def fx_coin():
    s = Svg(64, 64)
    s.circle(32, 32, 28, fill="#e09a12", stroke="#7a4a0a", stroke_width=4)
    s.circle(32, 30, 26, fill=s.radial([(0, "#fff1a0"), (0.6, "#ffd23f"), (1, "#f0b020")], 0.4, 0.35, 0.75))
    s.circle(32, 30, 18, fill="none", stroke="#e09a12", stroke_width=3)
    s.polygon(star_points(32, 31, 11, 5, 5), fill="#ffb81f", stroke="#b0700a", stroke_width=2,
              stroke_linejoin="round")
    s.ellipse(22, 18, 7, 4, fill="#ffffff", opacity=0.7, transform=rot(-35, 22, 18))
    s.circle(32, 32, 28, fill="none", stroke="#7a4a0a", stroke_width=4)
    return s.text()


def fx_confetti():
    """White so the particle colour tints it."""
    s = Svg(24, 14)
    s.rect(1, 1, 22, 12, rx=3, fill="#ffffff")
    s.rect(1, 8, 22, 5, rx=2.5, fill="#d8dce8")
    return s.text()


def fx_glow():
    s = Svg(128, 128)
    g = s.radial([(0, "#ffffff", 1), (0.35, "#ffffff", 0.55), (1, "#ffffff", 0)], 64, 64, 64, user=True)
    s.circle(64, 64, 64, fill=g)
    return s.text()


def fx_flash_ring():
    s = Svg(128, 128)
    for width, op in ((16, 0.18), (10, 0.4), (5, 1.0)):
        s.circle(64, 64, 54, fill="none", stroke="#ffffff", stroke_width=width, opacity=op)
    return s.text()


def fx_lightning():
    s = Svg(64, 160)
    bolt = [(38, 2), (14, 70), (32, 70), (20, 158), (52, 56), (34, 56), (50, 2)]
    s.polygon(bolt, fill="#ffe14a", stroke="#b06a0a", stroke_width=4, stroke_linejoin="round")
    s.polygon([(40, 8), (22, 64), (30, 64)], fill="#ffffff", opacity=0.85)
    return s.text()


def fx_burst():
    """Golden ray burst (Excalibur hit, critical hits), 256 x 256, centre anchor."""
    s = Svg(256, 256)
    g = s.radial([(0, "#ffffff", 1), (0.3, "#fff1a0", 0.8), (1, "#ffc531", 0)], 128, 128, 128, user=True)
    for i in range(12):
        a = i * 30
        tip = polar(128, 128, 126 if i % 2 == 0 else 96, a)
        l = polar(128, 128, 20, a - 9)
        r = polar(128, 128, 20, a + 9)
        s.polygon([l, tip, r], fill="#ffe58a", opacity=0.8)
    s.circle(128, 128, 128, fill=g)
    return s.text()


def fx_smoke():
    s = Svg(64, 64)
    for x, y, r in ((24, 36, 16), (40, 30, 18), (32, 20, 14)):
        s.circle(x, y, r, fill="#ffffff")
    return s.text()


def fx_glitch():
    """Overlay bars of the ghost knife's glitch look, 128 x 128."""
    s = Svg(128, 128)
    for y, h, x, w, col in ((10, 6, 8, 90, "#ff3bd0"), (30, 4, 40, 80, "#3bf0ff"), (52, 8, 0, 70, "#3bf0ff"),
                            (74, 5, 30, 98, "#ff3bd0"), (96, 7, 12, 60, "#ffffff"), (112, 4, 56, 64, "#3bf0ff")):
        s.rect(x, y, w, h, fill=col, opacity=0.55)
    return s.text()


SPRITES = {
    "rim_weakpoint": rim_weakpoint, "rim_deadpoint": rim_deadpoint, "rim_shield": rim_shield,
    "satellite_apple": satellite_apple, "satellite_rock": satellite_rock, "satellite_moon": satellite_moon,
    "satellite_gem": satellite_gem, "satellite_skull": satellite_skull,
    "ui_arrow_deadpoint": ui_arrow_deadpoint, "hazard_slow": hazard_slow,
    "fx_spark": fx_spark, "fx_star": fx_star, "fx_chip": fx_chip, "fx_glass_shard": fx_glass_shard,
    "fx_ice_shard": fx_ice_shard, "fx_coin": fx_coin, "fx_confetti": fx_confetti, "fx_glow": fx_glow,
    "fx_flash_ring": fx_flash_ring, "fx_lightning": fx_lightning, "fx_burst": fx_burst, "fx_smoke": fx_smoke,
    "fx_glitch": fx_glitch,
}
