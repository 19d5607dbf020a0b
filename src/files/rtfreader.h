#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The rules are kept as an RTF document. Qt shows rich text but cannot read RTF, so this
// reads the little of it the rules use: groups, the font table, \par paragraphs, the
// font and size of the text, and \'hh bytes of code page 1251. Formatting beyond that is
// passed over, and every group that holds no text of the document is skipped.
struct RtfDocument
{
    // One entry per paragraph, in order; an empty line is an empty entry. The text after
    // the last \par is the last paragraph, so it is there even when it is empty.
    QStringList paragraphs;
    // The font the text starts in: its name in the font table and its size in half points.
    QString fontName;
    int halfPoints = 24;
};

// Nothing when the bytes are not one whole RTF group: not starting with {\rtf1, cut off
// before the group closes, a broken escape, or more than blank space after the end. Any
// bytes at all may be given; the reading is one pass over them.
std::optional<RtfDocument> readRtf(const QByteArray &bytes);
