#pragma once

class QAccessibleEvent;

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

}
