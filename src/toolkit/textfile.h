#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The game's data files are single-byte Cyrillic text (code page 1251) with CR LF line
// ends. This is the one place that knows how such a file is read and written.
namespace TextFile {

// True when code page 1251 has a byte for the character.
bool fitsCp1251(QChar c);
// Characters outside code page 1251 become '?'; callers that must not lose a character
// check fitsCp1251 first.
QByteArray toCp1251(const QString &text);
QString fromCp1251(const QByteArray &bytes);

// The whole file, or nothing when it cannot be opened or read.
std::optional<QByteArray> read(const QString &path);

// Writes the bytes beside the file and puts them in its place in one step, so the old
// file stays whole when anything fails. On failure returns the reason, in words.
std::optional<QString> replace(const QString &path, const QByteArray &bytes);

inline constexpr char lineEnd[] = "\r\n";

// A number as the game writes it into its files: a blank where a minus sign would stand,
// then the digits.
QByteArray numberText(int value);

}
