#pragma once

#include "palette/shading.h"

class QAccessibleInterface;
class SwatchStrip;

namespace Reader {

// The palette's strip as a reader finds it: a list of its swatches, each read by its
// colour, the reader's place on them following the keyboard.
QAccessibleInterface *stripInterface(SwatchStrip *strip);
// The colour chosen for the sample now, which the strip's description opens with; a new
// one is news to a reader that keeps the description.
void keepChosen(SwatchStrip *strip, Palette::Rgb chosen);

}
