#pragma once

#include <QAccessible>

// Where the news of the game's own controls goes.
namespace Reader {

// To the toolkit, which passes it on to a reader when one listens, or, once set, to this
// listener alone (the tests hear it so, without a reader).
using Listener = void (*)(QAccessibleEvent *event);
void setListener(Listener listener);

// Whether a reader listens, or the tests' listener does.
bool anyoneListens();
// Passes the news to the tests' listener when one is set, else to the toolkit.
void tell(QAccessibleEvent *event);

// A part of a control a reader may know of (a line, a cell, a swatch) goes: the reader is
// told first, while the part can still say where it stood. A reader that is not told keeps
// the part and asks after it, and the toolkit no longer finds it (Orca 48 asked hundreds of
// times after a window had closed, "Could not find accessible on path").
void tellGone(QAccessible::Id part);
void removePart(QAccessible::Id part);

}
