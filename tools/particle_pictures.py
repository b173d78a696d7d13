#!/usr/bin/env python3
"""Draws stand-in pictures of particle textures as PNG files: soft round puffs of our own, so that a
frame shows a trail's or a flame's particles one by one instead of as flat squares. Each picture has the size its
renderers address it by (their texture part), and falls off to black and clear at its edge, as the
additive blends ignore alpha.

    tools/particle_pictures.py [OUTDIR]     (default: Data/Textures/Effects/Particles beside this folder)

Only the standard library: PNGs written with zlib and struct.
"""
import os
import struct
import sys
import zlib


def puff(size):
    """A round puff: full in the middle, fading smoothly to nothing at the edge of the picture."""
    rows = []
    half = size / 2.0
    for y in range(size):
        row = bytearray([0])  # filter type none
        for x in range(size):
            d = (((x + 0.5 - half) ** 2 + (y + 0.5 - half) ** 2) ** 0.5) / half
            k = max(0.0, 1.0 - d)
            v = int(round(255 * k * k * (3 - 2 * k)))
            row += bytes((v, v, v, v))
        rows.append(bytes(row))
    return b"".join(rows)


def flame_atlas(size):
    """The flamethrower's 4 x 4 frames, youngest first: a tight bright puff that loosens and widens as the
    flame ages, each in its own cell (the renderers address a cell as a 256 x 256 part)."""
    cell = size // 4
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            frame = (y // cell) * 4 + x // cell
            reach = 0.55 + 0.45 * frame / 15.0  # of the half cell
            half = cell / 2.0
            d = (((x % cell + 0.5 - half) ** 2 + (y % cell + 0.5 - half) ** 2) ** 0.5) / (half * reach)
            k = max(0.0, 1.0 - d)
            v = int(round(255 * k * k * (3 - 2 * k)))
            row += bytes((v, v, v, v))
        rows.append(bytes(row))
    return b"".join(rows)


def fire(size):
    """A burning body's flame: a yellow core fading through orange to nothing, so that flames read as fire."""
    rows = []
    half = size / 2.0
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            d = (((x + 0.5 - half) ** 2 + (y + 0.5 - half) ** 2) ** 0.5) / half
            k = max(0.0, 1.0 - d)
            k = k * k * (3 - 2 * k)
            row += bytes((int(round(255 * k)), int(round(200 * k ** 1.6)), int(round(60 * k ** 3)), int(round(255 * k))))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# The pictures and their sizes: the rocket's smoke and the flamethrower's nozzle flame are addressed as
# one 512 x 512 part, the flame stream's frames as 256 x 256 parts of a 1024 x 1024 atlas, a burning body's
# flames as a whole 256 x 256 picture, the emitters' star (fireworks, the summoner's staff) as a 512 x 512 part.
PICTURES = {"Smoke06.png": (512, puff), "LavaTrailSmoke.png": (512, puff), "FlameThrower02.png": (1024, flame_atlas),
            "Fire.png": (256, fire), "ItemStar01.png": (512, puff)}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "Data", "Textures", "Effects", "Particles")
    os.makedirs(out, exist_ok=True)
    for name, (size, draw) in PICTURES.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(png(size, draw(size)))


if __name__ == "__main__":
    main()
