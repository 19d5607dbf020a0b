// The rules document reader on any bytes at all: it ends, it reads or it refuses.
#include "files/rtfreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto document = readRtf(bytes);
    if (document)
        (void)document->paragraphs.join(QChar('\n')).size();
    return 0;
}
