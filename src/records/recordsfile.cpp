#include "records/recordsfile.h"

#include "files/cp1251.h"
#include "files/textfile.h"

#include <limits>

namespace Records {

namespace {

// The table every new best.pib starts with. The blanks before the comma in lines 2 to 4
// have always been there; they are written and read back as they stand.
constexpr const char *defaultLines[] = {
    "Zubrik, 73",
    "Doom , 107",
    "Killer , 146",
    "Comet , 210",
    "Owl, 251",
};

// A blank is byte 32 and nothing else: the file's own word for the one character every
// line has between its comma and its time. A tab is no blank; before a time it makes the
// line no record line, and before a name it is part of the name.
bool isBlank(char c)
{
    return c == ' ';
}

qsizetype skipBlanks(const QByteArray &line, qsizetype from)
{
    while (from < line.size() && isBlank(line.at(from)))
        ++from;
    return from;
}

// An optional minus sign and at least one digit, blanks allowed after them; the value
// must fit a signed 16-bit number.
std::optional<std::int16_t> parseTime(const QByteArray &field)
{
    qsizetype end = field.size();
    while (end > 0 && isBlank(field.at(end - 1)))
        --end;
    qsizetype i = 0;
    const bool negative = i < end && field.at(i) == '-';
    if (negative)
        ++i;
    if (i == end)
        return std::nullopt;
    long value = 0;
    for (; i < end; ++i) {
        const char c = field.at(i);
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 32768)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return std::int16_t(value);
}

}

QByteArray defaultBytes()
{
    QByteArray bytes;
    for (const char *line : defaultLines)
        bytes.append(line).append(TextFile::lineEnd);
    return bytes;
}

Table defaultTable()
{
    return *parseRecords(defaultBytes());
}

std::optional<Table> parseRecords(const QByteArray &bytes)
{
    Table table;
    qsizetype pos = 0;
    for (Record &record : table) {
        if (pos >= bytes.size())
            return std::nullopt;
        qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(pos, end - pos);
        pos = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);

        const qsizetype nameStart = skipBlanks(line, 0);
        const qsizetype comma = line.indexOf(',', nameStart);
        if (comma < 0)
            return std::nullopt;
        const std::optional<std::int16_t> time = parseTime(line.mid(skipBlanks(line, comma + 1)));
        if (!time)
            return std::nullopt;
        record = {TextFile::fromCp1251(line.mid(nameStart, comma - nameStart)), *time};
    }
    return table;
}

std::optional<Table> ReadRecordsFile()
{
    const std::optional<QByteArray> bytes = TextFile::read(fileName);
    if (!bytes)
        return std::nullopt;
    return parseRecords(*bytes);
}

QByteArray recordLine(const Record &record)
{
    QByteArray line = TextFile::toCp1251(record.name);
    line.append(',').append(TextFile::numberText(record.time)).append(TextFile::lineEnd);
    return line;
}

QByteArray recordLines(const Table &table)
{
    QByteArray bytes;
    for (const Record &record : table)
        bytes.append(recordLine(record));
    return bytes;
}

std::optional<QString> WriteRecords(const Table &table)
{
    return TextFile::replace(fileName, recordLines(table));
}

std::optional<QString> WriteDefaultRecords()
{
    return TextFile::replace(fileName, defaultBytes());
}

bool nameAccepts(QChar c)
{
    // Control characters (a pasted line break or tab among them) would break the line or
    // the field; U+0098 only ever comes from a file, for the byte the code page leaves
    // undefined.
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F || u == 0x98)
        return false;
    return c != u',' && TextFile::fitsCp1251(c);
}

QString nameCharacters(const QString &text)
{
    QString kept;
    for (QChar c : text) {
        if (nameAccepts(c))
            kept += c;
    }
    return kept;
}

int insertionPos(const Table &table, std::int16_t time)
{
    int pos = 1;
    for (int v = 1; v <= 5; ++v) {
        if (time > table[v - 1].time)
            pos = v + 1;
    }
    return pos;
}

Table insertRecord(const Table &table, const Record &newRecord)
{
    const int pos = insertionPos(table, newRecord.time);
    if (pos > 5)
        return table;
    Table result;
    for (int line = 1; line <= 5; ++line) {
        if (line < pos)
            result[line - 1] = table[line - 1];
        else if (line == pos)
            result[line - 1] = newRecord;
        else
            result[line - 1] = table[line - 2];
    }
    return result;
}

}

namespace Records {

QString backupGeneration(int age)
{
    return age == 0 ? backupName : backupName + u'.' + QString::number(age);
}

}
