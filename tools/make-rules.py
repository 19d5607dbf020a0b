#!/usr/bin/env python3
"""Writes resources/rules.rtf, the rules shown in the rules window: one plain paragraph
style in font 3 at 8.5 points, the Cyrillic letters as \\'hh escapes of code page 1251,
CR LF line ends. The paragraphs are those of resources/rules.txt, one a line, which the
test of the rules reads too."""
import sys
from pathlib import Path

TEXT = Path(__file__).resolve().parent.parent / "resources/rules.txt"
# One paragraph a line, in UTF-8; an empty line is an empty paragraph.
PARAGRAPHS = TEXT.read_text(encoding="utf-8").split("\n")
assert PARAGRAPHS.pop() == "", "rules.txt ends with a line end"

HEADER = (
    r"{\rtf1\ansi\ansicpg1251\deff0\deftab720"
    r"{\fonttbl{\f0\fnil MS Sans Serif;}{\f1\froman\fcharset2 Symbol;}"
    r"{\f2\fswiss\fcharset204{\*\falt MS Sans Serif}MS Shell Dlg;}"
    r"{\f3\fswiss\fcharset204{\*\falt MS Sans Serif}MS Shell Dlg;}}" "\r\n"
    r"{\colortbl\red0\green0\blue0;}" "\r\n"
    r"\deflang1049\pard\plain\f3\fs17 "
)

WIDTH = 78  # a line break in RTF text is not text, so long paragraphs are folded


def escape(text):
    """The paragraph as RTF tokens: ASCII as it stands, everything else as \\'hh."""
    tokens = []
    for byte in text.encode("cp1251"):
        if byte >= 0x80:
            tokens.append("\\'%02x" % byte)
        elif chr(byte) in "\\{}":
            tokens.append("\\" + chr(byte))
        else:
            tokens.append(chr(byte))
    return tokens


def fold(tokens, column):
    """Breaks the line before an escape once it is long; never inside a token."""
    out = []
    for token in tokens:
        if token.startswith("\\") and column + len(token) > WIDTH:
            out.append("\r\n")
            column = 0
        out.append(token)
        column += len(token)
    return "".join(out)


body = []
column = len(HEADER.rsplit("\n", 1)[-1])
for n, paragraph in enumerate(PARAGRAPHS):
    if n:
        body.append("\r\n\\par ")
        column = len("\\par ")
    body.append(fold(escape(paragraph), column))
document = HEADER + "".join(body) + "}"

out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "resources/rules.rtf")
out.write_bytes(document.encode("ascii"))
