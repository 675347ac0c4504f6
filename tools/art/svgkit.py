"""Small SVG writer limited to what nanosvg (SDL2_image) renders.

Only paths, circles, ellipses, rects, polygons, lines, linear and radial gradients, strokes, opacity and
transforms are emitted. No filters, masks, clip paths, text, patterns, CSS classes or <use>.
"""

import math

OUTLINE = "#2b1b33"  # the shared dark outline of the whole art set


# ---------------------------------------------------------------- colours

def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(c))) for c in rgb)


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def outline_of(c):
    """A dark outline tinted by the fill, so outlines stay cohesive but not muddy."""
    return mix(darken(c, 0.72), OUTLINE, 0.55)


def fmt(v):
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


# ---------------------------------------------------------------- geometry

def polar(cx, cy, r, deg):
    """Point at angle deg (0 = up, clockwise, screen coordinates)."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def pts(points):
    return " ".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in points)


def star_points(cx, cy, r_out, r_in, n, rot=0.0):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        out.append(polar(cx, cy, r, rot + i * 180.0 / n))
    return out


def circle_band(cx, cy, r, y1, y2):
    """Path of the part of a circle between the horizontal lines y1 < y2 (both may pass the circle)."""
    y1 = max(y1, cy - r + 0.01)
    y2 = min(y2, cy + r - 0.01)
    x1 = math.sqrt(max(r * r - (y1 - cy) ** 2, 0))
    x2 = math.sqrt(max(r * r - (y2 - cy) ** 2, 0))
    large_right = 0
    return ("M%s,%s L%s,%s A%s,%s 0 %d 1 %s,%s L%s,%s A%s,%s 0 %d 1 %s,%s Z" % (
        fmt(cx - x1), fmt(y1), fmt(cx + x1), fmt(y1), fmt(r), fmt(r), large_right, fmt(cx + x2), fmt(y2),
        fmt(cx - x2), fmt(y2), fmt(r), fmt(r), large_right, fmt(cx - x1), fmt(y1)))


def crescent(cx, cy, r, dx, dy, r2=None):
    """Path of circle (cx, cy, r) minus circle (cx+dx, cy+dy, r2): a moon-shaped rim shade."""
    r2 = r if r2 is None else r2
    ox, oy = cx + dx, cy + dy
    d = math.hypot(dx, dy)
    if d <= abs(r - r2) or d >= r + r2:
        return None
    a = (r * r - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(max(r * r - a * a, 0))
    ux, uy = dx / d, dy / d
    px, py = cx + a * ux, cy + a * uy
    p1 = (px - h * uy, py + h * ux)
    p2 = (px + h * uy, py - h * ux)
    # Arc on the first circle from p1 to p2 on the far side from the second circle (large arc when the
    # second circle's centre lies inside the first), then back along the second circle.
    large1 = 1 if a < 0 else 0
    large1 = 1 - large1
    return ("M%s,%s A%s,%s 0 %d 1 %s,%s A%s,%s 0 %d 0 %s,%s Z" % (
        fmt(p1[0]), fmt(p1[1]), fmt(r), fmt(r), large1, fmt(p2[0]), fmt(p2[1]),
        fmt(r2), fmt(r2), 1 if (d - a) < 0 else 0, fmt(p1[0]), fmt(p1[1])))


def arc_path(cx, cy, r, deg1, deg2):
    """Open arc along a circle from angle deg1 to deg2 (clockwise, 0 = up)."""
    x1, y1 = polar(cx, cy, r, deg1)
    x2, y2 = polar(cx, cy, r, deg2)
    large = 1 if (deg2 - deg1) % 360 > 180 else 0
    return "M%s,%s A%s,%s 0 %d 1 %s,%s" % (fmt(x1), fmt(y1), fmt(r), fmt(r), large, fmt(x2), fmt(y2))


def wedge(cx, cy, r, deg1, deg2, r_in=0.0):
    """Closed pie (or ring) segment from deg1 to deg2, clockwise."""
    x1, y1 = polar(cx, cy, r, deg1)
    x2, y2 = polar(cx, cy, r, deg2)
    large = 1 if (deg2 - deg1) % 360 > 180 else 0
    if r_in <= 0:
        return "M%s,%s L%s,%s A%s,%s 0 %d 1 %s,%s Z" % (
            fmt(cx), fmt(cy), fmt(x1), fmt(y1), fmt(r), fmt(r), large, fmt(x2), fmt(y2))
    x3, y3 = polar(cx, cy, r_in, deg2)
    x4, y4 = polar(cx, cy, r_in, deg1)
    return "M%s,%s A%s,%s 0 %d 1 %s,%s L%s,%s A%s,%s 0 %d 0 %s,%s Z" % (
        fmt(x1), fmt(y1), fmt(r), fmt(r), large, fmt(x2), fmt(y2), fmt(x3), fmt(y3), fmt(r_in),
        fmt(r_in), large, fmt(x4), fmt(y4))


def round_rect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s "
            "A%s,%s 0 0 1 %s,%s Z" % tuple(fmt(float(v)) for v in (
                x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h, x + r, r, r,
                x, y + h - r, y + r, r, r, x + r, y)))


# ---------------------------------------------------------------- document

class Svg:
    """Collects elements and gradient definitions and writes one SVG document."""

    def __init__(self, width, height, vx=0, vy=0):
        self.width, self.height, self.vx, self.vy = width, height, vx, vy
        self.defs = []
        self.body = []
        self._ids = 0
        self._indent = 1

    # -- attributes
    @staticmethod
    def _attrs(kw):
        parts = []
        for k, v in kw.items():
            if v is None:
                continue
            name = k.rstrip("_").replace("_", "-")
            if isinstance(v, (int, float)):
                v = fmt(float(v)) if isinstance(v, float) else str(v)
            parts.append('%s="%s"' % (name, v))
        return " ".join(parts)

    def _emit(self, tag, kw, close=True):
        self.body.append("  " * self._indent + "<%s %s%s>" % (tag, self._attrs(kw), "/" if close else ""))

    # -- gradients
    def _new_id(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            extra = ' stop-opacity="%s"' % fmt(float(op)) if op is not None else ""
            out.append('    <stop offset="%s" stop-color="%s"%s/>' % (fmt(float(off)), col, extra))
        return out

    @staticmethod
    def _coord(v, user):
        # nanosvg reads bounding-box gradient coordinates correctly only as percentages
        return fmt(float(v)) if user else fmt(float(v) * 100.0) + "%"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self._new_id("l")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = lambda v: self._coord(v, user)
        self.defs.append('  <linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>' % (
            gid, c(x1), c(y1), c(x2), c(y2), units))
        self.defs += self._stops(stops)
        self.defs.append("  </linearGradient>")
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        gid = self._new_id("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = lambda v: self._coord(v, user)
        self.defs.append('  <radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>' % (gid, c(cx), c(cy), c(r), units))
        self.defs += self._stops(stops)
        self.defs.append("  </radialGradient>")
        return "url(#%s)" % gid

    # -- shapes
    def circle(self, cx, cy, r, **kw):
        self._emit("circle", dict(cx=float(cx), cy=float(cy), r=float(r), **kw))

    def ellipse(self, cx, cy, rx, ry, **kw):
        self._emit("ellipse", dict(cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw))

    def rect(self, x, y, w, h, rx=None, **kw):
        self._emit("rect", dict(x=float(x), y=float(y), width=float(w), height=float(h),
                                rx=None if rx is None else float(rx), **kw))

    def path(self, d, **kw):
        if d:
            self._emit("path", dict(d=d, **kw))

    def polygon(self, points, **kw):
        self._emit("polygon", dict(points=pts(points), **kw))

    def polyline(self, points, **kw):
        self._emit("polyline", dict(points=pts(points), fill="none", **kw))

    def line(self, x1, y1, x2, y2, **kw):
        self._emit("line", dict(x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), **kw))

    # -- groups
    def group(self, **kw):
        return _Group(self, kw)

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s">' % (
            fmt(self.width), fmt(self.height), fmt(self.vx), fmt(self.vy), fmt(self.width), fmt(self.height)))
        out = [head]
        if self.defs:
            out.append(" <defs>")
            out += self.defs
            out.append(" </defs>")
        out += self.body
        out.append("</svg>")
        return "\n".join(out) + "\n"


class _Group:
    def __init__(self, svg, kw):
        self.svg, self.kw = svg, kw

    def __enter__(self):
        self.svg._emit("g", self.kw, close=False)
        self.svg._indent += 1
        return self.svg

    def __exit__(self, *exc):
        self.svg._indent -= 1
        self.svg.body.append("  " * self.svg._indent + "</g>")


def rot(deg, cx=0, cy=0):
    return "rotate(%s %s %s)" % (fmt(float(deg)), fmt(float(cx)), fmt(float(cy)))
