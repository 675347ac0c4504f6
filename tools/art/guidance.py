"""The challenge screen's mode cards (bonus chests, ghost, orc, slime, solar system) and the tutorial's
overlay pieces (highlight ring and frame, the text bubble). Flat colours, thick ink outlines."""

import math

from svgkit import OUTLINE, Svg, darken, lighten, star_points

INK = OUTLINE


def _card(s, col):
    """A 160 x 160 rounded card with a lighter inner field."""
    s.rect(6, 12, 148, 142, rx=28, fill=darken(col, 0.35), stroke=INK, stroke_width=6)
    s.rect(6, 6, 148, 140, rx=28, fill=s.linear([(0, lighten(col, 0.3)), (1, col)]), stroke=INK, stroke_width=6)
    s.rect(18, 14, 124, 34, rx=16, fill="#ffffff", opacity=0.22)


def _chest(s, x, y, k, body="#c07a3c", lid="#d9914f"):
    with s.group(transform="translate(%g %g) scale(%g)" % (x, y, k)):
        s.rect(-30, -4, 60, 34, rx=5, fill=body, stroke=INK, stroke_width=5)
        s.path("M-30,-2 L-30,-10 Q-30,-28 0,-28 Q30,-28 30,-10 L30,-2 Z", fill=lid, stroke=INK, stroke_width=5,
               stroke_linejoin="round")
        s.rect(-30, -6, 60, 8, fill="#ffc531", stroke=INK, stroke_width=4)
        s.rect(-7, -6, 14, 16, rx=3, fill="#ffe27a", stroke=INK, stroke_width=3)


def card_bonus():
    s = Svg(160, 160)
    _card(s, "#ffb020")
    for x, y, k in ((50, 108, 0.95), (112, 104, 0.85)):
        _chest(s, x, y, k)
    _chest(s, 80, 80, 1.15, body="#a85ad8", lid="#c27af0")
    for x, y in ((30, 40), (132, 50), (122, 130)):
        s.polygon(star_points(x, y, 10, 4, 4), fill="#ffffff")
    return s.text()


def card_ghost():
    s = Svg(160, 160)
    _card(s, "#6a5acd")
    s.path("M40,130 L40,72 Q40,30 80,30 Q120,30 120,72 L120,130 L107,118 L94,130 L80,118 L66,130 L53,118 Z",
           fill="#f4f2ff", stroke=INK, stroke_width=6, stroke_linejoin="round")
    s.ellipse(66, 74, 9, 13, fill=INK)
    s.ellipse(96, 74, 9, 13, fill=INK)
    s.ellipse(81, 100, 8, 10, fill=INK)
    s.ellipse(64, 52, 12, 6, fill="#ffffff", opacity=0.8)
    return s.text()


def card_orc():
    s = Svg(160, 160)
    _card(s, "#c0392b")
    s.ellipse(32, 78, 14, 10, fill="#6fb53a", stroke=INK, stroke_width=5)
    s.ellipse(128, 78, 14, 10, fill="#6fb53a", stroke=INK, stroke_width=5)
    s.circle(80, 84, 46, fill="#7ccc3f", stroke=INK, stroke_width=6)
    s.path("M52,66 L74,74", stroke=INK, stroke_width=7, stroke_linecap="round")
    s.path("M108,66 L86,74", stroke=INK, stroke_width=7, stroke_linecap="round")
    s.circle(64, 82, 6, fill=INK)
    s.circle(96, 82, 6, fill=INK)
    s.path("M56,110 Q80,98 104,110", fill="none", stroke=INK, stroke_width=6, stroke_linecap="round")
    for x in (62, 98):
        s.path("M%d,110 L%d,92 L%d,108 Z" % (x - 6, x, x + 6), fill="#fff6dc", stroke=INK, stroke_width=4,
               stroke_linejoin="round")
    return s.text()


def card_slime():
    s = Svg(160, 160)
    _card(s, "#2aa876")
    s.path("M28,128 Q26,86 58,62 Q80,40 102,62 Q134,86 132,128 Z", fill="#8ff06a", stroke=INK, stroke_width=6,
           stroke_linejoin="round")
    for x, h in ((48, 12), (80, 18), (112, 10)):
        s.path("M%d,128 Q%d,%d %d,128" % (x - 8, x, 128 + h * 2, x + 8), fill="#8ff06a", stroke=INK,
               stroke_width=5)
    s.circle(66, 94, 8, fill=INK)
    s.circle(96, 94, 8, fill=INK)
    s.path("M70,112 Q81,120 92,112", fill="none", stroke=INK, stroke_width=5, stroke_linecap="round")
    s.ellipse(62, 72, 12, 6, fill="#ffffff", opacity=0.7)
    return s.text()


def card_solar():
    s = Svg(160, 160)
    _card(s, "#1f2a6b")
    for x, y in ((26, 30), (136, 40), (30, 132), (140, 128), (110, 20)):
        s.circle(x, y, 2.5, fill="#ffffff")
    s.ellipse(80, 82, 60, 24, fill="none", stroke="#9fb3ff", stroke_width=4)
    s.circle(80, 82, 24, fill="#ffc531", stroke=INK, stroke_width=6)
    for i in range(8):
        a = i * math.pi / 4
        s.line(80 + 30 * math.cos(a), 82 + 30 * math.sin(a), 80 + 38 * math.cos(a), 82 + 38 * math.sin(a),
               stroke="#ffc531", stroke_width=5, stroke_linecap="round")
    s.circle(24, 90, 11, fill="#3a9cff", stroke=INK, stroke_width=5)
    s.circle(134, 72, 8, fill="#f2444a", stroke=INK, stroke_width=5)
    s.circle(100, 104, 6, fill="#7ccc3f", stroke=INK, stroke_width=4)
    return s.text()


def focus_ring():
    """The circular highlight: a thick bright ring (the overlay's dimming is drawn by the game)."""
    s = Svg(200, 200)
    s.circle(100, 100, 88, fill="none", stroke=INK, stroke_width=14)
    s.circle(100, 100, 88, fill="none", stroke="#ffe27a", stroke_width=8)
    return s.text()


def focus_frame():
    """The rectangular highlight, stretched over the target by the game."""
    s = Svg(200, 200)
    s.rect(8, 8, 184, 184, rx=26, fill="none", stroke=INK, stroke_width=14)
    s.rect(8, 8, 184, 184, rx=26, fill="none", stroke="#ffe27a", stroke_width=8)
    return s.text()


def bubble():
    """The tutorial's text bubble with its tail at the bottom middle."""
    s = Svg(400, 180)
    s.path("M28,8 L372,8 Q392,8 392,28 L392,128 Q392,148 372,148 L222,148 L200,174 L178,148 L28,148 "
           "Q8,148 8,128 L8,28 Q8,8 28,8 Z", fill="#ffffff", stroke=INK, stroke_width=8, stroke_linejoin="round")
    s.rect(26, 18, 348, 28, rx=14, fill="#e8eefc")
    return s.text()


SPRITES = {
    "ui_challenge_bonus": card_bonus, "ui_challenge_ghost": card_ghost, "ui_challenge_orc": card_orc,
    "ui_challenge_slime": card_slime, "ui_challenge_solar": card_solar,
    "ui_focus_ring": focus_ring, "ui_focus_frame": focus_frame, "ui_bubble": bubble,
}
