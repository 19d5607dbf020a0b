#pragma once

#include "palette/shading.h"
#include "reader/listener.h"

#include <memory>

class BoardView;
class Module1;
class QLabel;
class QLineEdit;
class QMenuBar;
class QObject;
class QWidget;
class SwatchStrip;

namespace Game {
class Session;
}

// What a screen reader finds in the game and hears of it. The game's own controls are
// known to the toolkit's accessibility (the board's sixteen cells as buttons named by the
// tile on them, the clock as the three digits it shows, the NEW button, the palette's
// strip, the About window's links); what is said and when is decided here, from what the
// session reports and from the windows' own events. A window attaches the reader once
// and tells it nothing more. Nothing of it is drawn.
namespace Reader {

// Makes the game's own controls known to the toolkit's accessibility (once per process).
// The program calls it before it makes its first widget: an object the toolkit has
// already described keeps that description.
void installFactory();

// The main window's reader: it follows the session shown on the board (every press, what
// it moved, the deal, the end), the keys pressed on the board that read it aloud, and the
// menu bar, whose hidden menus it keeps off the bar. The window keeps it while the session
// lives, and lets it go first.
class GameReader;
struct GameReaderGone
{
    void operator()(GameReader *reader) const;
};
using Attached = std::unique_ptr<GameReader, GameReaderGone>;
Attached followGame(BoardView *board, const Game::Session &session, QMenuBar *bar);

// The palette window's strip: the reader hears the colour chosen as the window opens,
// goes with the keyboard from colour to colour, and hears the sample take the colour
// picked.
void followStrip(SwatchStrip *strip, Palette::Rgb chosen);

// The records window: the table, as the window's button that has the keyboard tells it
// (a reader may pass over the window itself when windows change quickly).
void followRecords(QWidget *button, const Module1 &module);

// The new-record window's name box: what it asks for (the request beside it), how a
// record is confirmed, and the lead the box gives a reader as the window comes up.
void followNameBox(QLineEdit *box, const QLabel *request);

}
