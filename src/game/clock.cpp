/*
 * Pads or caps the decimal text by its length: 7 gives 007, 1000 gives 999.
 */
#include "game/clock.h"

namespace Game {

std::string clockText(std::int16_t count)
{
    std::string t = std::to_string(count);
    if (t.size() == 1)
        t = "00" + t;
    if (t.size() == 2)
        t = "0" + t;
    if (t.size() > 3)
        t = "999";
    return t;
}

}
