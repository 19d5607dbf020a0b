#!/usr/bin/env python3
"""Writes resources/cursors/eyedropper.xpm, the pointer over the palette's colour strip:
32 x 32, black and white, an eyedropper lying at 45 degrees with its rubber bulb up to
the right and its glass tip down to the left at pixel (1, 16), the hot spot."""
import math
import sys
from pathlib import Path

SIZE = 32
TIP = (1, 16)


def along(x, y):
    """Distance from the tip along the dropper, and across it."""
    dx, dy = x - TIP[0], y - TIP[1]
    return (dx - dy) / math.sqrt(2), (dx + dy) / math.sqrt(2)


def part(x, y):
    u, v = along(x, y)
    a = abs(v)
    if 12.0 <= u <= 13.6 and a <= 3.0:
        return 'collar'
    if 13.6 < u <= 14.8 and a <= 1.3:
        return 'glass'  # the neck between the collar and the bulb
    if 14.8 < u <= 17.5 and a <= 2.3 or math.hypot(u - 17.5, v) <= 2.3:
        return 'bulb'
    if 2.0 <= u < 12.0 and a <= min(1.3, 0.2 + 0.4 * (u - 2.0)):
        return 'glass'
    return None


grid = [[' '] * SIZE for _ in range(SIZE)]
for y in range(SIZE):
    for x in range(SIZE):
        p = part(x, y)
        if p in ('collar', 'bulb'):
            grid[y][x] = '.'
        elif p == 'glass':
            grid[y][x] = 'X'
# The glass gets a black rim, so the pointer shows on light swatches and dark ones.
for y in range(SIZE):
    for x in range(SIZE):
        if grid[y][x] != ' ' or part(x, y) is not None:
            continue
        near = [grid[y + dy][x + dx] for dx in (-1, 0, 1) for dy in (-1, 0, 1)
                if 0 <= x + dx < SIZE and 0 <= y + dy < SIZE]
        if 'X' in near:
            grid[y][x] = '.'
grid[TIP[1]][TIP[0]] = '.'
assert grid[TIP[1]][TIP[0]] == '.'

lines = ['/* XPM */', 'static const char *const eyedropper[] = {',
         '/* columns rows colours chars-per-pixel */', f'"{SIZE} {SIZE} 3 1 {TIP[0]} {TIP[1]}",',
         '"  c None",', '". c #000000",', '"X c #FFFFFF",', '/* pixels */']
lines += [f'"{"".join(row)}",' for row in grid]
lines[-1] = lines[-1].rstrip(',')
lines.append('};')

out = Path(sys.argv[1] if len(sys.argv) > 1 else
           Path(__file__).resolve().parent.parent / 'resources/cursors/eyedropper.xpm')
out.write_text('\n'.join(lines) + '\n')
