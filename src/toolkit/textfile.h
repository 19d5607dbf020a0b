#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The game's data files are single-byte Cyrillic text (code page 1251) with CR LF line
// ends. This is the one place that knows how such a file is read and written.
namespace TextFile {

// True when code page 1251 has a byte for the character. The one byte the code page
// leaves undefined, 0x98, is carried as the control character U+0098, so that a name
// read from a file is written back byte for byte.
bool fitsCp1251(QChar c);
// Characters outside code page 1251 become '?'; callers that must not lose a character
// check fitsCp1251 first.
QByteArray toCp1251(const QString &text);
QString fromCp1251(const QByteArray &bytes);

// The game's files are a few hundred bytes at most; nothing beyond this is read.
inline constexpr qsizetype readLimit = 4096;

// The file's bytes, or nothing when it cannot be opened or read or is not a regular
// file (a folder, a pipe, a device). Opening never waits. Of a file longer than
// readLimit only the whole lines within the first readLimit bytes are read, so a line
// cut at the limit is never mistaken for a shorter one; with no line end in them at
// all, it counts as unreadable.
std::optional<QByteArray> read(const QString &path);

// Writes the bytes beside the file and puts them in its place in one step, so the old
// file stays whole when anything fails. Follows a link to the file it names; writes
// nothing where the name stands for a folder, a pipe or a device. On failure returns
// the reason as a short Russian phrase for the player.
std::optional<QString> replace(const QString &path, const QByteArray &bytes);

// The reason for a failed system call in the same words, errno being its code; about
// the folder the file is in, or about the file itself, named as the player knows it.
QString failureText(int error, const QString &fileName, bool aboutFolder);

inline constexpr char lineEnd[] = "\r\n";

// A number as the game writes it into its files: a blank where a minus sign would stand,
// then the digits.
QByteArray numberText(int value);

}
