#pragma once

class BoardView;
class QAccessibleInterface;

namespace Reader {

// The board as a reader finds it: sixteen cells in reading order, each a button named
// by the tile on it, in a place labelled by its row and column.
QAccessibleInterface *boardInterface(BoardView *view);
// Names the cells whose tile has changed since the reader last heard, and every cell
// when the lock has.
void announceBoardChanges(BoardView *view);

}
