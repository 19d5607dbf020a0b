#!/usr/bin/env python3
"""Checks the icon a window hands the window manager against the game's icon files.

Usage: icon_matches.py PROPERTY-FILE PNG... where PROPERTY-FILE holds the window's
_NET_WM_ICON as xprop prints it with -f _NET_WM_ICON 32c '=$0+'. The property must hold
exactly the files' sizes, in their order; every opaque pixel must be the file's own and
every other pixel within what premultiplied alpha can change. Exits 0 when it does.
"""
import re
import struct
import sys
import zlib


def rgba_png(path):
    """The pixels of an 8-bit RGBA, non-interlaced PNG file, as (width, height, rows)."""
    data = open(path, "rb").read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                sys.exit("FAIL: %s is not 8-bit RGBA without interlace" % path)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows


numbers = [int(n) for n in re.findall(r"\d+", open(sys.argv[1]).read().split("=", 1)[1])]
pos = 0
for path in sys.argv[2:]:
    width, height, rows = rgba_png(path)
    if numbers[pos:pos + 2] != [width, height]:
        sys.exit("FAIL: the window's icon holds %r where %s is %dx%d" % (numbers[pos:pos + 2], path, width, height))
    pixels = numbers[pos + 2:pos + 2 + width * height]
    pos += 2 + width * height
    for y in range(height):
        for x in range(width):
            r, g, b, a = rows[y][4 * x:4 * x + 4]
            got = pixels[y * width + x]
            got = [(got >> 16) & 255, (got >> 8) & 255, got & 255, got >> 24]
            slack = 0 if a == 255 else (255 + a - 1) // a if a else 255
            if got[3] != a or any(abs(got[k] - (r, g, b)[k]) > slack for k in range(3)):
                sys.exit("FAIL: pixel %d,%d of %s is %r in the window's icon, %r in the file"
                         % (x, y, path, got, [r, g, b, a]))
if pos != len(numbers):
    sys.exit("FAIL: the window's icon holds %d numbers more than the files" % (len(numbers) - pos))
print("PASS: the window's icon is the game's, in all its sizes")
