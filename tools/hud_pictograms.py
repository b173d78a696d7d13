#!/usr/bin/env python3
"""Draws the HUD's pictograms as PNG files: simple flat shapes of our own, white on a clear ground, so
that the HUD's colours tint them. Each picture has the size its texture has in Data/Assets.txt.

    tools/hud_pictograms.py [OUTDIR]     (default: Data/Textures/Hud beside this folder)

Only the standard library: shapes are sampled 4 x 4 times per pixel, PNGs written with zlib and struct.
"""
import math
import os
import struct
import sys
import zlib

SAMPLES = 4  # per side of a pixel


# ---- shapes, in units of the picture (0..1 both ways, y down); each says whether a point is inside

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (cx - r, cy - r, cx + r, cy + r)


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, (cx - rx, cy - ry, cx + rx, cy + ry)


def ring(cx, cy, r0, r1):
    return (lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1), (cx - r1, cy - r1, cx + r1, cy + r1)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, (x0, y0, x1, y1)


def poly(*pts):
    def inside(x, y):
        hit = False
        j = len(pts) - 1
        for i in range(len(pts)):
            (xi, yi), (xj, yj) = pts[i], pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return inside, (min(xs), min(ys), max(xs), max(ys))


def bar(x0, y0, x1, y1, w):
    """A stroke of width w from one point to another, with round ends."""
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy or 1e-9

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= w * w / 4
    return inside, (min(x0, x1) - w, min(y0, y1) - w, max(x0, x1) + w, max(y0, y1) + w)


def star(cx, cy, r0, r1, n, turn=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        a = turn + i * math.pi / n
        r = r1 if i % 2 == 0 else r0
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(*pts)


def outside(shape):
    inside, _ = shape
    return (lambda x, y: not inside(x, y)), (0, 0, 1, 1)


# A layer is (shape, grey, alpha): drawn in order over a clear ground; alpha 0 cuts the shape clear.
W = 255


def render(size, layers):
    w, h = size
    px = [[(0.0, 0.0)] * w for _ in range(h)]  # premultiplied grey, alpha
    for (inside, (bx0, by0, bx1, by1)), grey, alpha in layers:
        i0, i1 = max(0, int(bx0 * w) - 1), min(w, int(bx1 * w) + 2)
        j0, j1 = max(0, int(by0 * h) - 1), min(h, int(by1 * h) + 2)
        for j in range(j0, j1):
            row = px[j]
            for i in range(i0, i1):
                hits = 0
                for sj in range(SAMPLES):
                    y = (j + (sj + 0.5) / SAMPLES) / h
                    for si in range(SAMPLES):
                        if inside((i + (si + 0.5) / SAMPLES) / w, y):
                            hits += 1
                if hits == 0:
                    continue
                cover = hits / (SAMPLES * SAMPLES)
                g, a = row[i]
                if alpha == 0:  # a cut
                    row[i] = (g * (1 - cover), a * (1 - cover))
                else:
                    k = cover * alpha / 255
                    row[i] = (grey / 255 * k + g * (1 - k), k + a * (1 - k))
    out = bytearray()
    for row in px:
        out.append(0)  # no filter
        for g, a in row:
            v = int(round(g / a * 255)) if a > 0 else 0
            out += bytes((v, v, v, int(round(a * 255))))
    return bytes(out)


def png(size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size[0], size[1], 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---- the pictures

def shield(scale=1.0):
    s = scale
    c = 0.5
    return poly((c - 0.36 * s, 0.5 - 0.38 * s), (c, 0.5 - 0.44 * s), (c + 0.36 * s, 0.5 - 0.38 * s), (c + 0.34 * s, 0.5 + 0.05 * s),
                (c, 0.5 + 0.44 * s), (c - 0.34 * s, 0.5 + 0.05 * s))


def bullet(x, y0, y1, w):
    """A cartridge standing upright: a round nose over a case with a darker base band."""
    return [(rect(x - w / 2, y0 + w / 2, x + w / 2, y1), W, 255), (circle(x, y0 + w / 2, w / 2), W, 255),
            (rect(x - w / 2, y1 - w * 0.35, x + w / 2, y1), 150, 255), (rect(x - w / 2, y0 + w * 0.9, x + w / 2, y0 + w * 1.05), 150, 255)]


def gun(barrels=1, length=0.8, stock=True, y=0.42):
    """A long gun seen from the side: barrels, a body, a grip and a stock."""
    layers = []
    for b in range(barrels):
        yy = y - 0.04 * b
        layers.append((rect(0.1, yy - 0.03, 0.1 + length * 0.75, yy + 0.02), W, 255))
    layers += [(rect(0.55, y - 0.05, 0.8, y + 0.08), W, 255), (poly((0.62, y + 0.08), (0.7, y + 0.08), (0.66, y + 0.28), (0.58, y + 0.28)), W, 255)]
    if stock:
        layers.append((poly((0.78, y - 0.04), (0.95, y + 0.04), (0.95, y + 0.2), (0.78, y + 0.1)), W, 255))
    return layers


PICTURES = {
    # health: a cross in a ring
    "HSuper": ((64, 64), [(ring(0.5, 0.5, 0.4, 0.47), W, 255), (rect(0.4, 0.18, 0.6, 0.82), W, 255), (rect(0.18, 0.4, 0.82, 0.6), W, 255)]),
    # oxygen: rising bubbles
    "Oxygen-2": ((64, 64), [(ring(0.38, 0.66, 0.14, 0.22), W, 255), (ring(0.66, 0.4, 0.09, 0.15), W, 255), (ring(0.42, 0.22, 0.05, 0.1), W, 255)]),
    # a bead on its thread
    "IBead": ((64, 64), [(bar(0.5, 0.05, 0.5, 0.95, 0.05), 180, 255), (circle(0.5, 0.5, 0.3), W, 255), (circle(0.5, 0.5, 0.1), 0, 0),
                         (circle(0.42, 0.4, 0.05), 200, 255)]),
    # kills: a skull
    "ISkull": ((64, 64), [(circle(0.5, 0.42, 0.32), W, 255), (rect(0.32, 0.55, 0.68, 0.86), W, 255), (circle(0.37, 0.45, 0.09), 0, 0),
                          (circle(0.63, 0.45, 0.09), 0, 0), (poly((0.5, 0.56), (0.45, 0.66), (0.55, 0.66)), 0, 0),
                          (rect(0.43, 0.76, 0.46, 0.86), 0, 0), (rect(0.54, 0.76, 0.57, 0.86), 0, 0)]),
    # score: a star
    "IScore": ((64, 64), [(star(0.5, 0.53, 0.19, 0.45, 5), W, 255)]),
    # high score: a crown
    "IHiScore": ((64, 64), [(poly((0.12, 0.78), (0.12, 0.3), (0.32, 0.52), (0.5, 0.22), (0.68, 0.52), (0.88, 0.3), (0.88, 0.78)), W, 255),
                            (circle(0.12, 0.27, 0.06), W, 255), (circle(0.5, 0.19, 0.06), W, 255), (circle(0.88, 0.27, 0.06), W, 255),
                            (rect(0.12, 0.64, 0.88, 0.68), 0, 0)]),
    # messages: a speech bubble
    "IMessage": ((64, 64), [(ellipse(0.5, 0.42, 0.42, 0.3), W, 255), (poly((0.26, 0.6), (0.42, 0.66), (0.18, 0.88)), W, 255),
                            (circle(0.32, 0.42, 0.05), 0, 0), (circle(0.5, 0.42, 0.05), 0, 0), (circle(0.68, 0.42, 0.05), 0, 0)]),
    # value: a gem
    "IValue": ((64, 64), [(poly((0.3, 0.2), (0.7, 0.2), (0.9, 0.4), (0.5, 0.88), (0.1, 0.4)), W, 255),
                          (poly((0.3, 0.2), (0.5, 0.4), (0.7, 0.2), (0.9, 0.4), (0.1, 0.4)), 200, 255), (rect(0.1, 0.39, 0.9, 0.42), 0, 0)]),
    # armour: a shield, thin, whole, and banded
    "ArSmall": ((64, 64), [(shield(), W, 255), (shield(0.72), 0, 0)]),
    "ArMedium": ((64, 64), [(shield(), W, 255), (shield(0.72), 0, 0), (shield(0.5), W, 255)]),
    "ArStrong": ((64, 64), [(shield(), W, 255), (bar(0.22, 0.3, 0.78, 0.3, 0.07), 0, 0), (poly((0.3, 0.44), (0.5, 0.6), (0.7, 0.44), (0.7, 0.52), (0.5, 0.68), (0.3, 0.52)), 0, 0)]),
    # ammunition
    "AmShells": ((64, 64), [*bullet(0.36, 0.14, 0.86, 0.2), *bullet(0.64, 0.14, 0.86, 0.2)]),
    "AmBullets": ((64, 64), [*bullet(0.26, 0.16, 0.84, 0.14), *bullet(0.5, 0.16, 0.84, 0.14), *bullet(0.74, 0.16, 0.84, 0.14)]),
    "AmRockets": ((64, 64), [(rect(0.4, 0.3, 0.6, 0.78), W, 255), (poly((0.4, 0.3), (0.5, 0.08), (0.6, 0.3)), W, 255),
                             (poly((0.4, 0.6), (0.26, 0.9), (0.4, 0.82)), W, 255), (poly((0.6, 0.6), (0.74, 0.9), (0.6, 0.82)), W, 255),
                             (poly((0.44, 0.78), (0.56, 0.78), (0.5, 0.95)), 180, 255)]),
    "AmGrenades": ((64, 64), [(circle(0.5, 0.6, 0.3), W, 255), (rect(0.4, 0.2, 0.6, 0.34), W, 255), (bar(0.6, 0.24, 0.8, 0.44, 0.06), W, 255),
                              (ring(0.36, 0.22, 0.05, 0.09), W, 255), (rect(0.22, 0.57, 0.78, 0.62), 0, 0), (rect(0.47, 0.32, 0.53, 0.88), 0, 0)]),
    "AmFuelReservoir": ((64, 64), [(rect(0.22, 0.26, 0.78, 0.9), W, 255), (poly((0.22, 0.26), (0.4, 0.12), (0.6, 0.12), (0.6, 0.26)), W, 255),
                                   (rect(0.64, 0.1, 0.76, 0.22), W, 255), (poly((0.5, 0.38), (0.62, 0.62), (0.5, 0.76), (0.38, 0.62)), 0, 0)]),
    "AmElectricity": ((64, 64), [(poly((0.6, 0.05), (0.24, 0.56), (0.46, 0.56), (0.36, 0.95), (0.78, 0.42), (0.54, 0.42)), W, 255)]),
    "AmCannonBall": ((64, 64), [(circle(0.5, 0.52, 0.38), W, 255), (circle(0.38, 0.4, 0.09), 170, 255)]),
    "AmSniperBullets": ((64, 64), [*bullet(0.5, 0.06, 0.94, 0.16)]),
    "AmValkorBomb": ((64, 64), [(circle(0.44, 0.6, 0.32), W, 255), (rect(0.52, 0.22, 0.68, 0.34), W, 255),
                                (bar(0.62, 0.24, 0.8, 0.1, 0.04), 200, 255), (star(0.84, 0.08, 0.03, 0.09, 6), W, 255)]),
    # weapons, seen from the side, muzzles to the left
    "WKnife": ((64, 64), [(poly((0.08, 0.5), (0.3, 0.38), (0.58, 0.38), (0.58, 0.56), (0.3, 0.56)), W, 255), (rect(0.58, 0.32, 0.63, 0.62), W, 255),
                          (rect(0.63, 0.41, 0.92, 0.53), 190, 255)]),
    "WColt": ((64, 64), [(rect(0.14, 0.32, 0.74, 0.46), W, 255), (rect(0.52, 0.32, 0.8, 0.52), W, 255),
                         (poly((0.58, 0.5), (0.8, 0.5), (0.86, 0.82), (0.66, 0.82)), W, 255), (ring(0.56, 0.56, 0.04, 0.08), W, 255)]),
    "WSingleShotgun": ((64, 64), gun(1)),
    "WDoubleShotgun": ((64, 64), gun(2)),
    "WTommygun": ((64, 64), [*gun(1, 0.7), (circle(0.45, 0.58, 0.14), W, 255), (circle(0.45, 0.58, 0.05), 0, 0)]),
    "WMinigun": ((64, 64), [(rect(0.06, 0.3, 0.56, 0.34), W, 255), (rect(0.06, 0.38, 0.56, 0.42), W, 255), (rect(0.06, 0.46, 0.56, 0.5), W, 255),
                            (rect(0.06, 0.54, 0.56, 0.58), W, 255), (rect(0.12, 0.26, 0.16, 0.62), W, 255),
                            (rect(0.54, 0.24, 0.86, 0.64), W, 255), (rect(0.64, 0.64, 0.74, 0.82), W, 255)]),
    "WRocketLauncher": ((64, 64), [(rect(0.06, 0.3, 0.94, 0.48), W, 255), (rect(0.06, 0.28, 0.14, 0.5), 200, 255),
                                   (rect(0.46, 0.48, 0.56, 0.72), W, 255), (rect(0.62, 0.48, 0.7, 0.64), W, 255)]),
    "WGrenadeLauncher": ((64, 64), [(rect(0.08, 0.3, 0.5, 0.46), W, 255), (circle(0.56, 0.48, 0.16), W, 255), (circle(0.56, 0.48, 0.06), 0, 0),
                                    (rect(0.6, 0.34, 0.88, 0.46), W, 255), (poly((0.7, 0.46), (0.8, 0.46), (0.84, 0.72), (0.74, 0.72)), W, 255)]),
    "WLaser": ((64, 64), [(rect(0.3, 0.34, 0.82, 0.52), W, 255), (rect(0.22, 0.38, 0.3, 0.48), W, 255), (poly((0.62, 0.52), (0.74, 0.52), (0.78, 0.78), (0.66, 0.78)), W, 255),
                          (bar(0.04, 0.43, 0.18, 0.43, 0.04), W, 255), (bar(0.06, 0.3, 0.18, 0.38, 0.03), 200, 255), (bar(0.06, 0.56, 0.18, 0.48, 0.03), 200, 255)]),
    "WCannon": ((64, 64), [(poly((0.06, 0.32), (0.62, 0.4), (0.62, 0.6), (0.06, 0.5)), W, 255), (circle(0.68, 0.5, 0.12), W, 255),
                           (ring(0.6, 0.7, 0.12, 0.18), W, 255), (bar(0.6, 0.52, 0.6, 0.88, 0.04), W, 255), (bar(0.42, 0.7, 0.78, 0.7, 0.04), W, 255)]),
    "WChainsaw": ((64, 64), [(rect(0.06, 0.38, 0.6, 0.54), W, 255), (circle(0.06, 0.46, 0.08), W, 255),
                             *[(poly((0.1 + 0.08 * k, 0.38), (0.14 + 0.08 * k, 0.32), (0.18 + 0.08 * k, 0.38)), W, 255) for k in range(6)],
                             (rect(0.56, 0.28, 0.9, 0.66), W, 255), (ring(0.74, 0.24, 0.06, 0.1), W, 255), (circle(0.72, 0.48, 0.08), 0, 0)]),
    "WSniper": ((64, 64), [*gun(1, 0.85, True, 0.48), (rect(0.36, 0.3, 0.62, 0.38), W, 255), (rect(0.34, 0.28, 0.38, 0.4), W, 255),
                           (rect(0.6, 0.28, 0.64, 0.4), W, 255)]),
    "WFlamer": ((64, 64), [(rect(0.3, 0.36, 0.78, 0.5), W, 255), (circle(0.62, 0.62, 0.12), W, 255), (rect(0.72, 0.5, 0.8, 0.74), W, 255),
                           (poly((0.28, 0.43), (0.2, 0.28), (0.14, 0.36), (0.02, 0.3), (0.08, 0.43), (0.02, 0.56), (0.14, 0.5), (0.2, 0.58)), 200, 255)]),
    # power-ups
    "PInvisibility": ((64, 64), [(ring(0.5, 0.5, 0.32, 0.42), W, 255), *[(rect(0.0, 0.47, 1.0, 0.53), 0, 0)], *[(rect(0.47, 0.0, 0.53, 1.0), 0, 0)],
                                 (circle(0.5, 0.5, 0.12), W, 150)]),
    "PInvulnerability": ((64, 64), [(shield(), W, 255), (star(0.5, 0.46, 0.08, 0.2, 5), 0, 0)]),
    "PValkorDamage": ((64, 64), [(star(0.5, 0.5, 0.2, 0.46, 8, -math.pi / 8), W, 255), (circle(0.5, 0.5, 0.12), 0, 0)]),
    "PValkorSpeed": ((64, 64), [(poly((0.1, 0.2), (0.34, 0.2), (0.6, 0.5), (0.34, 0.8), (0.1, 0.8), (0.36, 0.5)), W, 255),
                                (poly((0.44, 0.2), (0.68, 0.2), (0.94, 0.5), (0.68, 0.8), (0.44, 0.8), (0.7, 0.5)), W, 255)]),
    # the sniper scope: the mask is one quarter, its corner (u 0, v 1) at the screen's centre; the scope
    # drawn on a 4:3 square stretches it, so the clear part is an ellipse in the picture and a circle on
    # the screen
    "SniperMask": ((512, 512), [(outside(ellipse(0.0, 1.0, 0.70, 0.93)), 0, 255)]),
    "SniperWheel": ((256, 256), [(ring(0.5, 0.5, 0.4, 0.46), W, 255),
                                 *[(bar(0.5 + 0.4 * math.cos(a), 0.5 + 0.4 * math.sin(a), 0.5 + 0.32 * math.cos(a), 0.5 + 0.32 * math.sin(a), 0.015), W, 255)
                                   for a in [k * math.pi / 12 for k in range(24)]],
                                 (poly((0.5, 0.16), (0.46, 0.06), (0.54, 0.06)), W, 255)]),
    "SniperArrow": ((64, 64), [(poly((0.16, 0.22), (0.84, 0.22), (0.5, 0.82)), W, 255)]),
    "SniperEye": ((128, 128), [(poly(*[(0.5 + 0.44 * math.cos(a), 0.5 + 0.26 * math.sin(a) * abs(math.sin(a)) ** 0.2)
                                       for a in [k * math.pi / 32 for k in range(64)]]), W, 255),
                               (circle(0.5, 0.5, 0.17), 0, 0), (circle(0.5, 0.5, 0.1), W, 255)]),
    "SniperLed": ((32, 32), [(circle(0.5, 0.5, 0.42), 200, 255), (circle(0.5, 0.5, 0.3), W, 255)]),
    # the HUD's frame: a bright rim, a faint inside; its corners are the outer 0.4 of each side
    "Tile": ((32, 32), [(rect(0.0, 0.0, 1.0, 1.0), W, 60), (outside(rect(0.1, 0.1, 0.9, 0.9)), W, 255)]),
}


# The crosshairs the player's settings choose (1 to 7): thin white marks around a clear centre, each its
# own shape so that a change of setting shows.
def crosshair(kind):
    arms = [bar(0.5, 0.1, 0.5, 0.38, 0.04), bar(0.5, 0.62, 0.5, 0.9, 0.04), bar(0.1, 0.5, 0.38, 0.5, 0.04),
            bar(0.62, 0.5, 0.9, 0.5, 0.04)]
    layers = {
        1: arms,
        2: arms + [circle(0.5, 0.5, 0.04)],
        3: [ring(0.5, 0.5, 0.3, 0.35), circle(0.5, 0.5, 0.04)],
        4: [ring(0.5, 0.5, 0.3, 0.35)] + arms,
        5: [bar(0.5, 0.1, 0.5, 0.38, 0.04), bar(0.1, 0.5, 0.38, 0.5, 0.04), bar(0.62, 0.5, 0.9, 0.5, 0.04)],
        6: [bar(0.2, 0.2, 0.4, 0.4, 0.04), bar(0.8, 0.2, 0.6, 0.4, 0.04), bar(0.2, 0.8, 0.4, 0.6, 0.04),
            bar(0.8, 0.8, 0.6, 0.6, 0.04)],
        7: [circle(0.5, 0.5, 0.06)],
    }[kind]
    return ((64, 64), [(shape, W, 230) for shape in layers])


for _kind in range(1, 8):
    PICTURES["Crosshair%d" % _kind] = crosshair(_kind)


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Data", "Textures", "Hud")
    os.makedirs(outdir, exist_ok=True)
    for name, (size, layers) in PICTURES.items():
        with open(os.path.join(outdir, name + ".png"), "wb") as f:
            f.write(png(size, render(size, layers)))


if __name__ == "__main__":
    main()
