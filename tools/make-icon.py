#!/usr/bin/env python3
"""Draws the game's icon, a small board of bevelled green tiles with the last cell blank,
at every size a desktop asks for: resources/icons/sdvigayka-N.png (the window icon) and
packaging/icons/hicolor/NxN/apps/sdvigayka.png."""
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BLACK, FACE = (0, 0, 0, 255), (212, 208, 200, 255)
LIGHT, MID, DARK = (0, 255, 0, 255), (0, 162, 0, 255), (0, 70, 0, 255)


def icon(size):
    u = size / 64.0
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(max(0, round(y0)), min(size, round(y1))):
            for x in range(max(0, round(x0)), min(size, round(x1))):
                px[y][x] = colour

    rect(0, 0, size, size, BLACK)
    rect(3 * u, 3 * u, size - 3 * u, size - 3 * u, FACE)
    bevel = max(1, round(2 * u))
    for r in range(4):
        for c in range(4):
            if r == 3 and c == 3:
                continue
            x, y, w = 5 * u + c * 14 * u, 5 * u + r * 14 * u, 12 * u
            rect(x, y, x + w, y + w, LIGHT)
            rect(x + bevel, y + bevel, x + w, y + w, DARK)
            rect(x + bevel, y + bevel, x + w - bevel, y + w - bevel, MID)
    return px


def png(pixels):
    h, w = len(pixels), len(pixels[0])
    raw = b''.join(b'\0' + b''.join(bytes(p) for p in row) for row in pixels)
    chunk = lambda kind, data: struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


for s in (32, 64, 128):
    out = ROOT / 'resources/icons' / f'sdvigayka-{s}.png'
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(png(icon(s)))
for s in (16, 24, 32, 48, 64, 128, 256):
    out = ROOT / f'packaging/icons/hicolor/{s}x{s}/apps/sdvigayka.png'
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(png(icon(s)))
