#!/usr/bin/env python3
# Counts the sounds of two players in one stereo recording (raw signed 16-bit
# little-endian samples, left and right in turn): the game's clicks, on both channels,
# counted on the left as countclicks counts them; and paplay's tones, on the right
# channel alone, counted where the left is quiet meanwhile. A tone that falls on a
# click is not counted. Prints the two counts.
# Usage: sides.py recording.raw rate
import array
import sys


def bursts(samples, floor, gap):
    """The runs of samples above the floor, runs less than gap apart counted as one."""
    runs = []
    start = last = None
    for i, s in enumerate(samples):
        if abs(s) >= floor:
            if start is None or i - last > gap:
                if start is not None:
                    runs.append((start, last))
                start = i
            last = i
    if start is not None:
        runs.append((start, last))
    return runs


data = array.array("h")
with open(sys.argv[1], "rb") as f:
    data.frombytes(f.read())
if sys.byteorder == "big":
    data.byteswap()
rate = int(sys.argv[2])
left, right = data[0::2], data[1::2]
clicks = bursts(left, 600, rate // 20)  # 50 ms of quiet part two clicks
near = rate // 200  # 5 ms
tones = [(b, e) for b, e in bursts(right, 600, rate // 1000)
         if not any(s - near <= e and b <= t + near for s, t in clicks)]
print(len(clicks), len(tones))
