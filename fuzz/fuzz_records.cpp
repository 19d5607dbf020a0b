// best.pib as anyone may have left it: the reader gives a table of five or nothing, and
// a table it gives is written back in a form it reads again to the same times.
#include "records/recordsfile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto table = Records::parseRecords(bytes);
    if (!table)
        return 0; // the recovery puts the default table in its place
    const auto again = Records::parseRecords(Records::recordLines(*table));
    if (!again)
        std::abort();
    for (std::size_t i = 0; i < table->size(); ++i) {
        if ((*again)[i].time != (*table)[i].time)
            std::abort();
    }
    return 0;
}
