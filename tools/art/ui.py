"""UI sprites at the 720 x 1280 reference canvas scale: buttons, icons, bars, banners, panels, tiles, the
logo. Texts are drawn by the game on top; nothing here contains text."""

import math

from svgkit import (OUTLINE, Svg, arc_path, darken, fmt, lighten, outline_of, polar, rot, round_rect_path,
                    star_points, wedge)

INK = OUTLINE

BUTTON_COLOURS = {"green": "#4fcf4a", "blue": "#3a9cff", "orange": "#ffa21f", "red": "#f2444a",
                  "grey": "#a4abb8", "purple": "#a45cf0", "yellow": "#ffd23f"}
RARITY_COLOURS = {"common": "#a4abb8", "uncommon": "#4fcf6a", "rare": "#3a9cff", "epic": "#a45cf0",
                  "legendary": "#ff9a1f"}


# ---------------------------------------------------------------- buttons

def _button(s, x, y, w, h, col, r=None, lip=12, sw=6):
    r = h * 0.3 if r is None else r
    s.rect(x, y + lip, w, h - lip, rx=r, fill=darken(col, 0.35), stroke=INK, stroke_width=sw)
    s.rect(x, y, w, h - lip, rx=r, fill=s.linear([(0, lighten(col, 0.25)), (1, darken(col, 0.05))]), stroke=INK,
           stroke_width=sw)
    s.rect(x + sw + 6, y + sw + 2, w - 2 * sw - 12, (h - lip) * 0.36, rx=min(r, (h - lip) * 0.18) * 0.9,
           fill="#ffffff", opacity=0.28)
    s.circle(x + r * 0.65, y + (h - lip) * 0.3, 4.5, fill="#ffffff", opacity=0.7)


def button(col):
    def make():
        s = Svg(320, 110)
        _button(s, 3, 3, 314, 104, col)
        return s.text()
    return make


def round_button(col):
    def make():
        s = Svg(120, 120)
        s.circle(60, 66, 55, fill=darken(col, 0.35), stroke=INK, stroke_width=6)
        s.circle(60, 58, 55, fill=s.linear([(0, lighten(col, 0.25)), (1, darken(col, 0.05))]), stroke=INK,
                 stroke_width=6)
        s.ellipse(60, 34, 36, 16, fill="#ffffff", opacity=0.28)
        return s.text()
    return make


# ---------------------------------------------------------------- icons (96 x 96 unless noted)

def _icon():
    return Svg(96, 96)


def icon_coin():
    s = _icon()
    s.circle(48, 52, 40, fill="#d08a12", stroke=INK, stroke_width=6)
    s.circle(48, 46, 38, fill=s.radial([(0, "#fff1a0"), (0.6, "#ffd23f"), (1, "#f0b020")], 0.4, 0.35, 0.75),
             stroke=INK, stroke_width=6)
    s.circle(48, 46, 26, fill="none", stroke="#e09a12", stroke_width=4)
    s.polygon(star_points(48, 47, 16, 7, 5), fill="#ffb81f", stroke="#a8650a", stroke_width=3, stroke_linejoin="round")
    s.ellipse(34, 28, 9, 5, fill="#ffffff", opacity=0.75, transform=rot(-35, 34, 28))
    return s.text()


def _small_knife(s, body, edge, handle, guard, opacity=None):
    kw = {} if opacity is None else {"opacity": opacity}
    with s.group(**kw):
        s.path("M10,52 L10,14 Q10,6 16,2 Q22,8 22,18 L22,52 Z", fill=body, stroke=INK, stroke_width=3,
               stroke_linejoin="round")
        s.path("M18,50 L18,16 Q18,10 16,6", fill="none", stroke=edge, stroke_width=2.4, stroke_linecap="round")
        s.rect(5, 51, 22, 6, rx=3, fill=guard, stroke=INK, stroke_width=3)
        s.rect(11, 57, 10, 20, rx=3, fill=handle, stroke=INK, stroke_width=3)


def icon_knife():
    """Knives-left counter, 32 x 80, blade up."""
    s = Svg(32, 80)
    _small_knife(s, "#f4f7fb", "#ffffff", "#f2444a", "#a4abb8")
    return s.text()


def icon_knife_empty():
    s = Svg(32, 80)
    _small_knife(s, "#4a4f66", "#5a6078", "#3a3f52", "#3a3f52", opacity=0.75)
    return s.text()


def icon_settings():
    s = _icon()
    pts = []
    for i in range(8):
        a = i * 45
        for da, r in ((-12, 42), (12, 42), (16, 31), (29, 31)):
            pts.append(polar(48, 48, r, a + da))
    s.polygon(pts, fill=s.linear([(0, "#e6ebf2"), (1, "#9aa3b4")]), stroke=INK, stroke_width=6, stroke_linejoin="round")
    s.circle(48, 48, 13, fill="#5a6078", stroke=INK, stroke_width=5)
    s.ellipse(34, 28, 8, 4, fill="#ffffff", opacity=0.8, transform=rot(-35, 34, 28))
    return s.text()


def _speaker(s):
    s.path("M10,36 L26,36 L46,18 L46,78 L26,60 L10,60 Z", fill="#ffffff", stroke=INK, stroke_width=6,
           stroke_linejoin="round")


def _off_slash(s):
    s.line(14, 14, 82, 82, stroke=INK, stroke_width=16, stroke_linecap="round")
    s.line(14, 14, 82, 82, stroke="#f2444a", stroke_width=8, stroke_linecap="round")


def icon_sound_on():
    s = _icon()
    _speaker(s)
    for r in (14, 28):
        s.path(arc_path(46, 48, r, 45, 135), fill="none", stroke=INK, stroke_width=11, stroke_linecap="round")
        s.path(arc_path(46, 48, r, 45, 135), fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round")
    return s.text()


def icon_sound_off():
    s = _icon()
    _speaker(s)
    for a, b in (((58, 36), (80, 60)), ((80, 36), (58, 60))):
        s.line(a[0], a[1], b[0], b[1], stroke=INK, stroke_width=12, stroke_linecap="round")
        s.line(a[0], a[1], b[0], b[1], stroke="#f2444a", stroke_width=6, stroke_linecap="round")
    return s.text()


def _note(s):
    s.path("M36,70 L36,20 L78,12 L78,62", fill="none", stroke=INK, stroke_width=13, stroke_linejoin="round")
    s.path("M36,70 L36,20 L78,12 L78,62", fill="none", stroke="#ffffff", stroke_width=6, stroke_linejoin="round")
    for x, y in ((26, 72), (68, 64)):
        s.ellipse(x, y, 14, 11, fill="#ffffff", stroke=INK, stroke_width=6, transform=rot(-20, x, y))


def icon_music_on():
    s = _icon()
    _note(s)
    return s.text()


def icon_music_off():
    s = _icon()
    _note(s)
    _off_slash(s)
    return s.text()


def _phone(s):
    s.rect(30, 12, 36, 72, rx=8, fill="#ffffff", stroke=INK, stroke_width=6)
    s.rect(37, 21, 22, 46, rx=3, fill="#8fd0ff")
    s.circle(48, 75, 3.5, fill=INK)


def icon_vibration_on():
    s = _icon()
    _phone(s)
    for sx in (-1, 1):
        x = 48 + sx * 30
        s.polyline([(x, 30), (x + sx * 6, 38), (x, 46), (x + sx * 6, 54), (x, 62)], stroke=INK, stroke_width=10,
                   stroke_linecap="round", stroke_linejoin="round")
        s.polyline([(x, 30), (x + sx * 6, 38), (x, 46), (x + sx * 6, 54), (x, 62)], stroke="#ffffff", stroke_width=4,
                   stroke_linecap="round", stroke_linejoin="round")
    return s.text()


def icon_vibration_off():
    s = _icon()
    _phone(s)
    _off_slash(s)
    return s.text()


def icon_close():
    s = _icon()
    for a, b in (((24, 24), (72, 72)), ((72, 24), (24, 72))):
        s.line(a[0], a[1], b[0], b[1], stroke=INK, stroke_width=24, stroke_linecap="round")
        s.line(a[0], a[1], b[0], b[1], stroke="#ffffff", stroke_width=13, stroke_linecap="round")
    return s.text()


def icon_play():
    s = _icon()
    s.path("M30,16 Q30,10 36,13 L80,42 Q86,48 80,54 L36,83 Q30,86 30,80 Z", fill="#ffffff", stroke=INK,
           stroke_width=6, stroke_linejoin="round")
    return s.text()


def icon_ad():
    s = _icon()
    s.rect(8, 20, 80, 58, rx=12, fill=s.linear([(0, "#ffd23f"), (1, "#ff9a1f")]), stroke=INK, stroke_width=6)
    for x in (18, 34, 50, 66, 78):
        s.rect(x - 3, 25, 6, 6, rx=1.5, fill=INK, opacity=0.7)
        s.rect(x - 3, 67, 6, 6, rx=1.5, fill=INK, opacity=0.7)
    s.path("M40,36 L60,49 L40,62 Z", fill="#ffffff", stroke=INK, stroke_width=5, stroke_linejoin="round")
    return s.text()


def icon_chest():
    s = _icon()
    s.rect(10, 42, 76, 44, rx=6, fill="#b8733a", stroke=INK, stroke_width=6)
    s.path("M10,44 L10,34 Q10,12 48,12 Q86,12 86,34 L86,44 Z", fill="#d08a4a", stroke=INK, stroke_width=6,
           stroke_linejoin="round")
    s.rect(10, 40, 76, 10, fill="#ffc531", stroke=INK, stroke_width=5)
    for x in (26, 70):
        s.rect(x - 5, 14, 10, 70, fill="#ffc531", opacity=0.9)
    s.rect(40, 40, 16, 20, rx=3, fill="#ffe27a", stroke=INK, stroke_width=4)
    s.circle(48, 49, 3, fill=INK)
    s.ellipse(30, 22, 10, 4, fill="#ffffff", opacity=0.5)
    return s.text()


def icon_lock():
    s = _icon()
    s.path("M28,44 L28,30 Q28,10 48,10 Q68,10 68,30 L68,44", fill="none", stroke=INK, stroke_width=16)
    s.path("M28,44 L28,30 Q28,10 48,10 Q68,10 68,30 L68,44", fill="none", stroke="#c9d1dc", stroke_width=8)
    s.rect(16, 40, 64, 48, rx=10, fill=s.linear([(0, "#ffd84a"), (1, "#e8a21a")]), stroke=INK, stroke_width=6)
    s.circle(48, 60, 7, fill=INK)
    s.rect(45, 62, 6, 14, rx=3, fill=INK)
    return s.text()


def icon_star():
    s = _icon()
    s.polygon(star_points(48, 52, 44, 20, 5), fill=s.linear([(0, "#fff08a"), (1, "#ffb020")]), stroke=INK,
              stroke_width=6, stroke_linejoin="round")
    s.polygon(star_points(42, 40, 10, 4, 5), fill="#ffffff", opacity=0.6)
    return s.text()


def icon_crown():
    s = _icon()
    pts = [(12, 74), (8, 28), (30, 48), (48, 16), (66, 48), (88, 28), (84, 74)]
    s.polygon(pts, fill=s.linear([(0, "#ffe27a"), (1, "#f0a020")]), stroke=INK, stroke_width=6, stroke_linejoin="round")
    s.rect(10, 70, 76, 14, rx=5, fill="#e8a21a", stroke=INK, stroke_width=5)
    for x, y in ((8, 28), (48, 16), (88, 28)):
        s.circle(x, y, 6, fill="#ffe27a", stroke=INK, stroke_width=4)
    s.circle(48, 56, 7, fill="#e8325a", stroke=INK, stroke_width=3)
    return s.text()


def icon_skull():
    s = _icon()
    s.path("M48,8 Q86,8 86,44 Q86,60 74,66 L72,84 Q48,92 24,84 L22,66 Q10,60 10,44 Q10,8 48,8 Z",
           fill="#f4efe2", stroke=INK, stroke_width=6, stroke_linejoin="round")
    for x in (33, 63):
        s.ellipse(x, 46, 11, 12, fill=INK)
        s.circle(x + 2, 48, 3.5, fill="#ff3b3b")
    s.polygon([(48, 58), (54, 67), (42, 67)], fill=INK)
    for x in (36, 48, 60):
        s.line(x, 74, x, 85, stroke=INK, stroke_width=4)
    return s.text()


def icon_gift():
    s = _icon()
    s.rect(14, 42, 68, 44, rx=5, fill="#f2444a", stroke=INK, stroke_width=6)
    s.rect(8, 30, 80, 16, rx=5, fill="#ff6a6a", stroke=INK, stroke_width=6)
    s.rect(42, 30, 12, 56, fill="#ffd23f", stroke=INK, stroke_width=4)
    for sx in (-1, 1):
        s.path("M48,30 Q%s,4 %s,18 Q%s,28 48,30 Z" % (fmt(48 + sx * 30), fmt(48 + sx * 30), fmt(48 + sx * 22)),
               fill="#ffd23f", stroke=INK, stroke_width=5, stroke_linejoin="round")
    return s.text()


def icon_bag():
    s = _icon()
    s.path("M34,30 Q34,10 48,10 Q62,10 62,30", fill="none", stroke=INK, stroke_width=12)
    s.path("M34,30 Q34,10 48,10 Q62,10 62,30", fill="none", stroke="#c07a3a", stroke_width=5)
    s.path("M20,30 L76,30 Q86,30 86,42 L84,76 Q82,88 70,88 L26,88 Q14,88 12,76 L10,42 Q10,30 20,30 Z",
           fill=s.linear([(0, "#d89a5a"), (1, "#9a5a2a")]), stroke=INK, stroke_width=6, stroke_linejoin="round")
    s.rect(10, 44, 76, 10, fill="#7a4520", opacity=0.8)
    s.rect(40, 40, 16, 18, rx=4, fill="#ffc531", stroke=INK, stroke_width=4)
    # two knife handles peeking out
    for x, c in ((30, "#f2444a"), (66, "#3a9cff")):
        s.rect(x - 5, 14, 10, 20, rx=3, fill=c, stroke=INK, stroke_width=4)
    return s.text()


def icon_trophy():
    s = _icon()
    for sx in (-1, 1):
        s.path("M%s,22 Q%s,22 %s,40 Q%s,54 %s,54" % (fmt(48 + sx * 28), fmt(48 + sx * 44), fmt(48 + sx * 42),
                                                     fmt(48 + sx * 38), fmt(48 + sx * 22)),
               fill="none", stroke=INK, stroke_width=13)
        s.path("M%s,22 Q%s,22 %s,40 Q%s,54 %s,54" % (fmt(48 + sx * 28), fmt(48 + sx * 44), fmt(48 + sx * 42),
                                                     fmt(48 + sx * 38), fmt(48 + sx * 22)),
               fill="none", stroke="#ffc531", stroke_width=6)
    s.path("M20,12 L76,12 L74,36 Q70,62 48,64 Q26,62 22,36 Z", fill=s.linear([(0, "#ffe27a"), (1, "#f0a020")]),
           stroke=INK, stroke_width=6, stroke_linejoin="round")
    s.rect(42, 62, 12, 12, fill="#e8a21a", stroke=INK, stroke_width=5)
    s.rect(24, 72, 48, 16, rx=5, fill="#8a5a32", stroke=INK, stroke_width=6)
    s.polygon(star_points(48, 34, 12, 5, 5), fill="#fff6c0")
    return s.text()


def icon_challenge():
    s = _icon()
    for flip in (1, -1):
        with s.group(transform="translate(48 48) rotate(%d) translate(-48 -48)" % (45 * flip)):
            s.path("M42,82 L42,14 L48,4 L54,14 L54,82 Z", fill=s.linear([(0, "#ffffff"), (1, "#a4abb8")], 0, 0, 1, 0),
                   stroke=INK, stroke_width=5, stroke_linejoin="round")
            s.rect(32, 66, 32, 8, rx=4, fill="#ffc531", stroke=INK, stroke_width=4)
            s.rect(44, 74, 8, 16, rx=3, fill="#f2444a", stroke=INK, stroke_width=4)
    return s.text()


def _arrow(points):
    s = _icon()
    s.polygon(points, fill="#ffffff", stroke=INK, stroke_width=6, stroke_linejoin="round")
    return s.text()


def icon_arrow_left():
    return _arrow([(12, 48), (50, 12), (50, 32), (84, 32), (84, 64), (50, 64), (50, 84)])


def icon_arrow_right():
    return _arrow([(84, 48), (46, 12), (46, 32), (12, 32), (12, 64), (46, 64), (46, 84)])


def icon_arrow_up():
    s = _icon()
    s.polygon([(48, 8), (86, 46), (64, 46), (64, 88), (32, 88), (32, 46), (10, 46)],
              fill=s.linear([(0, "#8aff7a"), (1, "#2faf3a")]), stroke=INK, stroke_width=6, stroke_linejoin="round")
    s.polygon([(48, 18), (70, 40), (48, 32)], fill="#ffffff", opacity=0.5)
    return s.text()


def icon_check():
    s = _icon()
    s.polyline([(16, 50), (38, 72), (80, 24)], stroke=INK, stroke_width=24, stroke_linecap="round",
               stroke_linejoin="round")
    s.polyline([(16, 50), (38, 72), (80, 24)], stroke="#5fe05a", stroke_width=13, stroke_linecap="round",
               stroke_linejoin="round")
    return s.text()


def _circular_arrow(s, cx, cy, r, a1, a2):
    """A thick arc from a1 to a2 (clockwise) ending in an arrowhead that points along the turn."""
    s.path(arc_path(cx, cy, r, a1, a2), fill="none", stroke=INK, stroke_width=17, stroke_linecap="round")
    tip = polar(cx, cy, r, a2 + 26)
    head = [tip, polar(cx, cy, r - 15, a2 - 2), polar(cx, cy, r + 15, a2 - 2)]
    s.polygon(head, fill=INK, stroke=INK, stroke_width=8, stroke_linejoin="round")
    s.path(arc_path(cx, cy, r, a1, a2 + 2), fill="none", stroke="#ffffff", stroke_width=8, stroke_linecap="round")
    s.polygon(head, fill="#ffffff")


def icon_swap():
    s = _icon()
    _circular_arrow(s, 48, 48, 30, 200, 318)
    _circular_arrow(s, 48, 48, 30, 20, 138)
    return s.text()


def icon_reset():
    s = _icon()
    _circular_arrow(s, 48, 50, 30, 40, 310)
    return s.text()


def icon_skill():
    s = _icon()
    s.polygon([(56, 4), (20, 54), (44, 54), (36, 92), (76, 38), (52, 38), (62, 4)],
              fill=s.linear([(0, "#fff08a"), (1, "#ffb020")]), stroke=INK, stroke_width=6, stroke_linejoin="round")
    return s.text()


def icon_info():
    s = _icon()
    s.circle(48, 48, 40, fill="#3a9cff", stroke=INK, stroke_width=6)
    s.path("M34,36 Q34,20 48,20 Q62,20 62,34 Q62,44 52,48 L50,58", fill="none", stroke="#ffffff", stroke_width=9,
           stroke_linecap="round", stroke_linejoin="round")
    s.circle(50, 72, 6, fill="#ffffff")
    return s.text()


def icon_piece():
    """A knife piece (shard of a blade), for piece counts."""
    s = _icon()
    s.polygon([(26, 86), (20, 40), (48, 8), (70, 34), (60, 50), (76, 62), (52, 88)],
              fill=s.linear([(0, "#ffffff"), (1, "#a4abb8")], 0, 0, 1, 1), stroke=INK, stroke_width=6,
              stroke_linejoin="round")
    s.polyline([(30, 76), (28, 42), (48, 18)], stroke="#ffffff", stroke_width=4, stroke_linecap="round")
    return s.text()


def ui_hand():
    """Tutorial pointer, 120 x 140; the fingertip (52, 6) is the point it shows."""
    s = Svg(120, 140)
    skin = "#ffffff"
    s.rect(40, 4, 24, 70, rx=12, fill=skin, stroke=INK, stroke_width=6)
    s.path("M30,60 Q30,48 40,48 L92,52 Q104,54 104,66 L102,104 Q100,128 76,132 L54,132 Q28,130 22,106 "
           "L12,82 Q8,70 18,66 Q26,64 32,74 Z", fill=skin, stroke=INK, stroke_width=6, stroke_linejoin="round")
    for x in (64, 84):
        s.line(x, 56, x, 78, stroke=INK, stroke_width=4, stroke_linecap="round")
    s.rect(40, 118, 62, 20, rx=6, fill="#3a9cff", stroke=INK, stroke_width=6)
    s.line(46, 14, 46, 40, stroke="#dfe6f0", stroke_width=4, stroke_linecap="round")
    return s.text()


# ---------------------------------------------------------------- level dots (48 x 48)

def _dot(fill, rim, inner=None):
    def make():
        s = Svg(48, 48)
        s.circle(24, 26, 19, fill=darken(fill, 0.3), stroke=INK, stroke_width=5)
        s.circle(24, 23, 19, fill=fill, stroke=INK, stroke_width=5)
        s.ellipse(18, 16, 7, 3.5, fill="#ffffff", opacity=0.6, transform=rot(-30, 18, 16))
        if inner:
            inner(s)
        return s.text()
    return make


def _dot_skull(s):
    s.path("M24,12 Q34,12 34,22 Q34,27 31,29 L30,34 L18,34 L17,29 Q14,27 14,22 Q14,12 24,12 Z", fill="#ffffff",
           stroke=INK, stroke_width=2.5, stroke_linejoin="round")
    s.circle(20, 23, 3, fill=INK)
    s.circle(28, 23, 3, fill=INK)


def _dot_chest(s):
    s.rect(13, 21, 22, 13, rx=2, fill="#b8733a", stroke=INK, stroke_width=2.5)
    s.path("M13,22 Q13,13 24,13 Q35,13 35,22 Z", fill="#d08a4a", stroke=INK, stroke_width=2.5)
    s.rect(21, 19, 6, 7, rx=1.5, fill="#ffe27a", stroke=INK, stroke_width=1.5)


# ---------------------------------------------------------------- bars (480 x 48)

BAR_W, BAR_H = 480, 48


def bar_frame():
    s = Svg(BAR_W, BAR_H)
    s.rect(3, 3, BAR_W - 6, BAR_H - 6, rx=21, fill="#2a2240", stroke=INK, stroke_width=6)
    s.rect(10, 9, BAR_W - 20, 10, rx=5, fill="#000000", opacity=0.25)
    return s.text()


def bar_fill(col):
    def make():
        s = Svg(BAR_W, BAR_H)
        s.rect(9, 9, BAR_W - 18, BAR_H - 18, rx=15, fill=s.linear([(0, lighten(col, 0.3)), (0.5, col),
                                                                   (1, darken(col, 0.25))]))
        s.rect(18, 13, BAR_W - 36, 7, rx=3.5, fill="#ffffff", opacity=0.45)
        return s.text()
    return make


def bar_trail():
    s = Svg(BAR_W, BAR_H)
    s.rect(9, 9, BAR_W - 18, BAR_H - 18, rx=15, fill="#fff3d0", opacity=0.9)
    return s.text()


# ---------------------------------------------------------------- banners (640 x 160)

def banner(col, emblem):
    def make():
        s = Svg(640, 160)
        dark = darken(col, 0.4)
        for sx in (-1, 1):
            x0 = 320 + sx * 250
            x1 = 320 + sx * 316
            s.polygon([(x0, 44), (x1, 44), (x1 - sx * 28, 96), (x1, 150), (x0, 150)], fill=darken(col, 0.2),
                      stroke=INK, stroke_width=6, stroke_linejoin="round")
            s.polygon([(x0, 130), (x0 + sx * 36, 150), (x0, 150)], fill=dark, stroke=INK, stroke_width=5,
                      stroke_linejoin="round")
        s.path("M70,22 Q320,0 570,22 L570,130 Q320,108 70,130 Z", fill=s.linear([(0, lighten(col, 0.25)), (1, darken(col, 0.1))]),
               stroke=INK, stroke_width=7, stroke_linejoin="round")
        s.path("M84,34 Q320,13 556,34", fill="none", stroke="#ffffff", stroke_width=5, opacity=0.35,
               stroke_linecap="round")
        s.path("M84,118 Q320,97 556,118", fill="none", stroke=dark, stroke_width=4, opacity=0.6, stroke_linecap="round")
        for sx in (-1, 1):
            emblem(s, 320 + sx * 212, 66)
        return s.text()
    return make


def _emblem_skull(s, x, y):
    s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(fmt(float(v)) for v in (
        x, y - 20, x + 20, y - 20, x + 20, y, x + 20, y + 9, x + 14, y + 12, x + 12, y + 22, x - 12, y + 22, x - 14,
        y + 12, x - 20, y + 9, x - 20, y, x - 20, y - 20, x, y - 20)),
        fill="#ffffff", stroke=INK, stroke_width=4, stroke_linejoin="round")
    for dx in (-8, 8):
        s.circle(x + dx, y, 5.5, fill=INK)


def _emblem_coin(s, x, y):
    s.circle(x, y, 22, fill="#ffd23f", stroke=INK, stroke_width=4)
    s.polygon(star_points(x, y + 1, 11, 5, 5), fill="#ffb81f", stroke="#a8650a", stroke_width=2, stroke_linejoin="round")


def _emblem_star(s, x, y):
    s.polygon(star_points(x, y, 22, 10, 5), fill="#ffe27a", stroke=INK, stroke_width=4, stroke_linejoin="round")


# ---------------------------------------------------------------- panels, toast, tiles, badge

def panel():
    s = Svg(600, 800)
    s.rect(4, 14, 592, 782, rx=44, fill="#3a2f73", stroke=INK, stroke_width=8)
    s.rect(4, 4, 592, 780, rx=44, fill=s.linear([(0, "#7a8cff"), (1, "#5a5ad8")]), stroke=INK, stroke_width=8)
    s.rect(28, 110, 544, 648, rx=30, fill="#f4f2ff", stroke="#3a2f73", stroke_width=5)
    s.rect(28, 110, 544, 24, rx=12, fill="#d8d4f4")
    s.rect(30, 18, 540, 40, rx=20, fill="#ffffff", opacity=0.22)
    return s.text()


def panel_inner():
    s = Svg(540, 300)
    s.rect(3, 3, 534, 294, rx=24, fill="#e2def8", stroke="#b6b0e0", stroke_width=5)
    s.rect(12, 10, 516, 18, rx=9, fill="#c8c2ec")
    return s.text()


def toast():
    s = Svg(480, 90)
    s.rect(4, 4, 472, 82, rx=41, fill="#1c1630", opacity=0.85)
    s.rect(4, 4, 472, 82, rx=41, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.35)
    return s.text()


def tile(col):
    def make():
        s = Svg(180, 220)
        s.rect(4, 10, 172, 206, rx=22, fill=darken(col, 0.4), stroke=INK, stroke_width=6)
        s.rect(4, 4, 172, 204, rx=22, fill=s.radial([(0, lighten(col, 0.45)), (0.6, col), (1, darken(col, 0.2))],
                                                    0.5, 0.4, 0.7), stroke=INK, stroke_width=6)
        s.circle(90, 96, 62, fill="#ffffff", opacity=0.16)
        s.rect(16, 14, 148, 26, rx=13, fill="#ffffff", opacity=0.25)
        s.rect(12, 172, 156, 28, rx=12, fill=darken(col, 0.35), opacity=0.55)
        return s.text()
    return make


def tile_select():
    s = Svg(180, 220)
    s.rect(5, 5, 170, 210, rx=24, fill="none", stroke="#fff35a", stroke_width=10)
    s.rect(5, 5, 170, 210, rx=24, fill="none", stroke=INK, stroke_width=3)
    s.circle(160, 20, 18, fill="#4fcf4a", stroke=INK, stroke_width=5)
    s.polyline([(151, 20), (158, 27), (170, 13)], stroke="#ffffff", stroke_width=5, stroke_linecap="round",
               stroke_linejoin="round")
    return s.text()


def badge():
    s = Svg(40, 40)
    s.circle(20, 20, 16, fill="#ff3b4a", stroke="#ffffff", stroke_width=5)
    s.circle(20, 20, 18.5, fill="none", stroke=INK, stroke_width=2)
    s.ellipse(15, 14, 5, 2.5, fill="#ffffff", opacity=0.7, transform=rot(-30, 15, 14))
    return s.text()


# ---------------------------------------------------------------- logo (640 x 400)

GLYPHS = {
    "B": (58, "M0,0 V100 M0,0 H28 Q52,0 52,24 Q52,48 28,48 H0 M0,48 H32 Q58,48 58,74 Q58,100 32,100 H0"),
    "L": (48, "M0,0 V100 H48"),
    "A": (60, "M0,100 L30,0 L60,100 M13,66 H47"),
    "D": (58, "M0,0 V100 H22 Q58,100 58,50 Q58,0 22,0 Z"),
    "E": (48, "M48,0 H0 V100 H48 M0,50 H38"),
    "S": (56, "M52,12 Q44,0 28,0 Q4,0 4,25 Q4,44 28,50 Q54,56 54,76 Q54,100 28,100 Q10,100 2,88"),
    "P": (54, "M0,100 V0 H28 Q54,0 54,27 Q54,54 28,54 H0"),
    "N": (52, "M0,100 V0 L52,100 V0"),
}


def _word(s, word, x, y, scale, top, bottom, gap=34):
    cx = x
    for ch in word:
        if ch == "I":
            _logo_knife(s, cx, y, scale)
            cx += 30 * scale + gap * scale
            continue
        w, d = GLYPHS[ch]
        tf = "translate(%s %s) scale(%s)" % (fmt(float(cx)), fmt(float(y)), fmt(float(scale)))
        with s.group(transform=tf):
            kw = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
            s.path(d, stroke=INK, stroke_width=38, transform="translate(0 7)", **kw)
            s.path(d, stroke=INK, stroke_width=38, **kw)
            s.path(d, stroke=darken(bottom, 0.35), stroke_width=24, transform="translate(0 6)", **kw)
            s.path(d, stroke=s.linear([(0, top), (1, bottom)], 0, -12, 0, 112, user=True), stroke_width=24, **kw)
            s.path(d, stroke="#ffffff", stroke_width=5, opacity=0.55, transform="translate(-3 -5)", **kw)
        cx += (w + gap) * scale


def _logo_knife(s, x, y, k):
    tf = "translate(%s %s) scale(%s)" % (fmt(float(x)), fmt(float(y - 22 * k)), fmt(float(k)))
    with s.group(transform=tf):
        s.path("M6,82 L6,20 Q6,4 18,-6 Q30,8 30,26 L30,82 Z", fill=s.linear([(0, "#c9d3df"), (0.5, "#ffffff"), (1, "#dfe6ee")], 0, 0, 1, 0),
               stroke=INK, stroke_width=7, stroke_linejoin="round")
        s.path("M24,78 L24,24 Q24,10 18,2", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round")
        s.rect(-4, 80, 44, 12, rx=6, fill="#ffc531", stroke=INK, stroke_width=6)
        s.rect(10, 92, 16, 30, rx=5, fill="#f2444a", stroke=INK, stroke_width=6)


def logo():
    s = Svg(640, 400)
    # a swoosh ring behind the second word suggests the spinning target
    s.ellipse(330, 290, 300, 84, fill="none", stroke=INK, stroke_width=22)
    s.ellipse(330, 290, 300, 84, fill="none", stroke="#ffb020", stroke_width=12)
    s.ellipse(330, 290, 300, 84, fill="none", stroke="#fff3a0", stroke_width=3, transform="translate(0 -3)")
    _word(s, "BLADE", 56, 40, 1.36, "#ffffff", "#9fb3d0")
    _word(s, "SPIN", 128, 222, 1.22, "#fff08a", "#ff8a1f")
    for x, y, k in ((40, 40, 1.0), (600, 60, 0.8), (610, 250, 0.7)):
        s.polygon(star_points(x, y, 18 * k, 5 * k, 4), fill="#ffffff")
    return s.text()


SPRITES = {}
for _name, _col in BUTTON_COLOURS.items():
    SPRITES["ui_btn_" + _name] = button(_col)
SPRITES["ui_btn_round"] = round_button(BUTTON_COLOURS["blue"])
for _name in ("green", "orange", "red", "grey", "purple"):
    SPRITES["ui_btn_round_" + _name] = round_button(BUTTON_COLOURS[_name])
SPRITES.update({
    "ui_icon_coin": icon_coin, "ui_icon_knife": icon_knife, "ui_icon_knife_empty": icon_knife_empty,
    "ui_icon_settings": icon_settings, "ui_icon_sound_on": icon_sound_on, "ui_icon_sound_off": icon_sound_off,
    "ui_icon_music_on": icon_music_on, "ui_icon_music_off": icon_music_off,
    "ui_icon_vibration_on": icon_vibration_on, "ui_icon_vibration_off": icon_vibration_off,
    "ui_icon_close": icon_close, "ui_icon_play": icon_play, "ui_icon_ad": icon_ad, "ui_icon_chest": icon_chest,
    "ui_icon_lock": icon_lock, "ui_icon_star": icon_star, "ui_icon_crown": icon_crown, "ui_icon_skull": icon_skull,
    "ui_icon_gift": icon_gift, "ui_icon_bag": icon_bag, "ui_icon_trophy": icon_trophy,
    "ui_icon_challenge": icon_challenge, "ui_icon_arrow_left": icon_arrow_left,
    "ui_icon_arrow_right": icon_arrow_right, "ui_icon_arrow_up": icon_arrow_up, "ui_icon_check": icon_check,
    "ui_icon_swap": icon_swap, "ui_icon_reset": icon_reset, "ui_icon_skill": icon_skill, "ui_icon_info": icon_info,
    "ui_icon_piece": icon_piece, "ui_hand": ui_hand,
    "ui_dot_filled": _dot("#5fe05a", INK), "ui_dot_empty": _dot("#5a5f78", INK),
    # The pagers tint their dots black and white, so this one is white all over.
    "ui_dot_page": _dot("#ffffff", INK),
    "ui_dot_boss": _dot("#f2444a", INK, _dot_skull), "ui_dot_bonus": _dot("#ffc531", INK, _dot_chest),
    "ui_bar_frame": bar_frame, "ui_bar_fill": bar_fill("#ff4a4a"), "ui_bar_fill_green": bar_fill("#5fe05a"),
    "ui_bar_fill_blue": bar_fill("#3a9cff"), "ui_bar_trail": bar_trail,
    "ui_banner_boss": banner("#e8323a", _emblem_skull), "ui_banner_bonus": banner("#ffb020", _emblem_coin),
    "ui_banner_blue": banner("#3a8cff", _emblem_star),
    "ui_panel": panel, "ui_panel_inner": panel_inner, "ui_toast": toast,
    "ui_tile_select": tile_select, "ui_badge": badge, "ui_logo": logo,
})
for _name, _col in RARITY_COLOURS.items():
    SPRITES["ui_tile_" + _name] = tile(_col)

# ---------------------------------------------------------------- collection (chest, level-up)

def chest_open():
    """The chest of the ten-chest result: lid thrown back, light pouring out."""
    s = Svg(320, 280)
    # light pouring out of the open chest
    s.path("M110,130 L40,10 L280,10 L210,130 Z", fill="#fff3a0", opacity=0.45)
    s.path("M130,130 L100,0 L220,0 L190,130 Z", fill="#ffffff", opacity=0.5)
    # lid, thrown back
    s.path("M58,120 L70,58 Q160,20 250,58 L262,120 Z", fill="#c07a3e", stroke=INK, stroke_width=9,
           stroke_linejoin="round")
    s.path("M78,108 L86,66 Q160,36 234,66 L242,108 Z", fill="#8a4f24")
    # body
    s.rect(40, 130, 240, 120, rx=16, fill=s.linear([(0, "#d08a4a"), (1, "#a8642e")]), stroke=INK, stroke_width=9)
    s.rect(40, 124, 240, 22, fill="#ffc531", stroke=INK, stroke_width=7)
    for x in (92, 228):
        s.rect(x - 12, 146, 24, 104, fill="#ffc531", stroke=INK, stroke_width=6)
    s.rect(138, 140, 44, 52, rx=8, fill="#ffe27a", stroke=INK, stroke_width=7)
    s.circle(160, 162, 7, fill=INK)
    s.rect(156, 164, 8, 16, rx=3, fill=INK)
    # coins and gems spilling over the rim
    for x, y, c in ((96, 122, "#ffd23f"), (128, 112, "#ffd23f"), (196, 114, "#ffd23f"), (224, 124, "#ffd23f")):
        s.circle(x, y, 14, fill=c, stroke=INK, stroke_width=5)
        s.circle(x - 4, y - 4, 4, fill="#ffffff", opacity=0.7)
    s.polygon([(160, 88), (176, 108), (160, 128), (144, 108)], fill="#4fd2ff", stroke=INK, stroke_width=5)
    s.ellipse(80, 150, 16, 6, fill="#ffffff", opacity=0.4)
    for x, y, k in ((40, 60, 1.0), (286, 70, 0.8), (270, 24, 0.6), (52, 20, 0.6)):
        s.polygon(star_points(x, y, 16 * k, 5 * k, 4), fill="#ffffff")
    return s.text()


def fx_ring():
    """The level-up ring: a bright band with an ink rim, tinted by the animation's colour."""
    s = Svg(256, 256)
    s.circle(128, 128, 104, fill="none", stroke=INK, stroke_width=30)
    s.circle(128, 128, 104, fill="none", stroke="#ffffff", stroke_width=18)
    for a in range(0, 360, 45):
        x, y = polar(128, 128, 104, a)
        s.polygon(star_points(x, y, 16, 5, 4), fill="#ffffff", stroke=INK, stroke_width=3)
    return s.text()


SPRITES.update({"ui_chest_open": chest_open, "fx_ring": fx_ring})
