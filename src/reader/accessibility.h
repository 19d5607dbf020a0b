#pragma once

class BoardView;
class ClockDisplay;
class QAccessibleEvent;
class QString;
class QWidget;
class QLineEdit;
class QMenuBar;

// What a screen reader finds in the game: the board's sixteen cells as buttons named by
// the tile on them, the clock as the three digits it shows, the NEW button and the
// About window's links. Nothing of it is drawn.
namespace Accessibility {

// Makes the game's own controls known to the toolkit's accessibility (once per process),
// and keeps a menu of the bar that is hidden off the bar until it is shown again, so a
// reader does not offer what the player cannot see.
void install(QMenuBar *bar);

// Makes the game's own controls known to the toolkit's accessibility, as install() does.
// The program calls it before it makes its first widget: an object the toolkit has
// already described keeps that description.
void installFactory();

// Where the news goes: to the toolkit, which passes it on to a reader when one listens,
// or, once set, to this listener alone (the tests hear it so, without a reader).
using Listener = void (*)(QAccessibleEvent *event);
void setListener(Listener listener);

// Tell a listening reader that a cell's tile or the lock has changed, or the clock.
void boardChanged(BoardView *view);
void clockChanged(ClockDisplay *clock);

// A control of the game's own that has the keyboard (the board, the palette's strip)
// leads a listening reader: to one of its items (a cell, a swatch; -1 for the control
// itself), which the reader then reads, or to a sentence it says.
void moveTo(QWidget *control, int item);
void say(QWidget *control, const QString &sentence);

// The box a window opens on leads a reader to what it holds and what it is for as the
// window comes up, also a reader that is behind and has taken the box for its place
// without a word; until the player presses a key in it or leaves it.
void leadOnOpening(QLineEdit *box);

}
