// set.pib as anyone may have left it: the reader gives a colour or nothing (the default
// green), and a colour it gives reads back the same from the line the game writes.
#include "palette/settings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto colour = Palette::parseSettings(bytes);
    if (!colour)
        return 0;
    const auto again = Palette::parseSettings(Palette::settingsLine(*colour));
    if (!again || !(*again == *colour))
        std::abort();
    return 0;
}
