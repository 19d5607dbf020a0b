#!/usr/bin/env python3
"""Seconds from each key Orca took to the first thing it said after it, from Orca's
debug log: one line per key, "key seconds utterance".

Usage: key_to_speech.py orca.log [key...]. With keys, only those keys count.
"""
import re
import sys

stamp = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - ")
key = re.compile(r"vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: '([^']*)'")
said = re.compile(r" - SPEECH OUTPUT: '(.*)'")

wanted = set(sys.argv[2:])
last_time = None
pending = None
with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
    for line in log:
        m = stamp.match(line)
        if m:
            last_time = int(m.group(1)) * 3600 + int(m.group(2)) * 60 + float(m.group(3))
            if pending and pending[1] is None:
                pending[1] = last_time
        k = key.search(line)
        if k and (not wanted or k.group(1) in wanted):
            pending = [k.group(1), None]
            continue
        s = said.search(line)
        if s and pending and pending[1] is not None:
            print(f"{pending[0]} {last_time - pending[1]:.3f} {s.group(1)}")
            pending = None
