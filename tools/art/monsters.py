"""Monster bodies: a round disc of radius 160 centred at (200, 200) in a 400 x 400 view.

A recipe (recipes/monsters.json) names the base colour, a list of surface layers, a face, front extras
and, for bosses, decorations behind and in front of the disc. Painting order:
back decorations -> disc -> surface layers -> shade and highlight -> outline -> extras -> face -> front
decorations.
"""

import math
import random

import faces
from svgkit import (Svg, arc_path, circle_band, crescent, darken, fmt, lighten, mix, outline_of, polar, rot,
                    star_points, wedge)

C = 200.0  # centre of the view
R = 160.0  # playable disc radius: knives stick at this edge


# ---------------------------------------------------------------- surface layers (inside the disc)

def layer_rings(s, L, ctx):
    col = L.get("colour", darken(ctx["base"], 0.22))
    for i, r in enumerate(L.get("radii", [128, 100, 74, 50, 28])):
        s.circle(C + 4 - i, C + 3, r, fill="none", stroke=col, stroke_width=L.get("width", 5),
                 opacity=0.75)
    s.circle(C + 2, C + 2, 8, fill=col, opacity=0.7)


def layer_bark(s, L, ctx):
    col = L.get("colour", "#7a4a26")
    inner = L.get("inner", 136)
    s.circle(C, C, (R + inner) / 2, fill="none", stroke=col, stroke_width=R - inner)
    s.circle(C, C, inner, fill="none", stroke=darken(col, 0.35), stroke_width=5)
    rng = ctx["rng"]
    for i in range(22):
        a = i * 360 / 22 + rng.uniform(-4, 4)
        x1, y1 = polar(C, C, inner + 4, a)
        x2, y2 = polar(C, C, R - 3, a + rng.uniform(-3, 3))
        s.line(x1, y1, x2, y2, stroke=darken(col, 0.3), stroke_width=4, stroke_linecap="round")


def _scatter(rng, n, rmax, min_gap, avoid_face=False):
    placed = []
    tries = 0
    while len(placed) < n and tries < 4000:
        tries += 1
        a = rng.uniform(0, 360)
        d = rmax * math.sqrt(rng.uniform(0, 1))
        x, y = polar(C, C, d, a)
        if avoid_face and abs(x - C) < 95 and C - 60 < y < C + 110:
            continue
        if all(math.hypot(x - px, y - py) > min_gap for px, py in placed):
            placed.append((x, y))
    return placed


def layer_spots(s, L, ctx):
    rng = ctx["rng"]
    size = L.get("size", 18)
    col = L.get("colour", lighten(ctx["base"], 0.3))
    for x, y in _scatter(rng, L.get("count", 7), R - size - 8, size * 2.4, L.get("avoid_face", True)):
        k = rng.uniform(0.7, 1.2)
        s.ellipse(x, y, size * k, size * k * rng.uniform(0.75, 1.0), fill=col, opacity=L.get("opacity", 1.0),
                  transform=rot(rng.uniform(0, 180), x, y))


def layer_dots(s, L, ctx):
    rng = ctx["rng"]
    size = L.get("size", 4)
    cols = L.get("colours", [L.get("colour", darken(ctx["base"], 0.15))])
    for i, (x, y) in enumerate(_scatter(rng, L.get("count", 40), R - 10, size * 3.2, L.get("avoid_face", False))):
        col = cols[i % len(cols)]
        if L.get("sprinkles"):
            s.rect(x - size * 1.6, y - size * 0.55, size * 3.2, size * 1.1, rx=size * 0.55, fill=col,
                   transform=rot(rng.uniform(0, 180), x, y))
        else:
            s.circle(x, y, size * rng.uniform(0.8, 1.2), fill=col, opacity=L.get("opacity", 0.8))


def layer_bands(s, L, ctx):
    with s.group(transform=rot(L.get("tilt", 0), C, C)):
        for y1, y2, col in L["bands"]:
            s.path(circle_band(C, C, R, C + y1, C + y2), fill=col)


def layer_meridians(s, L, ctx):
    col = L.get("colour", darken(ctx["base"], 0.25))
    for k in L.get("k", [0.25, 0.62, 0.9]):
        s.ellipse(C, C, R * k, R - 2, fill="none", stroke=col, stroke_width=L.get("width", 8),
                  opacity=L.get("opacity", 0.8))
    if L.get("centre", True):
        s.line(C, C - R + 2, C, C + R - 2, stroke=col, stroke_width=L.get("width", 8), opacity=L.get("opacity", 0.8))


def layer_melon(s, L, ctx):
    col = L.get("colour", "#1f7a3a")
    for k in (-0.82, -0.5, -0.18, 0.18, 0.5, 0.82):
        pts = []
        for i in range(25):
            t = -1 + i / 12
            y = C + t * (R - 3)
            w = math.sqrt(max(1 - t * t, 0))
            x = C + k * R * w + math.sin(i * 1.3) * 5 * w
            pts.append((x, y))
        s.polyline(pts, stroke=col, stroke_width=14, stroke_linejoin="round", stroke_linecap="round")


def layer_segments(s, L, ctx):
    cols = L["colours"]
    n = len(cols)
    for i, col in enumerate(cols):
        s.path(wedge(C, C, R, i * 360 / n + L.get("offset", 0), (i + 1) * 360 / n + L.get("offset", 0)), fill=col)
    if L.get("hub"):
        s.circle(C, C, L.get("hub_r", 26), fill=L["hub"])


def layer_cracks(s, L, ctx):
    rng = ctx["rng"]
    col = L.get("colour", darken(ctx["base"], 0.45))
    for i in range(L.get("count", 4)):
        a = rng.uniform(0, 360)
        pts = [polar(C, C, R - 2, a)]
        d, ang = R - 2, a
        for _ in range(3):
            d -= rng.uniform(18, 30)
            ang += rng.uniform(-14, 14)
            pts.append(polar(C, C, d, ang))
        s.polyline(pts, stroke=col, stroke_width=L.get("width", 5), stroke_linecap="round",
                   stroke_linejoin="round")
        if L.get("glow"):
            s.polyline(pts, stroke=L["glow"], stroke_width=2, stroke_linecap="round", stroke_linejoin="round")


def layer_chips(s, L, ctx):
    rng = ctx["rng"]
    for x, y in _scatter(rng, L.get("count", 8), R - 40, 62, avoid_face=L.get("avoid_face", False)):
        r = rng.uniform(22, 34)
        n = rng.choice([5, 6, 7])
        a0 = rng.uniform(0, 60)
        pts = [polar(x, y, r * rng.uniform(0.75, 1.0), a0 + i * 360 / n) for i in range(n)]
        tone = rng.choice([lighten(ctx["base"], 0.12), darken(ctx["base"], 0.1)])
        s.polygon(pts, fill=tone, stroke=darken(ctx["base"], 0.3), stroke_width=3, stroke_linejoin="round")


def layer_craters(s, L, ctx):
    rng = ctx["rng"]
    col = L.get("colour", darken(ctx["base"], 0.18))
    for x, y in _scatter(rng, L.get("count", 6), R - 36, 58, L.get("avoid_face", True)):
        r = rng.uniform(12, 26) * L.get("scale", 1.0)
        s.circle(x, y, r, fill=col)
        s.path(crescent(x, y, r, r * 0.35, r * 0.35), fill=darken(col, 0.25))
        s.circle(x, y, r, fill="none", stroke=darken(col, 0.3), stroke_width=2.5)


def layer_holes(s, L, ctx):
    rng = ctx["rng"]
    col = L.get("colour", darken(ctx["base"], 0.18))
    for x, y in _scatter(rng, L.get("count", 8), R - 30, 52, True):
        r = rng.uniform(10, 22)
        s.circle(x, y, r, fill=col)
        s.path(crescent(x, y, r, -r * 0.4, -r * 0.4), fill=darken(col, 0.2))


def layer_grid(s, L, ctx):
    col = L.get("colour", lighten(ctx["base"], 0.4))
    step = L.get("step", 32)
    for k in range(-5, 6):
        y = C + k * step
        if abs(k * step) < R - 4:
            w = math.sqrt(R * R - (k * step) ** 2) - 2
            s.line(C - w, y, C + w, y, stroke=col, stroke_width=3, opacity=0.7)
    for k in (0.2, 0.45, 0.7, 0.9):
        s.ellipse(C, C, R * k, R - 2, fill="none", stroke=col, stroke_width=3, opacity=0.7)
    s.line(C, C - R + 2, C, C + R - 2, stroke=col, stroke_width=3, opacity=0.7)


def layer_frosting(s, L, ctx):
    """Icing on the top half with round drips, plus optional sprinkles."""
    col = L["colour"]
    base_y = C + L.get("level", 10)
    pts = []
    a_side = math.degrees(math.acos(max(min((base_y - C) / R, 1), -1)))
    # along the rim from the left end over the top to the right end
    for i in range(41):
        a = -(180 - a_side) + i * (2 * (180 - a_side)) / 40
        pts.append(polar(C, C, R - 1, a))
    right, left = pts[-1], pts[0]
    n = 60
    for i in range(1, n):
        x = right[0] + (left[0] - right[0]) * i / n
        bump = max(0.0, math.sin(i / n * math.pi * L.get("drips", 7))) ** 2
        pts.append((x, base_y + bump * L.get("depth", 34)))
    s.polygon(pts, fill=col, stroke=darken(col, 0.2), stroke_width=4, stroke_linejoin="round")


def layer_ring_fill(s, L, ctx):
    s.circle(C, C, L["r"], fill=L["colour"], stroke=L.get("stroke"), stroke_width=L.get("width", 0) or None)


def layer_pepperoni(s, L, ctx):
    rng = ctx["rng"]
    for x, y in _scatter(rng, L.get("count", 6), 100, 60, True):
        s.circle(x, y, 20, fill="#c9302c", stroke="#8e1f1d", stroke_width=3)
        s.circle(x - 5, y - 4, 4, fill="#e8615a")
        s.circle(x + 6, y + 5, 3, fill="#8e1f1d")


def layer_seed_ring(s, L, ctx):
    n = L.get("count", 16)
    r = L.get("r", 62)
    for i in range(n):
        x, y = polar(C, C, r, i * 360 / n)
        s.ellipse(x, y, 4.5, 9, fill=L.get("colour", "#2b1b33"), transform=rot(i * 360 / n, x, y))


def layer_hair(s, L, ctx):
    rng = ctx["rng"]
    col = L.get("colour", darken(ctx["base"], 0.3))
    for x, y in _scatter(rng, L.get("count", 40), R - 14, 18):
        a = rng.uniform(0, 180)
        x2, y2 = polar(x, y, 12, a)
        s.line(x, y, x2, y2, stroke=col, stroke_width=3, stroke_linecap="round", opacity=0.7)


def layer_bubbles(s, L, ctx):
    rng = ctx["rng"]
    col = L.get("colour", lighten(ctx["base"], 0.45))
    for x, y in _scatter(rng, L.get("count", 6), R - 30, 40, True):
        r = rng.uniform(6, 14)
        s.circle(x, y, r, fill="none", stroke=col, stroke_width=3, opacity=0.8)
        s.circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill="#ffffff", opacity=0.8)


def layer_core(s, L, ctx):
    """A lighter inner glow, for slimes and ghosts."""
    col = L.get("colour", lighten(ctx["base"], 0.35))
    g = s.radial([(0, col, L.get("opacity", 0.9)), (1, col, 0)])
    s.circle(C + L.get("dx", 0), C + L.get("dy", 20), L.get("r", 110), fill=g)


def layer_swirl(s, L, ctx):
    col = L.get("colour", lighten(ctx["base"], 0.3))
    pts = []
    for i in range(80):
        t = i / 79
        a = t * 360 * L.get("turns", 2.2)
        pts.append(polar(C, C, 12 + t * (R - 30), a))
    s.polyline(pts, stroke=col, stroke_width=L.get("width", 14), stroke_linecap="round",
               opacity=L.get("opacity", 0.7))


def layer_fringe(s, L, ctx):
    """The wavy hem of a ghost's sheet across the lower part of the orb."""
    col = L.get("colour", "#ffffff")
    y0 = C + L.get("level", 92)
    w = math.sqrt(R * R - (y0 - C) ** 2) - 1
    n = L.get("waves", 5)
    d = "M%s,%s" % (fmt(C - w), fmt(y0))
    step = 2 * w / n
    for i in range(n):
        x = C - w + step * (i + 1)
        d += " Q%s,%s %s,%s" % (fmt(x - step / 2), fmt(y0 + (24 if i % 2 == 0 else -18)), fmt(x), fmt(y0))
    s.path(d, fill="none", stroke=col, stroke_width=8, stroke_linecap="round", opacity=L.get("opacity", 0.55))
    for x, y, r in ((-96, -112, 9), (110, -60, 6), (-124, 10, 5)):
        s.circle(C + x, C + y, r, fill=col, opacity=0.5)


def layer_goo(s, L, ctx):
    """Slime drips hanging from the top of the body."""
    col = L.get("colour", lighten(ctx["base"], 0.3))
    s.path(circle_band(C, C, R - 6, C - R, C - 96), fill=col, opacity=0.7)
    for x, length in ((-84, 34), (-40, 58), (10, 28), (58, 48), (98, 22)):
        top = C - math.sqrt((R - 6) ** 2 - x * x) + 10
        y_end = C - 100 + length
        s.line(C + x, C - 100, C + x, y_end, stroke=col, stroke_width=18, stroke_linecap="round", opacity=0.7)


def layer_gloss(s, L, ctx):
    s.path(arc_path(C, C, L.get("r", 128), -78, -18), fill="none", stroke="#ffffff", stroke_width=L.get("width", 16),
           stroke_linecap="round", opacity=L.get("opacity", 0.55))
    s.circle(*polar(C, C, L.get("r", 128), -4), 7, fill="#ffffff", opacity=L.get("opacity", 0.55))


def layer_target(s, L, ctx):
    for r, col in L.get("rings", [[126, "#ffffff"], [92, "#ef3b3b"], [58, "#ffffff"]]):
        s.circle(C, C, r, fill=col, stroke=darken(ctx["base"], 0.3), stroke_width=3)


def layer_continents(s, L, ctx):
    col = L.get("colour", "#4fbf5a")
    blobs = L.get("blobs", [[-60, -70, 52, 40, 20], [70, 20, 44, 62, -25], [-40, 80, 48, 26, 10],
                            [90, -90, 26, 18, 30]])
    for x, y, rx, ry, a in blobs:
        s.ellipse(C + x, C + y, rx, ry, fill=col, stroke=darken(col, 0.3), stroke_width=3,
                  transform=rot(a, C + x, C + y))
        s.ellipse(C + x + rx * 0.3, C + y + ry * 0.4, rx * 0.5, ry * 0.4, fill=darken(col, 0.15),
                  transform=rot(a, C + x, C + y))


def layer_clouds(s, L, ctx):
    for x, y, w in L.get("clouds", [[-30, -110, 60], [60, 110, 70], [-110, 30, 40]]):
        s.rect(C + x - w / 2, C + y - 8, w, 16, rx=8, fill="#ffffff", opacity=0.75)


def layer_spot_big(s, L, ctx):
    x, y = C + L.get("x", 40), C + L.get("y", 60)
    s.ellipse(x, y, L.get("rx", 38), L.get("ry", 22), fill=L.get("colour", "#c0392b"),
              stroke=darken(L.get("colour", "#c0392b"), 0.3), stroke_width=4)
    s.ellipse(x - 6, y - 4, L.get("rx", 38) * 0.5, L.get("ry", 22) * 0.45,
              fill=lighten(L.get("colour", "#c0392b"), 0.2))


def layer_panel(s, L, ctx):
    col = L.get("colour", darken(ctx["base"], 0.2))
    s.path(circle_band(C, C, R, C + 96, C + R), fill=col)
    s.line(C - 125, C + 96, C + 125, C + 96, stroke=darken(col, 0.3), stroke_width=4)
    for a in (40, 130, 230, 320):
        x, y = polar(C, C, R - 22, a)
        s.circle(x, y, 7, fill=lighten(ctx["base"], 0.35), stroke=darken(col, 0.4), stroke_width=3)
    for x in (-40, -20, 0, 20, 40):
        s.rect(C + x - 4, C + 112, 8, 22, rx=3, fill=darken(col, 0.35))


def layer_ticks(s, L, ctx):
    col = L.get("colour", "#2b1b33")
    for i in range(12):
        a = i * 30
        x1, y1 = polar(C, C, R - 18, a)
        x2, y2 = polar(C, C, R - (34 if i % 3 == 0 else 26), a)
        s.line(x1, y1, x2, y2, stroke=col, stroke_width=7 if i % 3 == 0 else 4, stroke_linecap="round")


def layer_veins(s, L, ctx):
    rng = ctx["rng"]
    col = L.get("colour", "#e8505b")
    for i in range(9):
        a = i * 40 + rng.uniform(-10, 10)
        pts = [polar(C, C, R - 3, a)]
        d, ang = R - 3, a
        for _ in range(3):
            d -= rng.uniform(14, 22)
            ang += rng.uniform(-9, 9)
            pts.append(polar(C, C, d, ang))
        s.polyline(pts, stroke=col, stroke_width=3, stroke_linecap="round", opacity=0.7)


def layer_moss(s, L, ctx):
    col = L.get("colour", "#6fbf3f")
    rng = ctx["rng"]
    for a in range(-70, 75, 14):
        x, y = polar(C, C, R - 28, a)
        s.circle(x, y, rng.uniform(17, 23), fill=col)
    for a in range(-64, 70, 16):
        x, y = polar(C, C, R - 36, a)
        s.circle(x, y, 7, fill=lighten(col, 0.3), opacity=0.8)


def layer_stripes(s, L, ctx):
    """Diagonal candy stripes."""
    col = L["colour"]
    with s.group(transform=rot(L.get("tilt", 35), C, C)):
        y = -R
        while y < R:
            s.path(circle_band(C, C, R, C + y, C + y + L.get("width", 26)), fill=col)
            y += L.get("width", 26) * 2


def layer_snowcap(s, L, ctx):
    col = L.get("colour", "#ffffff")
    s.path(circle_band(C, C, R, C - R, C - 70), fill=col)
    for x in (-90, -45, 0, 45, 90):
        s.circle(C + x, C - 70, 18, fill=col)


LAYERS = {name[6:]: fn for name, fn in globals().items() if name.startswith("layer_")}


# ---------------------------------------------------------------- extras (in front of the disc)

def _leaf(s, x, y, size, angle, col):
    d = "M0,0 Q%s,%s 0,%s Q%s,%s 0,0 Z" % (fmt(size * 0.55), fmt(-size * 0.45), fmt(-size),
                                             fmt(-size * 0.55), fmt(-size * 0.45))
    s.path(d, fill=col, stroke=darken(col, 0.45), stroke_width=5, stroke_linejoin="round",
           transform="translate(%s %s) rotate(%s)" % (fmt(x), fmt(y), fmt(angle)))
    x2, y2 = polar(x, y, size * 0.8, angle)
    s.line(x, y, x2, y2, stroke=darken(col, 0.3), stroke_width=3, stroke_linecap="round")


def extra_leaf(s, E, ctx):
    x, y = C + E.get("x", 10), C - R + 26
    s.path("M%s,%s Q%s,%s %s,%s" % (fmt(x), fmt(y + 22), fmt(x - 2), fmt(y + 2), fmt(x + 6), fmt(y - 8)),
           fill="none", stroke="#6b3f1f", stroke_width=9, stroke_linecap="round")
    _leaf(s, x + 4, y + 2, E.get("size", 46), 60, E.get("colour", "#5cc84a"))


def extra_sprout(s, E, ctx):
    x, y = C + E.get("x", 0), C - R + 34
    s.line(x, y + 14, x, y - 6, stroke="#3f9a35", stroke_width=7, stroke_linecap="round")
    _leaf(s, x, y - 4, 40, -55, E.get("colour", "#7ddb4f"))
    _leaf(s, x, y - 4, 34, 55, E.get("colour", "#7ddb4f"))


def extra_calyx(s, E, ctx):
    col = E.get("colour", "#3f9d3a")
    x, y = C, C - R + 34
    s.polygon(star_points(x, y, 36, 12, 5, 18), fill=col, stroke=darken(col, 0.45), stroke_width=5,
              stroke_linejoin="round")
    s.circle(x, y, 7, fill=darken(col, 0.2))


def extra_mushroom(s, E, ctx):
    x, y = C + E.get("x", 112), C + E.get("y", 70)
    s.rect(x - 8, y - 4, 16, 24, rx=6, fill="#fff1d8", stroke="#2b1b33", stroke_width=4)
    s.path("M%s,%s A26,22 0 0 1 %s,%s Z" % (fmt(x - 26), fmt(y), fmt(x + 26), fmt(y)), fill="#ef4b4b",
           stroke="#2b1b33", stroke_width=4, stroke_linejoin="round")
    s.circle(x - 9, y - 10, 4, fill="#ffffff")
    s.circle(x + 8, y - 13, 3, fill="#ffffff")


def extra_bandage(s, E, ctx):
    x, y = C + E.get("x", -88), C + E.get("y", -70)
    for a in (35, -35):
        s.rect(x - 30, y - 10, 60, 20, rx=8, fill="#f6d9b0", stroke="#8a6a4a", stroke_width=3,
               transform=rot(a, x, y))
    s.rect(x - 8, y - 8, 16, 16, rx=3, fill="#e9c08e", transform=rot(35, x, y))


def extra_scar(s, E, ctx):
    x, y = C + E.get("x", 70), C + E.get("y", -40)
    s.line(x - 22, y - 28, x + 20, y + 26, stroke="#8c2a3a", stroke_width=6, stroke_linecap="round")
    for t in (-0.5, 0, 0.5):
        mx, my = x + t * 42, y + t * 54
        s.line(mx - 10, my + 7, mx + 10, my - 7, stroke="#8c2a3a", stroke_width=4, stroke_linecap="round")


def extra_bow(s, E, ctx):
    col = E.get("colour", "#ff5fa2")
    x, y = C + E.get("x", -70), C - R + 52
    for sx in (-1, 1):
        s.path("M%s,%s L%s,%s L%s,%s Z" % (fmt(x), fmt(y), fmt(x + sx * 34), fmt(y - 20), fmt(x + sx * 34),
                                            fmt(y + 22)), fill=col, stroke=darken(col, 0.5), stroke_width=5,
               stroke_linejoin="round")
    s.circle(x, y, 10, fill=lighten(col, 0.2), stroke=darken(col, 0.5), stroke_width=5)


def extra_glasses(s, E, ctx):
    f = ctx["face"]
    gap, r, y = f.get("gap", 50), f.get("size", 24) + 9, C + f.get("y", 0)
    for sx in (-1, 1):
        s.circle(C + sx * gap, y, r, fill="#bfe8ff", fill_opacity=0.25, stroke="#2b1b33", stroke_width=7)
    s.line(C - gap + r, y, C + gap - r, y, stroke="#2b1b33", stroke_width=6)


def extra_eyepatch(s, E, ctx):
    f = ctx["face"]
    gap, r, y = f.get("gap", 50), f.get("size", 24), C + f.get("y", 0)
    s.line(C - R + 22, y - 58, C + R - 30, y + 10, stroke="#2b1b33", stroke_width=7)
    s.ellipse(C + gap, y, r + 6, r + 3, fill="#2b1b33")


def extra_mustache(s, E, ctx):
    f = ctx["face"]
    y = C + f.get("y", 0) + f.get("mouth_y", 52) - 16
    col = E.get("colour", "#5a3218")
    for sx in (-1, 1):
        s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            fmt(C), fmt(y), fmt(C + sx * 30), fmt(y - 16), fmt(C + sx * 52), fmt(y + 4), fmt(C + sx * 28),
            fmt(y + 10), fmt(C), fmt(y + 6)), fill=col, stroke="#2b1b33", stroke_width=4, stroke_linejoin="round")


def extra_fuse(s, E, ctx):
    x0, y0 = polar(C, C, R - 12, 28)
    x1, y1 = polar(C, C, R + 14, 34)
    s.rect(x0 - 22, y0 - 14, 44, 28, rx=6, fill="#5c6575", stroke="#2b1b33", stroke_width=5,
           transform=rot(28, x0, y0))
    s.path("M%s,%s Q%s,%s %s,%s" % (fmt(x0), fmt(y0 - 6), fmt(x0 + 20), fmt(y0 - 14), fmt(x1), fmt(y1)),
           fill="none", stroke="#c89a5a", stroke_width=6, stroke_linecap="round")
    s.polygon(star_points(x1, y1, 14, 6, 6), fill="#ffd23f", stroke="#ff7a1a", stroke_width=3,
              stroke_linejoin="round")


def extra_antenna(s, E, ctx):
    x, y = C + 60, C - R + 18
    s.line(x, y + 10, x + 8, y - 12, stroke="#2b1b33", stroke_width=6, stroke_linecap="round")
    s.circle(x + 9, y - 16, 9, fill=E.get("colour", "#ff4f6d"), stroke="#2b1b33", stroke_width=4)


def _ear(s, a, r_at, size, col, inner=None, shape="round"):
    x, y = polar(C, C, r_at, a)
    if shape == "round":
        s.circle(x, y, size, fill=col, stroke=outline_of(col), stroke_width=9)
        if inner:
            s.circle(x, y, size * 0.55, fill=inner)
    else:  # pointed
        tip = polar(C, C, r_at + size * 1.05, a)
        l = polar(C, C, r_at - size * 0.6, a - 20)
        rr = polar(C, C, r_at - size * 0.6, a + 20)
        s.polygon([l, tip, rr], fill=col, stroke=outline_of(col), stroke_width=9, stroke_linejoin="round")
        if inner:
            tip2 = polar(C, C, r_at + size * 0.6, a)
            l2 = polar(C, C, r_at - size * 0.3, a - 11)
            r2 = polar(C, C, r_at - size * 0.3, a + 11)
            s.polygon([l2, tip2, r2], fill=inner)


def back_ears(s, E, ctx):
    col = E.get("colour", ctx["base"])
    for a in (-E.get("angle", 40), E.get("angle", 40)):
        _ear(s, a, E.get("at", 140), E.get("size", 32), col, E.get("inner"), E.get("shape", "round"))


def back_tufts(s, E, ctx):
    col = E.get("colour", darken(ctx["base"], 0.1))
    for sx in (-1, 1):
        base1 = polar(C, C, R - 34, sx * 22)
        base2 = polar(C, C, R - 34, sx * 54)
        tip = polar(C, C, R + 26, sx * 40)
        s.polygon([base1, tip, base2], fill=col, stroke=outline_of(col), stroke_width=9, stroke_linejoin="round")


def extra_helmet(s, E, ctx):
    col = E.get("colour", "#8b94a3")
    s.path(circle_band(C, C, R, C - R, C - 62), fill=col)
    s.path(circle_band(C, C, R, C - 80, C - 60), fill=darken(col, 0.25))
    s.line(C - 136, C - 62, C + 136, C - 62, stroke="#2b1b33", stroke_width=5)
    for x in (-100, -50, 0, 50, 100):
        s.circle(C + x, C - 70, 5, fill=lighten(col, 0.4))
    s.path(circle_band(C, C, R, C - R, C - 130), fill=lighten(col, 0.25), opacity=0.6)


def extra_warpaint(s, E, ctx):
    col = E.get("colour", "#d83a3a")
    f = ctx["face"]
    y = C + f.get("y", 0) + 28
    for sx in (-1, 1):
        for k in (0, 14):
            s.line(C + sx * 80, y + k, C + sx * 112, y + k - 4, stroke=col, stroke_width=7, stroke_linecap="round")


def extra_earring(s, E, ctx):
    x, y = polar(C, C, R - 16, E.get("angle", -100))
    s.circle(x, y + 22, 14, fill="none", stroke="#ffc531", stroke_width=7)
    s.circle(x, y + 22, 14, fill="none", stroke="#2b1b33", stroke_width=2)


def extra_sweat(s, E, ctx):
    x, y = C + 108, C - 58
    s.path("M%s,%s Q%s,%s %s,%s A11,11 0 1 1 %s,%s Q%s,%s %s,%s Z" % (
        fmt(x), fmt(y - 24), fmt(x + 4), fmt(y - 10), fmt(x + 10), fmt(y), fmt(x - 10), fmt(y), fmt(x - 4),
        fmt(y - 10), fmt(x), fmt(y - 24)), fill="#8fd8ff", stroke="#2b1b33", stroke_width=4)


def extra_nose(s, E, ctx):
    f = ctx["face"]
    y = C + f.get("y", 0) + 26
    col = E.get("colour", darken(ctx["base"], 0.2))
    s.ellipse(C, y, 16, 11, fill=col, stroke="#2b1b33", stroke_width=4)


def extra_panda(s, E, ctx):
    f = ctx["face"]
    gap, r, y = f.get("gap", 50), f.get("size", 24), C + f.get("y", 0)
    for sx in (-1, 1):
        s.ellipse(C + sx * gap, y + 4, r + 14, r + 20, fill="#2b2b38", transform=rot(sx * -25, C + sx * gap, y))


def extra_belly(s, E, ctx):
    col = E.get("colour", "#ffffff")
    s.ellipse(C, C + 40, E.get("rx", 110), E.get("ry", 112), fill=col)


def extra_coins(s, E, ctx):
    """Coins spilling over a chest's lid seam."""
    for x, y, k in ((-70, -38, 1.0), (-36, -46, 0.9), (10, -44, 1.05), (52, -40, 0.9), (84, -30, 0.8)):
        s.ellipse(C + x, C + y, 20 * k, 14 * k, fill="#ffd84a", stroke="#9a6a12", stroke_width=4)
        s.ellipse(C + x, C + y, 11 * k, 7 * k, fill="none", stroke="#e0a92a", stroke_width=3)


def extra_sparkles(s, E, ctx):
    for x, y, k in E.get("at", [[-96, -96, 1.0], [108, 40, 0.7], [-110, 60, 0.6]]):
        s.polygon(star_points(C + x, C + y, 16 * k, 4 * k, 4), fill="#ffffff", opacity=0.9)


EXTRAS = {name[6:]: fn for name, fn in globals().items() if name.startswith("extra_")}
BACKS = {name[5:]: fn for name, fn in globals().items() if name.startswith("back_")}


# ---------------------------------------------------------------- boss decorations (out to radius 200)

def deco_spikes(s, D, ctx):
    col = D.get("colour", "#5c5f73")
    n = D.get("count", 12)
    for i in range(n):
        a = i * 360 / n + D.get("offset", 0)
        tip = polar(C, C, D.get("reach", 198), a)
        l = polar(C, C, 140, a - 180 / n * 0.7)
        r = polar(C, C, 140, a + 180 / n * 0.7)
        s.polygon([l, tip, r], fill=col, stroke=outline_of(col), stroke_width=8, stroke_linejoin="round")
        hl = polar(C, C, 168, a - 180 / n * 0.18)
        s.line(polar(C, C, 150, a)[0], polar(C, C, 150, a)[1], hl[0], hl[1], stroke=lighten(col, 0.35),
               stroke_width=5, stroke_linecap="round")


def deco_horns(s, D, ctx):
    col = D.get("colour", "#f3e6c8")
    ink = outline_of(darken(col, 0.4))
    for sx in (-1, 1):
        base_in = polar(C, C, 128, sx * 24)
        base_out = polar(C, C, 132, sx * 58)
        tip = (C + sx * 150, C - 186)
        ctrl = (C + sx * 190, C - 120)
        d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            fmt(base_out[0]), fmt(base_out[1]), fmt(ctrl[0]), fmt(ctrl[1]), fmt(tip[0]), fmt(tip[1]),
            fmt(C + sx * 120), fmt(C - 150), fmt(base_in[0]), fmt(base_in[1]))
        s.path(d, fill=col, stroke=ink, stroke_width=8, stroke_linejoin="round")
        for t in (0.35, 0.6):
            x = base_out[0] + (tip[0] - base_out[0]) * t
            y = base_out[1] + (tip[1] - base_out[1]) * t
            s.line(x - sx * 18, y + 4, x + sx * 10, y - 8, stroke=darken(col, 0.25), stroke_width=4,
                   stroke_linecap="round")


def deco_flames(s, D, ctx):
    cols = D.get("colours", ["#ff5a1f", "#ffb21f"])
    n = D.get("count", 14)
    for layer, (col, reach, width) in enumerate(((cols[0], 199, 1.0), (cols[1], 184, 0.6))):
        for i in range(n):
            a = i * 360 / n + layer * 180 / n
            tip = polar(C, C, reach, a + 8)
            l = polar(C, C, 140, a - 180 / n * width)
            r = polar(C, C, 140, a + 180 / n * width)
            mid = polar(C, C, (reach + 140) / 2, a - 10)
            d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
                fmt(l[0]), fmt(l[1]), fmt(mid[0]), fmt(mid[1]), fmt(tip[0]), fmt(tip[1]),
                fmt(polar(C, C, reach - 20, a + 14)[0]), fmt(polar(C, C, reach - 20, a + 14)[1]), fmt(r[0]),
                fmt(r[1]))
            s.path(d, fill=col, stroke=outline_of(col) if layer == 0 else None,
                   stroke_width=7 if layer == 0 else None, stroke_linejoin="round")


def deco_tentacles(s, D, ctx):
    col = D.get("colour", "#9b59d0")
    for i, a in enumerate((-150, -110, -70, 70, 110, 150, 180)):
        base = polar(C, C, 138, a)
        pts = []
        for k in range(8):
            t = k / 7
            pts.append(polar(C, C, 138 + t * 58, a + math.sin(t * 4 + i) * 10))
        s.polyline(pts, stroke=outline_of(col), stroke_width=36, stroke_linecap="round", stroke_linejoin="round")
        s.polyline(pts, stroke=col, stroke_width=22, stroke_linecap="round", stroke_linejoin="round")
        for k in (3, 5):
            x, y = pts[k]
            s.circle(x, y, 4, fill=lighten(col, 0.45))


def deco_bones(s, D, ctx):
    col = D.get("colour", "#f2ead8")
    for i in range(8):
        a = i * 45 + 22.5
        x1, y1 = polar(C, C, 150, a)
        x2, y2 = polar(C, C, 186, a)
        s.line(x1, y1, x2, y2, stroke=outline_of(col), stroke_width=22, stroke_linecap="round")
        s.line(x1, y1, x2, y2, stroke=col, stroke_width=12, stroke_linecap="round")
        for ex, ey in ((x2, y2),):
            for da in (-9, 9):
                bx, by = polar(C, C, 190, a + da)
                s.circle(bx, by, 9, fill=col, stroke=outline_of(col), stroke_width=5)


def deco_ice(s, D, ctx):
    col = D.get("colour", "#9fe3ff")
    n = D.get("count", 9)
    for i in range(n):
        a = -80 + i * 160 / (n - 1)
        reach = 198 if i % 2 == 0 else 178
        tip = polar(C, C, reach, a)
        l = polar(C, C, 132, a - 8)
        r = polar(C, C, 132, a + 8)
        s.polygon([l, tip, r], fill=col, stroke="#2b4f7a", stroke_width=6, stroke_linejoin="round")
        m = polar(C, C, 150, a)
        s.line(m[0], m[1], tip[0], tip[1], stroke="#ffffff", stroke_width=3, opacity=0.8)


def deco_fins(s, D, ctx):
    col = D.get("colour", "#ff8f3f")
    for a in (-90, 90):
        base1, base2 = polar(C, C, 140, a - 24), polar(C, C, 140, a + 24)
        tip1, tip2 = polar(C, C, 196, a - 16), polar(C, C, 194, a + 18)
        mid = polar(C, C, 176, a)
        s.polygon([base1, tip1, mid, tip2, base2], fill=col, stroke=outline_of(col), stroke_width=8,
                  stroke_linejoin="round")


def deco_ring_back(s, D, ctx):
    col = D.get("colour", "#e8c07a")
    with s.group(transform=rot(-18, C, C)):
        s.path("M%s,%s A198,52 0 0 1 %s,%s" % (fmt(C - 198), fmt(C), fmt(C + 198), fmt(C)), fill="none",
               stroke=outline_of(col), stroke_width=30)
        s.path("M%s,%s A198,52 0 0 1 %s,%s" % (fmt(C - 198), fmt(C), fmt(C + 198), fmt(C)), fill="none",
               stroke=col, stroke_width=18)


def deco_ring_front(s, D, ctx):
    col = D.get("colour", "#e8c07a")
    with s.group(transform=rot(-18, C, C)):
        s.path("M%s,%s A198,52 0 0 0 %s,%s" % (fmt(C - 198), fmt(C), fmt(C + 198), fmt(C)), fill="none",
               stroke=outline_of(col), stroke_width=30, stroke_linecap="round")
        s.path("M%s,%s A198,52 0 0 0 %s,%s" % (fmt(C - 198), fmt(C), fmt(C + 198), fmt(C)), fill="none",
               stroke=col, stroke_width=18, stroke_linecap="round")
        s.path("M%s,%s A190,46 0 0 0 %s,%s" % (fmt(C - 180), fmt(C + 18), fmt(C + 180), fmt(C + 18)),
               fill="none", stroke=lighten(col, 0.4), stroke_width=4, opacity=0.8)


def deco_crown(s, D, ctx):
    col = D.get("colour", "#ffc62e")
    gem = D.get("gem", "#e8325a")
    ink = "#6b3d0a"
    base_y, top_y = C - 128, C - 198
    w = D.get("width", 92)
    pts = [(C - w, base_y), (C - w - 8, top_y + 22), (C - w / 2, base_y - 38), (C, top_y), (C + w / 2, base_y - 38),
           (C + w + 8, top_y + 22), (C + w, base_y)]
    s.polygon(pts, fill=col, stroke=ink, stroke_width=8, stroke_linejoin="round")
    s.rect(C - w - 4, base_y - 16, 2 * w + 8, 26, rx=8, fill=darken(col, 0.12), stroke=ink, stroke_width=7)
    for x, y in ((C - w - 8, top_y + 22), (C, top_y), (C + w + 8, top_y + 22)):
        s.circle(x, y, 10, fill=lighten(col, 0.3), stroke=ink, stroke_width=5)
    s.circle(C, base_y - 3, 10, fill=gem, stroke=ink, stroke_width=4)
    for x in (C - w * 0.6, C + w * 0.6):
        s.circle(x, base_y - 3, 7, fill=D.get("gem2", "#3ac7e8"), stroke=ink, stroke_width=3)
    s.polygon([(C - w + 12, base_y - 20), (C - w + 6, top_y + 36), (C - w / 2 - 10, base_y - 36)],
              fill="#ffffff", opacity=0.35)


def deco_horned_helmet(s, D, ctx):
    col = D.get("colour", "#6d7486")
    horn = D.get("horn", "#f1e3c2")
    deco_horns(s, {"colour": horn}, ctx)
    s.path(circle_band(C, C, R + 8, C - R - 8, C - 58), fill=col, stroke=outline_of(col), stroke_width=8)
    s.path(circle_band(C, C, R + 8, C - 78, C - 58), fill=darken(col, 0.3))
    for x in (-110, -60, 0, 60, 110):
        s.circle(C + x, C - 68, 6, fill=lighten(col, 0.45))
    s.polygon([(C - 12, C - 58), (C + 12, C - 58), (C, C - 4)], fill=col, stroke=outline_of(col), stroke_width=6,
              stroke_linejoin="round")


def deco_halo_flames(s, D, ctx):
    deco_flames(s, {"colours": D.get("colours", ["#8a4dff", "#c9a2ff"]), "count": 12}, ctx)


DECOS = {name[5:]: fn for name, fn in globals().items() if name.startswith("deco_")}


# ---------------------------------------------------------------- chest bodies

def paint_chest(s, rec, ctx):
    m = rec["chest"]
    base, band, trim = m["base"], m["band"], m.get("trim", "#ffd23f")
    ink = outline_of(base)
    # planks or plates
    s.circle(C, C, R, fill=s.radial([(0, lighten(base, 0.22)), (0.75, base), (1, darken(base, 0.12))], 0.4, 0.35, 0.75))
    if m.get("planks", True):
        for k in (-0.62, -0.22, 0.22, 0.62):
            x = C + k * R
            h = math.sqrt(R * R - (k * R) ** 2) - 3
            s.line(x, C - h, x, C + h, stroke=darken(base, 0.3), stroke_width=5)
    for gx, gy, gc in m.get("gems", []):
        s.polygon(star_points(C + gx, C + gy, 16, 10, 4, 45), fill=gc, stroke=darken(gc, 0.5), stroke_width=4,
                  stroke_linejoin="round")
        s.circle(C + gx - 4, C + gy - 4, 3.5, fill="#ffffff", opacity=0.9)
    # vertical straps and the lid seam band
    for sx in (-1, 1):
        with s.group(transform=rot(90, C, C)):
            s.path(circle_band(C, C, R, C + sx * 92 - 14, C + sx * 92 + 14), fill=band)
    s.path(circle_band(C, C, R, C - 34, C - 4), fill=band)
    s.line(C - 156, C - 19, C + 156, C - 19, stroke=darken(band, 0.45), stroke_width=4)
    for x in (-140, -92, 92, 140):
        for y in (-26, -12):
            if abs(x) < 150:
                s.circle(C + x + (6 if x < 0 else -6), C + y, 4, fill=lighten(band, 0.4))
    # shade, highlight, outline
    s.path(crescent(C, C, R - 3, -36, -44), fill=darken(base, 0.45), opacity=0.35)
    s.ellipse(C - 62, C - 96, 50, 24, fill="#ffffff", opacity=0.28, transform=rot(-32, C - 62, C - 96))
    s.circle(C, C, R, fill="none", stroke=ink, stroke_width=10)
    # lock plate under the seam
    s.path("M%s,%s H%s V%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        fmt(C - 26), fmt(C - 30), fmt(C + 26), fmt(C + 12), fmt(C + 26), fmt(C + 36), fmt(C), fmt(C + 42),
        fmt(C - 26), fmt(C + 36), fmt(C - 26), fmt(C + 12)), fill=trim, stroke=outline_of(trim), stroke_width=6,
        stroke_linejoin="round")
    s.circle(C, C + 2, 8, fill=outline_of(trim))
    s.polygon([(C - 5, C + 4), (C + 5, C + 4), (C + 3, C + 22), (C - 3, C + 22)], fill=outline_of(trim))
    s.rect(C - 18, C - 26, 10, 20, rx=4, fill="#ffffff", opacity=0.4)


# ---------------------------------------------------------------- the whole monster

def paint_disc(s, rec, ctx):
    base = ctx["base"]
    alpha = rec.get("opacity", 1.0)
    grad = s.radial([(0, lighten(base, rec.get("glow", 0.3))), (0.6, base), (1, darken(base, 0.06))],
                    0.38, 0.34, 0.8)
    s.circle(C, C, R, fill=grad, opacity=alpha if alpha < 1 else None)
    for L in rec.get("layers", []):
        LAYERS[L["type"]](s, L, ctx)
    shade = rec.get("shade", darken(base, 0.42))
    s.path(crescent(C, C, R - 2, -38, -46), fill=shade, opacity=rec.get("shade_opacity", 0.42))
    s.ellipse(C - 64, C - 92, 54, 28, fill="#ffffff", opacity=0.32, transform=rot(-34, C - 64, C - 92))
    s.circle(C - 112, C - 34, 9, fill="#ffffff", opacity=0.42)
    s.circle(C, C, R, fill="none", stroke=ctx["ink"], stroke_width=rec.get("outline_width", 10))


def build_monster(rec):
    s = Svg(400, 400)
    base = rec.get("base", "#cccccc")
    if "chest" in rec:
        base = rec["chest"]["base"]
    ctx = {"base": base, "ink": rec.get("ink", outline_of(base)), "rng": random.Random(rec["id"]),
           "face": rec.get("face", {})}
    for D in rec.get("decos_back", []):
        DECOS[D["type"]](s, D, ctx)
    for E in rec.get("back", []):
        BACKS[E["type"]](s, E, ctx)
    if "chest" in rec:
        paint_chest(s, rec, ctx)
    else:
        paint_disc(s, rec, ctx)
    for E in rec.get("extras", []):
        EXTRAS[E["type"]](s, E, ctx)
    if "face" in rec:
        faces.paint_face(s, rec["face"], C, C, rec["face"].get("lid_colour", base))
    for E in rec.get("extras_top", []):
        EXTRAS[E["type"]](s, E, ctx)
    for D in rec.get("decos_front", []):
        DECOS[D["type"]](s, D, ctx)
    return s.text()
