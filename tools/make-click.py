#!/usr/bin/env python3
"""Writes resources/sounds/5.wav, the move click: a 212-byte RIFF WAVE image, 22050 Hz,
16-bit stereo, with a fact chunk and 39 sample frames of a short decaying tick."""
import math
import struct
import sys
from pathlib import Path

FRAMES = 39
RATE = 22050

samples = bytearray()
for n in range(FRAMES):
    # A 2.4 kHz burst that dies away within the 1.8 ms of the click.
    envelope = math.exp(-n / 7.0)
    value = int(round(14000 * envelope * math.sin(2 * math.pi * 2400 * n / RATE)))
    samples += struct.pack('<hh', value, value)

body = b'WAVE'
body += b'fmt ' + struct.pack('<IHHIIHH', 16, 1, 2, RATE, RATE * 4, 4, 16)
body += b'fact' + struct.pack('<II', 4, FRAMES)
body += b'data' + struct.pack('<I', len(samples)) + samples
image = b'RIFF' + struct.pack('<I', len(body)) + body
assert len(image) == 212, len(image)

out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / 'resources/sounds/5.wav')
out.write_bytes(image)
