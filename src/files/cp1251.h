#pragma once

#include <QByteArray>
#include <QString>

// The game's data files are single-byte Cyrillic text (code page 1251) with CR LF line
// ends. This is the one place that knows the bytes of that text.
namespace TextFile {

// True when code page 1251 has a byte for the character. The one byte the code page
// leaves undefined, 0x98, is carried as the control character U+0098, so that a name
// read from a file is written back byte for byte.
bool fitsCp1251(QChar c);
// Characters outside code page 1251 become '?'; callers that must not lose a character
// check fitsCp1251 first.
QByteArray toCp1251(const QString &text);
QString fromCp1251(const QByteArray &bytes);

// A number as the game writes it into its files: a blank where a minus sign would stand,
// then the digits.
QByteArray numberText(int value);

inline constexpr char lineEnd[] = "\r\n";

}
