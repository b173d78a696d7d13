#!/usr/bin/env python3
"""Draws stand-in pictures of particle textures as PNG files: soft round puffs of our own, so that a
frame shows a trail's particles one by one instead of as flat squares. Each picture has the size its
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


def png(size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# The pictures and their sizes: the rocket's smoke is addressed as one 512 x 512 part.
PICTURES = {"Smoke06.png": (512, puff)}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "Data", "Textures", "Effects", "Particles")
    os.makedirs(out, exist_ok=True)
    for name, (size, draw) in PICTURES.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(png(size, draw(size)))


if __name__ == "__main__":
    main()
