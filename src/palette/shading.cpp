/*
 * Derives a tile's edge and face colours from one chosen colour by taking off elevenths; values
 * are clamped only when a QColor is composed.
 */
#include "palette/shading.h"

#include <algorithm>
#include <cmath>

namespace Palette {

QColor compose(Rgb c)
{
    const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return QColor(clamp(c.r), clamp(c.g), clamp(c.b));
}

int shade(int component, int k)
{
    // The fraction is a multiple of 1/11, so rounding never meets a tie.
    return int(std::lround(component - k * (component / 11.0)));
}

TileColours Raskr(Rgb chosen)
{
    const auto shaded = [&](int k) {
        return Rgb{shade(chosen.r, k), shade(chosen.g, k), shade(chosen.b, k)};
    };
    TileColours t;
    t.chosen = chosen;
    t.lev = {chosen, shaded(1), shaded(2), shaded(3)};
    t.fill = shaded(4);
    // Darkest outermost: a component of 255 gives 70, 93, 116, 139 going inward.
    t.pra = {shaded(8), shaded(7), shaded(6), shaded(5)};
    t.ver = t.lev;
    t.niz = t.pra;
    return t;
}

}
