#!/usr/bin/env python3
"""Prints what Orca has spoken, one utterance a line, from its debug log.

Usage: spoken.py orca.log. An utterance that runs over several lines of the log is
joined with blanks; the voice Orca names after it is left off.
"""
import re
import sys

stamp = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")
said = re.compile(r"SPEECH OUTPUT: '(.*)'(?:\s*\[?\{.*\}\]?)?\s*$", re.S)

with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
    records = []
    for line in log:
        if stamp.match(line) or not records:
            records.append(line)
        else:
            records[-1] += line

for record in records:
    head, sep, rest = record.partition(" - SPEECH OUTPUT: ")
    if not sep:
        continue
    m = said.match("SPEECH OUTPUT: " + rest.rstrip("\n"))
    text = m.group(1) if m else rest.strip()
    print(" ".join(text.split()))
