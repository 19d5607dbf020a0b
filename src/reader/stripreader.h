#pragma once

class QAccessibleInterface;
class SwatchStrip;

namespace Reader {

// The palette's strip as a reader finds it: a list of its swatches, each read by its
// colour, the reader's place on them following the keyboard.
QAccessibleInterface *stripInterface(SwatchStrip *strip);

}
