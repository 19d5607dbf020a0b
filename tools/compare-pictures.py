#!/usr/bin/env python3
"""Compares the pictures of the game's windows taken on two systems (X window dumps, as
check-installed.sh leaves them) and tells, for every place where they differ, whether the
same thing stands there shifted (a text or a line one system draws higher, lower or aside)
or only drawn otherwise (the shapes of another release of a font, another toolkit's scroll
bar), which is allowed. Fails when a window has another size or anything stands shifted.

Every place is a group of differing pixels, each within three pixels of another, with four
pixels round it; the shift found is the one, up to four pixels either way down and two
across, after which the fewest of its pixels differ, and it counts where it leaves at most
a quarter as many as stood there unshifted (what is only drawn otherwise, or another text
such as another number of seconds, leaves more).

Usage: compare-pictures.py first-folder second-folder name...
  (first-folder/name.xwd against second-folder/name.xwd; the second is reported on)
"""
import struct
import sys

REACH = 3
MARGIN = 4
DOWN = 4
ACROSS = 2


def load_xwd(path):
    with open(path, 'rb') as f:
        data = f.read()
    fields = struct.unpack('>25I', data[:100])
    header_size, _version, pixmap_format, _depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    ncolors = fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise ValueError(f'{path}: not a true-colour picture of 24 or 32 bits')
    start = header_size + 12 * ncolors
    step = bits_per_pixel // 8
    order = 'little' if byte_order == 0 else 'big'
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + (y + 1) * bytes_per_line]
        row = []
        for x in range(width):
            v = int.from_bytes(line[x * step:(x + 1) * step], order)
            row.append(tuple((v & m) >> s for m, s in zip(masks, shifts)))
        rows.append(row)
    return width, height, rows


def places(a, b, width, height):
    """Groups of differing pixels, as bounding boxes (left, top, right, bottom), inclusive."""
    differ = {(x, y) for y in range(height) for x in range(width) if a[y][x] != b[y][x]}
    seen = set()
    boxes = []
    for start in sorted(differ, key=lambda p: (p[1], p[0])):
        if start in seen:
            continue
        seen.add(start)
        todo = [start]
        left, top, right, bottom = start[0], start[1], start[0], start[1]
        while todo:
            x, y = todo.pop()
            left, top, right, bottom = min(left, x), min(top, y), max(right, x), max(bottom, y)
            for ny in range(y - REACH, y + REACH + 1):
                for nx in range(x - REACH, x + REACH + 1):
                    p = (nx, ny)
                    if p in differ and p not in seen:
                        seen.add(p)
                        todo.append(p)
        boxes.append((left, top, right, bottom))
    return boxes


def differing(a, b, box, width, height, dx, dy):
    """Pixels of the box in the first picture unlike the second's moved by dx, dy (the
    second's picture drawn dy pixels higher and dx pixels left of the first's)."""
    left, top, right, bottom = box
    count = 0
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            sx, sy = x - dx, y - dy
            if not (0 <= sx < width and 0 <= sy < height) or a[y][x] != b[sy][sx]:
                count += 1
    return count


def compare(first, second, name):
    try:
        wa, ha, a = load_xwd(f'{first}/{name}.xwd')
        wb, hb, b = load_xwd(f'{second}/{name}.xwd')
    except (OSError, ValueError) as e:
        print(f'{name}: FAIL: {e}')
        return False
    if (wa, ha) != (wb, hb):
        print(f'{name}: FAIL: the window is {wb}x{hb}, not {wa}x{ha}')
        return False
    boxes = places(a, b, wa, ha)
    if not boxes:
        print(f'{name}: {wa}x{ha}, the same pixels')
        return True
    print(f'{name}: {wa}x{ha}, {len(boxes)} places differ')
    good = True
    for box in boxes:
        left, top, right, bottom = box
        grown = (max(0, left - MARGIN), max(0, top - MARGIN), min(wa - 1, right + MARGIN), min(ha - 1, bottom + MARGIN))
        unshifted = differing(a, b, grown, wa, ha, 0, 0)
        best = (unshifted, 0, 0)
        for dy in range(-DOWN, DOWN + 1):
            for dx in range(-ACROSS, ACROSS + 1):
                if dx or dy:
                    n = differing(a, b, grown, wa, ha, dx, dy)
                    if n < best[0] or (n == best[0] and abs(dx) + abs(dy) < abs(best[1]) + abs(best[2])):
                        best = (n, dx, dy)
        n, dx, dy = best
        where = f'  at {left},{top} ({right - left + 1}x{bottom - top + 1})'
        if (dx or dy) and 4 * n <= unshifted:
            words = []
            if dy:
                words.append(f'{abs(dy)} px {"higher" if dy > 0 else "lower"}')
            if dx:
                words.append(f'{abs(dx)} px {"left" if dx > 0 else "right"}')
            print(f'{where}: FAIL: stands {" and ".join(words)}; once moved back {n} pixels differ, '
                  f'{unshifted} unmoved')
            good = False
        else:
            print(f'{where}: in place, {unshifted} pixels drawn otherwise')
    return good


def main():
    if len(sys.argv) < 4:
        print(__doc__.strip().splitlines()[-2].strip())
        return 2
    first, second, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    results = [compare(first, second, name) for name in names]
    return 0 if all(results) else 1


if __name__ == '__main__':
    sys.exit(main())
