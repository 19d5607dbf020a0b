#include "palette/settings.h"

#include "files/cp1251.h"
#include "files/textfile.h"

#include <array>
#include <cstdint>
#include <limits>

namespace Palette {

namespace {

bool endsField(char c)
{
    return c == ' ' || c == ',' || c == '\r' || c == '\n';
}

std::optional<int> component(QByteArrayView field)
{
    if (field.isEmpty())
        return std::nullopt;
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int16_t>::max())
            return std::nullopt;
    }
    return value;
}

// Each number of the line has a blank after it too.
QByteArray field(int value)
{
    return TextFile::numberText(value) + ' ';
}

}

QString settingsPath()
{
    return QString::fromLatin1(settingsNameText);
}

std::optional<Rgb> parseSettings(const QByteArray &bytes)
{
    // Only whole numbers that fit the 16-bit components are taken. A minus sign, a
    // fraction or anything else in a field means the file was damaged by hand: no
    // colour has a negative component, so it is not guessed at.
    std::array<int, 3> read{};
    qsizetype pos = 0;
    const qsizetype size = bytes.size();
    for (int &value : read) {
        while (pos < size && (bytes[pos] == ' ' || bytes[pos] == '\r' || bytes[pos] == '\n'))
            ++pos;
        const qsizetype start = pos;
        while (pos < size && !endsField(bytes[pos]))
            ++pos;
        const std::optional<int> number = component(QByteArrayView(bytes).sliced(start, pos - start));
        if (!number)
            return std::nullopt;
        value = *number;
        // Blanks before a comma belong to the same separator: "1 , 2" is two fields.
        while (pos < size && bytes[pos] == ' ')
            ++pos;
        if (pos < size && bytes[pos] == ',')
            ++pos;
    }
    return Rgb{read[0], read[1], read[2]};
}

Rgb readSettings()
{
    const std::optional<QByteArray> bytes = TextFile::read(settingsPath());
    if (!bytes)
        return defaultColour;
    return parseSettings(*bytes).value_or(defaultColour);
}

QByteArray settingsLine(Rgb colour)
{
    return field(colour.r) + field(colour.g) + field(colour.b) + TextFile::lineEnd;
}

std::optional<QString> writeSettings(Rgb colour)
{
    return TextFile::replace(settingsPath(), settingsLine(colour));
}

}
