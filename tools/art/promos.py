"""The house promotions shown as full-screen ads on desktop: one card per promotion (a new knife, a
challenge mode, the chest), a countdown badge and a strip for the banner. The subject of each card (the
knife, the monster, the chest) is the game's own sprite, laid over the card by the prefab; the card
carries the rays, the frame and the colour of the promotion. 600 x 900 cards, canvas units."""

import random

from svgkit import OUTLINE, Svg, darken, lighten, polar, star_points

INK = OUTLINE
W, H = 600, 900
CX, CY = 300, 400  # where the subject sits


# The card's face as a convex octagon inside its rounded corners: nanosvg has no clip paths, so the
# rays are cut to it by hand.
R = 48
X0, Y0, X1, Y1 = 12, 12, W - 12, H - 24
FACE = [(X0 + R, Y0), (X1 - R, Y0), (X1, Y0 + R), (X1, Y1 - R), (X1 - R, Y1), (X0 + R, Y1), (X0, Y1 - R),
        (X0, Y0 + R)]


def _clip(poly, clip):
    """Sutherland-Hodgman: `poly` cut to the convex, clockwise (in screen axes) polygon `clip`."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / d
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = poly
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        src, out = out, []
        for j in range(len(src)):
            p, q = src[j], src[(j + 1) % len(src)]
            if inside(q, a, b):
                if not inside(p, a, b):
                    out.append(cross(p, q, a, b))
                out.append(q)
            elif inside(p, a, b):
                out.append(cross(p, q, a, b))
        if not out:
            break
    return out


def _rays(s, col, n=18, opacity=0.22):
    for i in range(n):
        a = i * 360.0 / n
        ray = [(CX, CY), polar(CX, CY, 900, a - 360.0 / n / 4), polar(CX, CY, 900, a + 360.0 / n / 4)]
        cut = _clip(ray, FACE)
        if len(cut) >= 3:
            s.polygon([(round(x, 1), round(y, 1)) for x, y in cut], fill=col, opacity=opacity)


def card(top, bottom, ray, seed):
    def make():
        s = Svg(W, H)
        s.rect(6, 18, W - 12, H - 24, rx=48, fill=darken(bottom, 0.45), stroke=INK, stroke_width=10)
        s.rect(6, 6, W - 12, H - 24, rx=48, fill=s.linear([(0, top), (1, bottom)]), stroke=INK, stroke_width=10)
        _rays(s, ray)
        s.circle(CX, CY, 210, fill=s.radial([(0, "#ffffff"), (1, ray)]), opacity=0.35)
        s.circle(CX, CY, 150, fill="#ffffff", opacity=0.18)
        rng = random.Random(seed)
        for _ in range(14):
            x, y = rng.uniform(50, W - 50), rng.uniform(60, 700)
            k = rng.uniform(0.6, 1.3)
            s.polygon(star_points(x, y, 16 * k, 4 * k, 4), fill="#ffffff", opacity=rng.uniform(0.5, 0.9))
        # the title band and the lower shelf the caption and the button stand on
        s.rect(40, 36, W - 80, 110, rx=34, fill=darken(top, 0.35), stroke=INK, stroke_width=7, opacity=0.9)
        s.rect(56, 46, W - 112, 30, rx=15, fill="#ffffff", opacity=0.2)
        s.rect(30, 640, W - 60, 230, rx=36, fill="#1c1630", opacity=0.55)
        s.rect(30, 640, W - 60, 230, rx=36, fill="none", stroke=INK, stroke_width=6)
        s.rect(18, 18, W - 36, 40, rx=20, fill="#ffffff", opacity=0.12)
        return s.text()
    return make


def countdown():
    """A round badge the seconds are written on."""
    s = Svg(120, 120)
    s.circle(60, 64, 52, fill="#1c1630", stroke=INK, stroke_width=6)
    s.circle(60, 58, 52, fill=s.linear([(0, "#4a3fc0"), (1, "#241a6a")]), stroke=INK, stroke_width=6)
    s.circle(60, 58, 42, fill="none", stroke="#ffd23f", stroke_width=6)
    s.ellipse(60, 30, 30, 11, fill="#ffffff", opacity=0.25)
    return s.text()


def banner_strip():
    s = Svg(720, 112)
    s.rect(0, 0, 720, 112, fill=s.linear([(0, "#4a3fc0"), (1, "#241a6a")]))
    for i in range(9):
        x = 40 + i * 84
        s.polygon([(x, 112), (x + 30, 0), (x + 56, 0), (x + 26, 112)], fill="#ffffff", opacity=0.06)
    s.rect(0, 0, 720, 8, fill=INK)
    s.rect(0, 8, 720, 6, fill=lighten("#4a3fc0", 0.4), opacity=0.6)
    return s.text()


SPRITES = {
    "ui_promo_knife": card("#ffb020", "#e0541f", "#fff3a0", 11),
    "ui_promo_challenge": card("#6a4fe0", "#241a6a", "#b89cff", 12),
    "ui_promo_chest": card("#3aa0ff", "#1f4fb0", "#a8e0ff", 13),
    "ui_promo_countdown": countdown,
    "ui_promo_banner": banner_strip,
}
