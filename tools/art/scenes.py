"""Portrait backgrounds (720 x 1280, the reference canvas). Big simple shapes so they rasterise fast; the
middle, where the monster turns and the knife flies, stays calm and low in contrast."""

import math
import random

from svgkit import Svg, darken, fmt, lighten, mix, polar, star_points

W, H = 720, 1280


def _sky(s, stops):
    s.rect(0, 0, W, H, fill=s.linear(stops, 0, 0, 0, H, user=True))


def _hills(s, y, amp, col, seed, bumps=4):
    rng = random.Random(seed)
    pts = [(0, H)]
    n = 48
    phase = rng.uniform(0, 6.28)
    for i in range(n + 1):
        x = W * i / n
        t = i / n * math.pi * bumps + phase
        yy = y - amp * (0.6 + 0.3 * math.sin(t) + 0.1 * math.sin(t * 2.3 + 1))
        pts.append((x, yy))
    pts.append((W, H))
    s.polygon(pts, fill=col)


def _pine(s, x, base, h, col):
    w = h * 0.3
    for k in range(3):
        top = base - h + k * h * 0.22
        bottom = base - h * 0.35 + k * h * 0.22
        ww = w * (0.55 + k * 0.25)
        s.polygon([(x, top), (x + ww, bottom), (x - ww, bottom)], fill=col)
    s.rect(x - h * 0.04, base - h * 0.2, h * 0.08, h * 0.2, fill=col)


def _vignette(s, col, strength):
    g = s.radial([(0, col, 0), (0.6, col, 0), (1, col, strength)], W / 2, H * 0.42, H * 0.75, user=True)
    s.rect(0, 0, W, H, fill=g)


def _stars(s, rng, n, ymax, col="#ffffff"):
    for _ in range(n):
        x, y = rng.uniform(10, W - 10), rng.uniform(10, ymax)
        r = rng.uniform(1.2, 3.2)
        s.circle(x, y, r, fill=col, opacity=rng.uniform(0.4, 0.9))
    for _ in range(5):
        x, y = rng.uniform(30, W - 30), rng.uniform(30, ymax)
        s.polygon(star_points(x, y, 9, 2.2, 4), fill=col, opacity=0.8)


def bg_normal():
    s = Svg(W, H)
    rng = random.Random(11)
    _sky(s, [(0, "#232a63"), (0.35, "#4b3f8f"), (0.62, "#9a5aa0"), (0.8, "#f08a7a"), (1, "#ffc08a")])
    _stars(s, rng, 40, 520)
    # moon with a soft halo
    s.circle(584, 170, 120, fill=s.radial([(0, "#fff4d0", 0.35), (1, "#fff4d0", 0)], 584, 170, 120, user=True))
    s.circle(584, 170, 52, fill="#fff1c8")
    s.circle(570, 160, 10, fill="#f0dca8")
    s.circle(600, 188, 7, fill="#f0dca8")
    # clouds
    for x, y, w in ((120, 300, 170), (520, 420, 140), (260, 640, 120)):
        s.rect(x - w / 2, y - 14, w, 28, rx=14, fill="#ffffff", opacity=0.12)
        s.rect(x - w / 3, y - 30, w * 0.55, 28, rx=14, fill="#ffffff", opacity=0.12)
    _hills(s, 960, 120, "#7a4f9a", 1, 3)
    _hills(s, 1040, 110, "#553a7e", 2, 4)
    for x, h in ((40, 300), (110, 240), (650, 320), (590, 230), (690, 200), (170, 180)):
        _pine(s, x, 1130, h, "#3a2a5e")
    _hills(s, 1150, 60, "#2b1f48", 3, 5)
    s.rect(0, 1200, W, 80, fill="#21183a")
    for _ in range(14):
        x, y = rng.uniform(20, W - 20), rng.uniform(900, 1230)
        s.circle(x, y, 9, fill="#fff38a", opacity=0.18)
        s.circle(x, y, 3, fill="#fff38a", opacity=0.9)
    _vignette(s, "#120c28", 0.55)
    return s.text()


def bg_boss():
    s = Svg(W, H)
    rng = random.Random(23)
    _sky(s, [(0, "#1a0610"), (0.4, "#4a0c1c"), (0.72, "#9a1a22"), (0.9, "#e0482a"), (1, "#ff8a3a")])
    # a dark eclipse with a burning corona
    s.circle(360, 300, 230, fill=s.radial([(0, "#ff5a2a", 0.0), (0.55, "#ff5a2a", 0.35), (1, "#ff5a2a", 0)],
                                           360, 300, 230, user=True))
    s.circle(360, 300, 120, fill="#2a0810")
    s.circle(360, 300, 120, fill="none", stroke="#ff7a3a", stroke_width=6, opacity=0.7)
    # jagged mountains
    for base, col, seed in ((940, "#3a0a16", 5), (1040, "#26060f", 6)):
        r2 = random.Random(seed)
        pts = [(0, H), (0, base)]
        x = 0
        while x < W:
            x += r2.uniform(50, 110)
            pts.append((x - 30, base - r2.uniform(80, 230)))
            pts.append((x, base - r2.uniform(0, 40)))
        pts.append((W, H))
        s.polygon(pts, fill=col)
    # lava river glow at the bottom
    s.rect(0, 1120, W, 160, fill=s.linear([(0, "#ff6a1f", 0), (0.5, "#ff6a1f", 0.45), (1, "#ffb03a", 0.8)],
                                          0, 1120, 0, 1280, user=True))
    s.path("M0,1210 Q120,1180 240,1205 T480,1200 T720,1195 L720,1280 L0,1280 Z", fill="#ff8a2a", opacity=0.8)
    s.path("M0,1240 Q160,1220 300,1238 T720,1232 L720,1280 L0,1280 Z", fill="#ffd25a", opacity=0.8)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(600, 1260)
        s.circle(x, y, rng.uniform(1.5, 4), fill="#ffb03a", opacity=rng.uniform(0.4, 0.95))
    _vignette(s, "#0a0205", 0.75)
    return s.text()


def _coin_pile(s, cx, base, w, h):
    s.path("M%s,%s Q%s,%s %s,%s Z" % (fmt(cx - w), fmt(base), fmt(cx), fmt(base - h * 2), fmt(cx + w), fmt(base)),
           fill="#e8a21a")
    s.path("M%s,%s Q%s,%s %s,%s Z" % (fmt(cx - w * 0.8), fmt(base), fmt(cx), fmt(base - h * 1.7),
                                       fmt(cx + w * 0.8), fmt(base)), fill="#ffc83a")
    rng = random.Random(int(cx))
    for _ in range(int(w / 8)):
        x = rng.uniform(cx - w * 0.75, cx + w * 0.75)
        top = base - h * 1.7 * (1 - ((x - cx) / w) ** 2) * 0.5
        y = rng.uniform(top, base - 8)
        s.ellipse(x, y, 14, 6, fill="#ffe27a", stroke="#b8741a", stroke_width=2)


def bg_bonus():
    s = Svg(W, H)
    rng = random.Random(37)
    _sky(s, [(0, "#4a1f0a"), (0.35, "#8a4a14"), (0.7, "#d8902a"), (1, "#ffcf6a")])
    # stone back wall with arches
    for x in (0, 520):
        s.rect(x, 0, 200, H, fill="#5a2e12", opacity=0.55)
        for y in range(40, 1100, 90):
            s.rect(x + 14, y, 172, 70, rx=8, fill="#6e3a16", opacity=0.6)
    # light rays from above
    for a, w in ((-18, 50), (-6, 36), (6, 44), (18, 30)):
        x1, y1 = 360 + math.tan(math.radians(a)) * 0, -10
        x2 = 360 + math.tan(math.radians(a)) * 1300
        s.polygon([(x1 - 20, y1), (x1 + 20, y1), (x2 + w * 3, 1290), (x2 - w * 3, 1290)], fill="#fff3c0", opacity=0.1)
    s.circle(360, 0, 360, fill=s.radial([(0, "#fff6d0", 0.5), (1, "#fff6d0", 0)], 360, 0, 360, user=True))
    # treasure piles
    _coin_pile(s, 120, 1240, 220, 110)
    _coin_pile(s, 620, 1250, 200, 120)
    _coin_pile(s, 360, 1290, 260, 60)
    for x, y, col in ((80, 1140, "#ff4f6d"), (660, 1150, "#4fd3ff"), (250, 1220, "#7ee081"), (500, 1215, "#c06bff")):
        s.polygon([(x - 14, y - 8), (x + 14, y - 8), (x + 20, y), (x, y + 20), (x - 20, y)], fill=col,
                  stroke=darken(col, 0.5), stroke_width=2)
        s.polygon([(x - 10, y - 6), (x, y - 6), (x - 6, y + 2)], fill="#ffffff", opacity=0.7)
    for _ in range(18):
        x, y = rng.uniform(20, W - 20), rng.uniform(40, 1200)
        s.polygon(star_points(x, y, rng.uniform(6, 13), 2, 4), fill="#fff8d0", opacity=rng.uniform(0.4, 0.9))
    _vignette(s, "#2a1004", 0.6)
    return s.text()


def ui_splash():
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=s.radial([(0, "#6a8cff"), (0.55, "#4a3fc0"), (1, "#241a6a")], 360, 560, 800, user=True))
    for i in range(16):
        a = i * 22.5
        p1 = polar(360, 560, 1400, a - 5)
        p2 = polar(360, 560, 1400, a + 5)
        s.polygon([(360, 560), p1, p2], fill="#ffffff", opacity=0.06)
    rng = random.Random(5)
    for _ in range(26):
        x, y = rng.uniform(20, W - 20), rng.uniform(20, H - 20)
        s.polygon(star_points(x, y, rng.uniform(5, 12), 2, 4), fill="#ffffff", opacity=rng.uniform(0.3, 0.8))
    _vignette(s, "#0a0630", 0.5)
    return s.text()


SPRITES = {"bg_normal": bg_normal, "bg_boss": bg_boss, "bg_bonus": bg_bonus, "ui_splash": ui_splash}
