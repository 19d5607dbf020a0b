#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// best.pib: five lines of name, comma and time, best time first, in code page 1251 with
// CR LF line ends. Nothing here shows a window or touches the shared variables.
namespace Records {

inline constexpr char fileNameText[] = "best.pib";
inline const QString fileName = QString::fromLatin1(fileNameText);
// Where a table that could not be read is kept before the default one takes its place:
// the newest copy in best.pib.bak, older ones in best.pib.bak.1 and best.pib.bak.2.
inline const QString backupName = QStringLiteral("best.pib.bak");
inline constexpr int backupGenerations = 3;
QString backupGeneration(int age); // 0 is backupName

struct Record
{
    QString name;
    std::int16_t time = 0;
    bool operator==(const Record &) const = default;
};

using Table = std::array<Record, 5>;

// The five lines of a freshly made file, CR LF after each: 61 bytes.
QByteArray defaultBytes();
// The default table as a reading of those lines gives it back.
Table defaultTable();

// The reading rules, on the bytes of a file: blanks (byte 32; a tab is none) before a
// field and after the time are skipped, the name
// runs to the first comma, the time to the end of the line. Nothing when a line has no
// comma, its time is not a whole number that fits 16 bits, or the bytes end before the
// fifth time. Lines after the fifth are not looked at.
std::optional<Table> parseRecords(const QByteArray &bytes);
// best.pib read by those rules; nothing when it cannot be opened or read.
std::optional<Table> ReadRecordsFile();

// One line as the game writes it: the name, a comma, the time with a blank in front of
// it (a minus sign in that place when it is negative), CR LF.
QByteArray recordLine(const Record &record);
QByteArray recordLines(const Table &table);

// Both replace best.pib in one step, so a failed write leaves the old file whole; on
// failure they give the reason, in words.
std::optional<QString> WriteRecords(const Table &table);
std::optional<QString> WriteDefaultRecords();

// What a typed name may hold: a comma would split the line, a control character would
// break it, and a character without a byte in code page 1251 could not be stored.
bool nameAccepts(QChar c);
// What of a text a name can hold: the characters nameAccepts refuses are left out.
QString nameCharacters(const QString &text);

// The line (1 to 5) a new time goes on: after every strictly better time, before every
// equal or worse one. 6 when it is worse than all five.
int insertionPos(const Table &table, std::int16_t time);
// The table with the new record on its line and the rest moved down; the old fifth is
// dropped.
Table insertRecord(const Table &table, const Record &newRecord);

}
