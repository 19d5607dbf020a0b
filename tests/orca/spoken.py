#!/usr/bin/env python3
"""Prints what Orca has spoken, one utterance a line, from its debug log; with --braille,
the lines it showed on the braille display instead (it logs them whether or not a display
is there).

Usage: spoken.py [--braille] orca.log [cache]. An utterance that runs over several lines
of the log is joined with blanks; the voice Orca names after it is left off. With a cache
(a path to keep two files at), the log is read on from where the last call left it: Orca's
debug log grows by megabytes in a game, and a test asks for what was said many times a
second.
"""
import os
import re
import sys

stamp = re.compile(rb"^\d\d:\d\d:\d\d\.\d+ - ")
args = sys.argv[1:]
braille = args[:1] == ["--braille"]
if braille:
    args = args[1:]
mark = "BRAILLE LINE:" if braille else "SPEECH OUTPUT:"
# The words in quotes, then, after speech, the voice.
said = re.compile(re.escape(mark) + r"\s*'(.*)'(?:\s*\[?\{.*\}\]?)?\s*$", re.S)


def utterance(record):
    head, sep, rest = record.partition(" - " + mark)
    if not sep:
        return None
    m = said.match(mark + rest.rstrip("\n"))
    text = m.group(1) if m else rest.strip()
    return " ".join(text.split())


log_path = args[0]
cache = args[1] if len(args) > 1 else None
offset = 0
done = []
if cache and os.path.exists(cache + ".offset"):
    with open(cache + ".offset") as f:
        offset = int(f.read() or 0)
    with open(cache + ".txt", encoding="utf-8") as f:
        done = f.read().splitlines()

with open(log_path, "rb") as log:
    log.seek(offset)
    data = log.read()

# Records start at a time stamp; the lines without one belong to the record before.
records = []  # (offset of the record in the log, its bytes)
pos = offset
for line in data.splitlines(keepends=True):
    if stamp.match(line) or not records:
        records.append([pos, line])
    else:
        records[-1][1] += line
    pos += len(line)

# The last record may still be being written: it is said now, but read again next time.
new = []
for start, raw in records[:-1]:
    text = utterance(raw.decode("utf-8", errors="replace"))
    if text is not None:
        new.append(text)
tail = []
if records:
    text = utterance(records[-1][1].decode("utf-8", errors="replace"))
    if text is not None:
        tail.append(text)

if cache and records:
    with open(cache + ".txt", "a", encoding="utf-8") as f:
        f.writelines(t + "\n" for t in new)
    with open(cache + ".offset", "w") as f:
        f.write(str(records[-1][0]))

for text in done + new + tail:
    print(text)
