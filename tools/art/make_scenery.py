#!/usr/bin/env python3
"""Writes the river country's backdrops: for each place a sky per time of day, four silhouette layers
(far hills, near hills, near shapes, the bank), lights for the evening, the standalone prop silhouettes,
and the prefabs that put them together (data/prefabs/scenery/). Same bytes on every run:
    python3 tools/art/make_scenery.py [OUTPUT_DATA_FOLDER]

The layers are drawn white and tinted by the prefab, so one set of shapes serves every time of day. Each
layer lies at its own distance in front of the scenery camera, a perspective camera that rides on the main
camera: as the main camera follows the player, far layers slide less than near ones."""

import math
import random
import sys
from pathlib import Path

ROOT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "data"
ART = ROOT / "art"
PREFABS = ROOT / "prefabs" / "scenery"

FOV = 60.0
HALF = math.tan(math.radians(FOV / 2))  # visible half-height per unit of distance
HORIZON = -0.30  # where the horizon sits on screen, -1 the bottom edge and 1 the top
WIDEST = 2.4  # widest aspect ratio framed (a wide phone is about 2.17)
TRAVEL = 40.0  # how far (units) the camera may travel either way before a layer's edge shows
LAYER = 31  # the scenery camera draws this layer only
SCENERY_MASK = -(2**31)  # the bit of layer 31, as the signed mask the camera keeps
MAIN_MASK = 2**31 - 1  # every layer but the scenery's: the main camera's culling mask


def rgb(c):
    return "[%s]" % ", ".join("%g" % round(v, 3) for v in c)


def hexc(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v * 255))) for v in c)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


PAD = 2  # transparent rows under every picture: filtering wraps a picture's bottom row onto its top


class Layer:
    """One picture in layer units: x from -width/2, y upward from the camera's height."""

    def __init__(self, width, bottom, top, ppu):
        self.width, self.bottom, self.top, self.ppu = width, bottom, top, ppu
        self.parts = []

    def px(self, x, y):
        return ((x + self.width / 2) * self.ppu, (self.top - y) * self.ppu)

    def poly(self, points, fill="#ffffff", opacity=1.0):
        pts = " ".join("%.1f,%.1f" % self.px(x, y) for x, y in points)
        extra = ' opacity="%g"' % opacity if opacity < 1 else ""
        self.parts.append('<polygon points="%s" fill="%s"%s/>' % (pts, fill, extra))

    def rect(self, x, y, w, h, fill="#ffffff"):
        self.poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], fill)

    def circle(self, x, y, r, fill="#ffffff", opacity=1.0):
        cx, cy = self.px(x, y)
        extra = ' opacity="%g"' % opacity if opacity < 1 else ""
        self.parts.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"%s/>' % (cx, cy, r * self.ppu, fill, extra))

    def ellipse(self, x, y, rx, ry, fill="#ffffff"):
        cx, cy = self.px(x, y)
        self.parts.append(
            '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (cx, cy, rx * self.ppu, ry * self.ppu, fill)
        )

    def line(self, x1, y1, x2, y2, w, colour="#ffffff"):
        a, b = self.px(x1, y1), self.px(x2, y2)
        self.parts.append(
            '<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
            % (a[0], a[1], b[0], b[1], colour, w * self.ppu)
        )

    def ring(self, x, y, r, w, colour="#ffffff"):
        cx, cy = self.px(x, y)
        self.parts.append(
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="%s" stroke-width="%.1f"/>'
            % (cx, cy, r * self.ppu, colour, w * self.ppu)
        )

    def size(self):
        return round(self.width * self.ppu), round((self.top - self.bottom) * self.ppu)

    def svg(self, defs=""):
        w, h = self.size()
        h += PAD
        body = "\n  ".join(self.parts)
        return (
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n  %s%s\n</svg>\n'
            % (w, h, w, h, defs, body)
        )


# ---------------------------------------------------------------- shapes


def ridge(layer, rng, base, amp, waves, fill="#ffffff", step=None):
    """A line of hills: a few sines of random phase above `base`, filled down to the layer's bottom."""
    step = step or layer.width / 400
    terms = [(rng.uniform(0.5, 1.0) / (i + 1) ** 0.8, rng.uniform(0, 6.3), waves * (i + 1) ** 1.3) for i in range(4)]
    points = [(-layer.width / 2, layer.bottom)]
    x = -layer.width / 2
    while x <= layer.width / 2 + 1e-6:
        u = (x + layer.width / 2) / layer.width
        h = sum(a * math.sin(2 * math.pi * f * u + p) for a, p, f in terms)
        points.append((x, base + amp * (0.55 + 0.45 * h)))
        x += step
    points.append((layer.width / 2, layer.bottom))
    layer.poly(points, fill)


def tree_round(l, x, y, h):
    l.rect(x - 0.05 * h, y, 0.1 * h, 0.5 * h)
    for dx, dy, r in ((0, 0.68, 0.3), (-0.2, 0.55, 0.22), (0.2, 0.57, 0.23), (0.05, 0.85, 0.2)):
        l.circle(x + dx * h, y + dy * h, r * h)


def tree_pine(l, x, y, h):
    l.rect(x - 0.04 * h, y, 0.08 * h, 0.3 * h)
    for i in range(4):
        b = y + (0.15 + 0.2 * i) * h
        w = 0.34 * h * (1 - 0.2 * i)
        l.poly([(x - w, b), (x + w, b), (x, b + 0.38 * h)])


def poplar(l, x, y, h):
    l.rect(x - 0.03 * h, y, 0.06 * h, 0.3 * h)
    l.ellipse(x, y + 0.58 * h, 0.13 * h, 0.43 * h)


def house(l, x, y, w, h, windows="#8c8c8c", lights=None, chimney=True):
    l.rect(x - w / 2, y, w, h)
    l.poly([(x - w / 2 - 0.1 * w, y + h), (x + w / 2 + 0.1 * w, y + h), (x, y + h + 0.55 * w)])
    if chimney:
        l.rect(x + 0.2 * w, y + h + 0.1 * w, 0.1 * w, 0.4 * w)
    for i, wx in enumerate((x - 0.25 * w, x + 0.12 * w)):
        l.rect(wx, y + 0.45 * h, 0.14 * w, 0.22 * h, windows)
        if lights is not None:
            lights.rect(wx, y + 0.45 * h, 0.14 * w, 0.22 * h)
            lights.circle(wx + 0.07 * w, y + 0.56 * h, 0.13 * w, opacity=0.18)


def lamp_post(l, x, y, h, lights=None):
    l.rect(x - 0.03 * h, y, 0.06 * h, 0.85 * h)
    l.line(x, y + 0.85 * h, x + 0.18 * h, y + 0.85 * h, 0.03 * h)
    l.rect(x + 0.12 * h, y + 0.66 * h, 0.12 * h, 0.16 * h)
    l.poly([(x + 0.1 * h, y + 0.82 * h), (x + 0.26 * h, y + 0.82 * h), (x + 0.18 * h, y + 0.9 * h)])
    if lights is not None:
        lights.circle(x + 0.18 * h, y + 0.74 * h, 0.2 * h, opacity=0.2)
        lights.circle(x + 0.18 * h, y + 0.74 * h, 0.07 * h)


def windlass(l, x, y, h):
    for dx in (-0.4, 0.4):
        l.poly([(x + dx * h - 0.08 * h, y), (x + dx * h + 0.08 * h, y), (x + dx * h + 0.05 * h, y + 0.8 * h),
                (x + dx * h - 0.05 * h, y + 0.8 * h)])
    l.rect(x - 0.45 * h, y + 0.5 * h, 0.9 * h, 0.2 * h)
    l.ring(x + 0.5 * h, y + 0.6 * h, 0.25 * h, 0.04 * h)
    for a in range(0, 180, 45):
        r = math.radians(a)
        l.line(x + 0.5 * h - 0.25 * h * math.cos(r), y + 0.6 * h - 0.25 * h * math.sin(r),
               x + 0.5 * h + 0.25 * h * math.cos(r), y + 0.6 * h + 0.25 * h * math.sin(r), 0.03 * h)
    l.line(x - 0.45 * h, y + 0.6 * h, x - 1.6 * h, y - 0.1 * h, 0.03 * h)  # the chain down to the water


def ferry(l, x, y, w):
    l.poly([(x - w / 2, y + 0.12 * w), (x + w / 2, y + 0.12 * w), (x + 0.42 * w, y), (x - 0.42 * w, y)])
    l.rect(x - 0.15 * w, y + 0.12 * w, 0.3 * w, 0.12 * w)
    l.poly([(x - 0.2 * w, y + 0.24 * w), (x + 0.2 * w, y + 0.24 * w), (x, y + 0.3 * w)])
    for dx in (-0.45, 0.45):
        l.rect(x + dx * w - 0.01 * w, y + 0.12 * w, 0.02 * w, 0.1 * w)


def mill(l, x, y, h, windows="#8c8c8c", lights=None):
    w = 0.7 * h
    l.rect(x - w / 2, y, w, h)
    l.poly([(x - w / 2 - 0.08 * h, y + h), (x + w / 2 + 0.08 * h, y + h), (x + 0.1 * w, y + 1.45 * h),
            (x - 0.1 * w, y + 1.45 * h)])
    l.rect(x - 0.08 * h, y + 1.25 * h, 0.16 * h, 0.35 * h)  # the hoist's loft door
    l.poly([(x - 0.14 * h, y + 1.6 * h), (x + 0.14 * h, y + 1.6 * h), (x, y + 1.72 * h)])
    for wy in (0.25, 0.62):
        l.rect(x - 0.18 * w, y + wy * h, 0.14 * w, 0.16 * h, windows)
        if lights is not None:
            lights.rect(x - 0.18 * w, y + wy * h, 0.14 * w, 0.16 * h)
            lights.circle(x - 0.11 * w, y + (wy + 0.08) * h, 0.08 * h, opacity=0.18)
    wx, wy, r = x + w / 2 + 0.36 * h, y + 0.35 * h, 0.42 * h
    l.ring(wx, wy, r, 0.05 * h)
    l.ring(wx, wy, 0.35 * r, 0.04 * h)
    for a in range(0, 360, 30):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        l.line(wx, wy, wx + r * c, wy + r * s, 0.025 * h)
        l.rect(wx + r * c - 0.04 * h, wy + r * s - 0.04 * h, 0.08 * h, 0.08 * h)


def reeds(l, rng, x0, x1, y, h, density=6):
    n = int((x1 - x0) * density)
    for _ in range(n):
        x = rng.uniform(x0, x1)
        hh = h * rng.uniform(0.5, 1.1)
        lean = rng.uniform(-0.15, 0.15) * hh
        l.poly([(x - 0.02 * h, y), (x + 0.02 * h, y), (x + lean, y + hh)])
        if rng.random() < 0.25:
            l.ellipse(x + lean * 0.85, y + hh * 0.85, 0.035 * h, 0.11 * h)


def rocks(l, rng, x, y, w, h):
    pts = []
    for i in range(9):
        a = math.pi * i / 8
        pts.append((x - math.cos(a) * w / 2 * rng.uniform(0.85, 1.1), y + math.sin(a) * h * rng.uniform(0.7, 1.1)))
    l.poly([(x - w / 2, y - 0.2 * h)] + pts + [(x + w / 2, y - 0.2 * h)])


def tower(l, x, y, h, windows="#8c8c8c", lights=None):
    l.poly([(x - 0.14 * h, y), (x + 0.14 * h, y), (x + 0.09 * h, y + 0.8 * h), (x - 0.09 * h, y + 0.8 * h)])
    l.rect(x - 0.13 * h, y + 0.8 * h, 0.26 * h, 0.03 * h)
    l.rect(x - 0.07 * h, y + 0.83 * h, 0.14 * h, 0.11 * h)
    l.poly([(x - 0.09 * h, y + 0.94 * h), (x + 0.09 * h, y + 0.94 * h), (x, y + 1.02 * h)])
    l.rect(x - 0.05 * h, y + 0.85 * h, 0.1 * h, 0.07 * h, windows)
    for wy in (0.25, 0.5):
        l.rect(x - 0.02 * h, y + wy * h, 0.04 * h, 0.07 * h, windows)
    if lights is not None:
        lights.rect(x - 0.05 * h, y + 0.85 * h, 0.1 * h, 0.07 * h)
        lights.circle(x, y + 0.885 * h, 0.22 * h, opacity=0.3)
        lights.poly([(x, y + 0.885 * h), (x - 1.6 * h, y + 1.05 * h), (x - 1.6 * h, y + 0.75 * h)], "#ffffff", 0.3)


def lock_gate(l, x, y, h):
    for dx in (-0.3, 0.3):
        l.rect(x + dx * h - 0.06 * h, y, 0.12 * h, h)
    l.rect(x - 0.3 * h, y + 0.2 * h, 0.6 * h, 0.6 * h, "#b0b0b0")
    l.line(x - 0.3 * h, y + h, x - 1.1 * h, y + 1.1 * h, 0.06 * h)
    l.line(x + 0.3 * h, y + h, x + 1.1 * h, y + 1.1 * h, 0.06 * h)


def bird(l, x, y, s):
    l.line(x - s, y + 0.3 * s, x, y, 0.12 * s)
    l.line(x, y, x + s, y + 0.35 * s, 0.12 * s)


# ---------------------------------------------------------------- places

# Distance from the scenery camera (units) and share of the 720p pixel density each layer is drawn at.
DEPTHS = {"far": 150.0, "hills": 75.0, "near": 38.0, "bank": 20.0}
DENSITY = 0.75
# Top edge of each layer's picture, in visible half-heights at its distance.
TOPS = {"far": 0.1, "hills": 0.3, "near": 0.6, "bank": -0.5}


def make_layer(name):
    d = DEPTHS[name]
    k = HALF * d
    width = 2 * WIDEST * k + 2 * TRAVEL
    ppu = 720 / (2 * k) * DENSITY
    return Layer(width, -1.15 * k, TOPS[name] * k, ppu), k


def horizon(k):
    return HORIZON * k


# Each place: a list of what its layers hold. `lights` pictures are drawn only at dusk.
def build_place(place, seed):
    rng = random.Random(seed)
    layers = {}
    for name in DEPTHS:
        layer, k = make_layer(name)
        lights = Layer(layer.width, layer.bottom, layer.top, layer.ppu)
        layers[name] = (layer, lights, k)

    far, _, kf = layers["far"]
    ridge(far, rng, horizon(kf) - 0.02 * kf, {"tower": 0.12, "rapids": 0.3}.get(place, 0.22) * kf, 2.5)

    hills, hl, kh = layers["hills"]
    base = horizon(kh) - 0.08 * kh
    ridge(hills, rng, base, 0.14 * kh, 3.5)
    top = base + 0.06 * kh
    for i in range(int(hills.width / 9)):
        x = -hills.width / 2 + i * 9 + rng.uniform(0, 6)
        kind = rng.random()
        if place == "rapids" and kind < 0.6:
            tree_pine(hills, x, top, rng.uniform(3, 5))
        elif kind < 0.35:
            tree_round(hills, x, top, rng.uniform(2.5, 4))
        elif kind < 0.5 and place != "tower":
            poplar(hills, x, top, rng.uniform(4, 6))

    near, nl, kn = layers["near"]
    nb = horizon(kn) - 0.18 * kn
    ridge(near, rng, nb, 0.06 * kn, 5)
    g = nb + 0.05 * kn
    builders = {
        "landing": lambda: landing_near(near, nl, rng, g),
        "marsh": lambda: marsh_near(near, nl, rng, g),
        "mill": lambda: mill_near(near, nl, rng, g),
        "lockhouse": lambda: lock_near(near, nl, rng, g),
        "rapids": lambda: rapids_near(near, nl, rng, g),
        "tower": lambda: tower_near(near, nl, rng, g),
    }
    builders[place]()

    bank, bl, kb = layers["bank"]
    bank_base = horizon(kb) - 0.55 * kb
    ridge(bank, rng, bank_base, 0.05 * kb, 7)
    if place in ("marsh", "landing", "lockhouse"):
        reeds(bank, rng, -bank.width / 2, bank.width / 2, bank_base + 0.05 * kb, 1.6, 2 if place != "marsh" else 5)
    if place == "rapids":
        for i in range(int(bank.width / 7)):
            rocks(bank, rng, -bank.width / 2 + i * 7 + rng.uniform(0, 4), bank_base + 0.05 * kb, rng.uniform(2, 4),
                  rng.uniform(0.8, 1.8))
    if place in ("landing", "mill", "lockhouse", "tower"):
        for i in range(int(bank.width / 5)):
            x = -bank.width / 2 + i * 5 + rng.uniform(0, 2)
            bank.rect(x, bank_base, 0.22, rng.uniform(1.0, 1.6))  # mooring posts and old piles
    return layers


def spread(layer, spacing, rng, margin=0):
    x = -layer.width / 2 + margin
    while x < layer.width / 2 - margin:
        yield x
        x += spacing * rng.uniform(0.8, 1.2)


def landing_near(l, lights, rng, g):
    for x in spread(l, 26, rng, 6):
        house(l, x, g, rng.uniform(4, 5.5), rng.uniform(3.5, 5), lights=lights)
        house(l, x + 5.5, g, rng.uniform(3.5, 4.5), rng.uniform(3, 4), lights=lights)
        lamp_post(l, x + 10, g, 3.5, lights)
        tree_round(l, x + 14, g, rng.uniform(5, 7))
        lamp_post(l, x + 18, g, 3.5, lights)
    windlass(l, 6, g, 3.2)


def marsh_near(l, lights, rng, g):
    for x in spread(l, 14, rng, 4):
        if rng.random() < 0.5:
            tree_round(l, x, g, rng.uniform(5, 8))
        else:
            poplar(l, x, g, rng.uniform(6, 9))
    reeds(l, rng, -l.width / 2, l.width / 2, g, 2.5, 1.5)
    lamp_post(l, 4, g, 3.5, lights)
    for x in spread(l, 40, rng, 10):
        bird(l, x, g + 12 + rng.uniform(0, 4), 0.6)


def clear_of(x, *spots, room=7.0):
    """True where a tree at x leaves the place's landmarks at `spots` in view."""
    return all(abs(x - s) > room for s in spots)


def mill_near(l, lights, rng, g):
    for x in spread(l, 11, rng, 3):
        kind = tree_round if rng.random() < 0.6 else poplar
        if clear_of(x, -1, 10):
            kind(l, x, g, rng.uniform(5, 8))
    mill(l, -3, g, 7, lights=lights)
    house(l, 10, g, 5, 4, lights=lights)
    for x in spread(l, 60, rng, 20):
        house(l, x, g, rng.uniform(4, 5), rng.uniform(3, 4), lights=lights)


def lock_near(l, lights, rng, g):
    for x in spread(l, 13, rng, 3):
        kind = tree_round if rng.random() < 0.5 else tree_pine
        if clear_of(x, -6, 4, room=6):
            kind(l, x, g, rng.uniform(5, 7))
    house(l, -6, g, 6, 4.5, lights=lights)
    lock_gate(l, 4, g - 0.5, 4)
    lamp_post(l, 9, g, 3.5, lights)


def rapids_near(l, lights, rng, g):
    for x in spread(l, 8, rng, 2):
        tree_pine(l, x, g + rng.uniform(-0.5, 1.5), rng.uniform(5, 9))
    for x in spread(l, 30, rng, 5):
        rocks(l, rng, x, g, rng.uniform(5, 9), rng.uniform(2, 4))
    tower(l, 24, g + 3, 9, lights=lights)


def tower_near(l, lights, rng, g):
    for x in spread(l, 18, rng, 5):
        rocks(l, rng, x, g, rng.uniform(6, 12), rng.uniform(1.5, 3.5))
    for x in spread(l, 22, rng, 8):
        if clear_of(x + 6, 0, 8, room=5):
            tree_round(l, x + 6, g, rng.uniform(4, 6))
    tower(l, 0, g, 16, lights=lights)
    house(l, 8, g, 4.5, 3.5, lights=lights)


# ---------------------------------------------------------------- palettes

DAY = {
    "sky": [(0.0, (0.30, 0.55, 0.82)), (0.55, (0.58, 0.76, 0.90)), (0.85, (0.86, 0.91, 0.90))],
    "sun": (1.0, 0.98, 0.88), "cloud": (1.0, 1.0, 1.0),
    "far": (0.62, 0.74, 0.80), "hills": (0.44, 0.60, 0.60), "near": (0.27, 0.40, 0.36), "bank": (0.14, 0.23, 0.19),
    "water": (0.48, 0.66, 0.76), "light": None,
}
DUSK = {
    "sky": [(0.0, (0.14, 0.12, 0.30)), (0.45, (0.56, 0.27, 0.40)), (0.75, (0.98, 0.55, 0.33)),
            (0.88, (1.0, 0.78, 0.45))],
    "sun": (1.0, 0.84, 0.55), "cloud": (0.92, 0.55, 0.50),
    "far": (0.62, 0.36, 0.43), "hills": (0.42, 0.24, 0.35), "near": (0.24, 0.14, 0.24), "bank": (0.11, 0.07, 0.13),
    "water": (0.70, 0.43, 0.42), "light": (1.0, 0.80, 0.42),
}

# A place's own cast, mixed into both palettes: the marsh is mossy, the mill warm, the lock stony, the
# rapids cool and piney, the tower by the open water.
CAST = {
    "landing": ((0.5, 0.5, 0.5), 0.0),
    "marsh": ((0.35, 0.55, 0.30), 0.25),
    "mill": ((0.65, 0.50, 0.30), 0.2),
    "lockhouse": ((0.45, 0.45, 0.52), 0.2),
    "rapids": ((0.20, 0.45, 0.45), 0.25),
    "tower": ((0.35, 0.30, 0.60), 0.2),
}
PLACES = ["landing", "marsh", "mill", "lockhouse", "rapids", "tower"]
TIMES = {"day": DAY, "dusk": DUSK}


def palette(place, time):
    base = TIMES[time]
    cast, amount = CAST[place]
    out = dict(base)
    for key in ("far", "hills", "near", "bank", "water"):
        c = base[key]
        lum = sum(c) / 3
        out[key] = mix(c, tuple(v * lum / 0.5 for v in cast), amount)
    return out


# ---------------------------------------------------------------- sky, sun, clouds, water

SKY_DISTANCE = 400.0
DRIFT = 30.0  # how far (units) the clouds drift either way, and back, over DRIFT_SECONDS
DRIFT_SECONDS = 240.0


def drift_clip():
    write(ROOT / "animation" / "scenery" / "cloud_drift.clip.yaml", """\
# The clouds of a backdrop drift slowly across the sky and back. Written by tools/art/make_scenery.py.
wrapMode: Loop
curves:
  - property: Transform.localPosition.x
    keys: [[0, 0, inOut], [%g, %g, inOut], [%g, %g, inOut], [%g, 0]]
""" % (DRIFT_SECONDS / 4, DRIFT, DRIFT_SECONDS * 3 / 4, -DRIFT, DRIFT_SECONDS))


def sky_svg(pal):
    k = HALF * SKY_DISTANCE
    top, bottom = 1.3 * k, -1.3 * k

    def offset(screen):
        return (top - screen * k) / (top - bottom)

    stops = "".join(
        '<stop offset="%.3f" stop-color="%s"/>' % (offset(1 - t * (1 - HORIZON)), hexc(c))
        for t, c in pal["sky"]
    )
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="256" viewBox="0 0 8 256">\n'
        '  <defs><linearGradient id="s" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="256">%s'
        '</linearGradient></defs>\n'
        '  <rect y="1" width="8" height="254" fill="url(#s)"/>\n</svg>\n' % stops
    )


def sun_svg():
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
        '  <defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="128" cy="128" r="126"><stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>\n'
        '  <circle cx="128" cy="128" r="128" fill="url(#g)"/>\n'
        '  <circle cx="128" cy="128" r="30" fill="#ffffff"/>\n</svg>\n'
    )


def clouds_svg(seed):
    rng = random.Random(seed)
    w, h = 2400, 300
    parts = []
    for _ in range(16):
        x, y = rng.uniform(0, w), rng.uniform(60, 240)
        length = rng.uniform(120, 360)
        for j in range(6):
            parts.append(
                '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#ffffff" opacity="0.5"/>'
                % (x + (j - 2.5) * length / 6, y + rng.uniform(-8, 8), length / 4, rng.uniform(8, 20))
            )
    return '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n  %s\n</svg>\n' % (
        w, h, w, h, "\n  ".join(parts))


def water_svg():
    """A band of water below the near hills, white with lighter glints, tinted by the prefab."""
    rng = random.Random(7)
    w, h = 1200, 200
    parts = ['<defs><linearGradient id="w" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="200"><stop offset="0" stop-color="#ffffff"/>'
             '<stop offset="1" stop-color="#9a9a9a"/></linearGradient></defs>',
             '<rect y="1" width="%d" height="%d" fill="url(#w)"/>' % (w, h - 2)]
    for _ in range(90):
        y = rng.uniform(4, h)
        x = rng.uniform(0, w)
        parts.append('<rect x="%.0f" y="%.0f" width="%.0f" height="2" fill="#ffffff" opacity="0.6"/>'
                     % (x, y, rng.uniform(10, 60) * (0.3 + y / h)))
    return '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n  %s\n</svg>\n' % (
        w, h, w, h, "\n  ".join(parts))


# ---------------------------------------------------------------- prefabs


def sprite(path, color, order=0):
    return "{SpriteRenderer: {sprite: %s, color: %s, sortingOrder: %d}}" % (path, rgb(color), order)


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def backdrop_prefab(place, time, layers):
    pal = palette(place, time)
    k_sky = HALF * SKY_DISTANCE
    sky_w = 2 * WIDEST * 1.3 * k_sky + 2 * TRAVEL
    sky_h = 2.6 * k_sky
    lines = [
        "# The %s %s: sky, sun, clouds and four silhouette layers for the scenery camera" % (place, "by day" if time == "day" else "at dusk"),
        "# (prefabs/scenery/camera.yaml). Place the instance at the main camera's start x and y, z 0; written by",
        "# tools/art/make_scenery.py.",
        "objects:",
        "  - name: Backdrop",
        "    children:",
        "      - name: Sky",
        "        layer: %d" % LAYER,
        "        position: [0, 0, %g]" % SKY_DISTANCE,
        "        scale: [%g, %g, 1]" % (round(sky_w / 0.08, 1), round(sky_h / 2.56, 2)),
        "        components: [%s]" % sprite("art/scenery/sky_%s.svg" % time, (1, 1, 1)),
    ]
    sun_y = (0.45 if time == "day" else HORIZON + 0.12) * HALF * 390
    sun_size = 0.18 * HALF * 390 * 2 / 2.56
    lines += [
        "      - name: Sun",
        "        layer: %d" % LAYER,
        "        position: [%g, %g, 390]" % (-40 if time == "day" else 30, round(sun_y, 2)),
        "        scale: [%g, %g, 1]" % (round(sun_size, 2), round(sun_size, 2)),
        "        components: [%s]" % sprite("art/scenery/sun.svg", pal["sun"]),
        "      - name: Clouds",
        "        layer: %d" % LAYER,
        "        position: [0, %g, 300]" % round((0.35 if time == "day" else 0.05) * HALF * 300, 2),
        "        scale: [%g, %g, 1]" % (round((2 * WIDEST * HALF * 300 + 2 * (TRAVEL + DRIFT)) / 24, 2),
                                   round(0.5 * HALF * 300 / 3, 2)),
        "        components:",
        "          - %s" % sprite("art/scenery/clouds_%s.svg" % place, pal["cloud"] + (0.8,)),
        "          - {Animation: {clip: animation/scenery/cloud_drift.clip.yaml}}",
    ]
    order = 1
    for name, (layer, lights, k) in layers.items():
        w, h = layer.size()
        scale = round(100 / layer.ppu, 4)
        mid_y = round((layer.top + layer.bottom - PAD / layer.ppu) / 2, 3)
        d = DEPTHS[name]
        if name == "hills":  # the river runs between the near hills and the near shapes
            wk = HALF * (d - 1)
            wtop, wbottom = horizon(wk) - 0.02 * wk, -1.15 * wk
            lines += [
                "      - name: Water",
                "        layer: %d" % LAYER,
                "        position: [0, %g, %g]" % (round((wtop + wbottom) / 2, 3), d - 1),
                "        scale: [%g, %g, 1]" % (round(layer.width / 12, 3), round((wtop - wbottom) / 2, 3)),
                "        components: [%s]" % sprite("art/scenery/water.svg", pal["water"], order),
            ]
            order += 1
        lines += [
            "      - name: %s" % name.capitalize(),
            "        layer: %d" % LAYER,
            "        position: [0, %g, %g]" % (mid_y, d),
            "        scale: [%g, %g, 1]" % (scale, scale),
            "        components: [%s]" % sprite("art/%s/%s.svg" % (place, name), pal[name], order),
        ]
        order += 1
        if pal["light"] and lights.parts:
            lines += [
                "      - name: %sLights" % name.capitalize(),
                "        layer: %d" % LAYER,
                "        position: [0, %g, %g]" % (mid_y, d - 0.05),
                "        scale: [%g, %g, 1]" % (scale, scale),
                "        components: [%s]" % sprite("art/%s/%s_lights.svg" % (place, name), pal["light"], order),
            ]
            order += 1
    write(PREFABS / ("%s_%s.yaml" % (place, time)), "\n".join(lines) + "\n")


def camera_prefab():
    write(PREFABS / "camera.yaml", """\
# The scenery camera: a child of the main camera (position 0, 0, 0) that draws the backdrops' layer
# first, in perspective, so that far layers slide less than near ones as the main camera follows the
# player. The main camera then draws the scene over it: give it `clearFlags: Depth` and
# `cullingMask: %d` (every layer but the scenery's). Written by tools/art/make_scenery.py.
objects:
  - name: SceneryCamera
    components:
      - Camera: {orthographic: false, fieldOfView: %g, nearClipPlane: 1, farClipPlane: 1000, depth: -10, cullingMask: %d, clearFlags: SolidColor, backgroundColor: [0.2, 0.2, 0.3]}
""" % (MAIN_MASK, FOV, SCENERY_MASK))


# ---------------------------------------------------------------- props for the scene's own plane

PROPS = {
    # name: (width, height above the baseline, depth below it, builder); drawn white, tinted where placed
    "tree": (4, 6, 0, lambda l: tree_round(l, 0, 0, 5.6)),
    "pine": (4, 7, 0, lambda l: tree_pine(l, 0, 0, 6.8)),
    "poplar": (2, 8, 0, lambda l: poplar(l, 0, 0, 7.8)),
    "house": (6, 7, 0, lambda l: house(l, 0, 0, 4.6, 4)),
    "lamp": (1.6, 3.2, 0, lambda l: lamp_post(l, -0.3, 0, 3.1)),
    "post": (0.5, 2, 0, lambda l: l.rect(-0.15, 0, 0.3, 1.9)),
    "windlass": (8, 3, 0, lambda l: windlass(l, 0.6, 0, 3.0)),
    "ferry": (9, 3, 0, lambda l: ferry(l, 0, 0, 8.8)),
    "mill": (10, 13, 0, lambda l: mill(l, -1.8, 0, 7)),
    "tower": (6, 17, 0, lambda l: tower(l, 0, 0, 16.5)),
    "lock_gate": (9, 5.5, 0, lambda l: lock_gate(l, 0, 0, 4.6)),
    "reeds": (4, 2.2, 0, lambda l: reeds(l, random.Random(3), -1.8, 1.8, 0, 1.8, 8)),
    "rock": (4, 2, 0, lambda l: rocks(l, random.Random(5), 0, 0.3, 3.8, 1.6)),
    # the ground runs on below its own strip, so that no backdrop shows under it where a talk frames low
    "ground": (60, 4, 4, lambda l: ground_strip(l, random.Random(9))),
}


def ground_strip(l, rng):
    """The walking ground's own strip: a slightly uneven top with tufts, filled to its bottom."""
    ridge(l, rng, 3.7, 0.12, 12, step=0.25)
    for _ in range(120):
        x = rng.uniform(-29.8, 29.8)
        l.poly([(x - 0.06, 3.75), (x + 0.06, 3.75), (x + rng.uniform(-0.1, 0.1), 3.85 + rng.uniform(0, 0.15))])


def prop_art():
    for name, (w, h, below, build) in PROPS.items():
        layer = Layer(w, -below, h, 100)
        layer.width = w
        # props stand on their baseline, centred in x; the sprite's centre is the picture's centre
        build(layer)
        write(ART / "scenery" / "props" / ("%s.svg" % name), layer.svg())
        write(PREFABS / "props" / ("%s.yaml" % name), """\
# A %s silhouette for the scene's own plane, %g units wide and %g tall, standing on the instance's
# position. Tint it with `set: {Picture: {SpriteRenderer: {color: [...]}}}`; the default is the near
# colour of a dusk. Written by tools/art/make_scenery.py.%s
objects:
  - name: %s
    children:
      - name: Picture
        position: [0, %g, 0]
        components: [{SpriteRenderer: {sprite: art/scenery/props/%s.svg, color: %s}}]
""" % (name.replace("_", " "), w, h, "\n# Its fill goes on %g units below that position." % below if below else "",
       "".join(p.capitalize() for p in name.split("_")), (h - below) / 2 - PAD / 200, name, rgb(DUSK["near"])))


def main():
    write(ART / "scenery" / "sun.svg", sun_svg())
    write(ART / "scenery" / "water.svg", water_svg())
    for time, pal in TIMES.items():
        write(ART / "scenery" / ("sky_%s.svg" % time), sky_svg(pal))
    camera_prefab()
    drift_clip()
    prop_art()
    for i, place in enumerate(PLACES):
        layers = build_place(place, 100 + i)
        write(ART / "scenery" / ("clouds_%s.svg" % place), clouds_svg(200 + i))
        for name, (layer, lights, _) in layers.items():
            write(ART / place / ("%s.svg" % name), layer.svg())
            if lights.parts:
                write(ART / place / ("%s_lights.svg" % name), lights.svg())
        for time in TIMES:
            backdrop_prefab(place, time, layers)


if __name__ == "__main__":
    main()
