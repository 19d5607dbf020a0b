// best.pib as anyone may have left it: the reader gives a table of five or nothing, and
// a table it gives is written back in a form it reads again to the same names and times.
// The same input also makes a table of names as the name box lets them through, which
// must read back as they were typed (less the blanks a field may begin with).
#include "records/recordsfile.h"

#include <cstdlib>

namespace {

void sameTable(const Records::Table &expected, const Records::Table &actual)
{
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (actual[i].name != expected[i].name || actual[i].time != expected[i].time)
            std::abort();
    }
}

// Five records from the bytes: two for each time, one for a name's length (up to the
// box's eight characters) and two for each of its characters, any UTF-16 unit at all;
// what the box refuses is left out, as it is when typed.
Records::Table typedTable(const std::uint8_t *data, std::size_t size)
{
    std::size_t at = 0;
    const auto next = [&]() -> unsigned { return at < size ? data[at++] : 0; };
    Records::Table table;
    for (Records::Record &record : table) {
        record.time = std::int16_t(next() | next() << 8);
        const unsigned length = 1 + next() % 8;
        for (unsigned i = 0; i < length; ++i) {
            const QChar c(char16_t(next() | next() << 8));
            if (Records::nameAccepts(c))
                record.name += c;
        }
    }
    return table;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto table = Records::parseRecords(bytes)) {
        const QByteArray written = Records::recordLines(*table);
        const auto again = Records::parseRecords(written);
        if (!again)
            std::abort();
        sameTable(*table, *again);
        // Written again, not one byte changes: another player's line survives.
        if (Records::recordLines(*again) != written)
            std::abort();
    }

    Records::Table typed = typedTable(data, size);
    const auto back = Records::parseRecords(Records::recordLines(typed));
    if (!back)
        std::abort();
    for (Records::Record &record : typed) {
        qsizetype blanks = 0;
        while (blanks < record.name.size() && record.name.at(blanks) == u' ')
            ++blanks;
        record.name.remove(0, blanks);
    }
    sameTable(typed, *back);
    return 0;
}
