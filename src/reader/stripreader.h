#pragma once

#include "palette/shading.h"

class QAccessibleInterface;
class SwatchStrip;

namespace Reader {

// The palette's strip as a reader finds it: a list of its swatches, each read by its
// colour, the reader's place on them following the keyboard.
QAccessibleInterface *stripInterface(SwatchStrip *strip);
// The colour chosen for the sample now, which the strip's description opens with. A new
// pick is told as the sample's sentence, not as a changed description: Orca 48 would say
// the pick twice.
void keepChosen(SwatchStrip *strip, Palette::Rgb chosen);

}
