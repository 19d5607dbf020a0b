#pragma once

#include "game/board.h"

// Playing from the keyboard: an arrow slides the tile that stands on the arrow's far side
// of the blank, so the tile moves the way the arrow points.
namespace Game {

enum class Arrow { Left, Right, Up, Down };

// The tile the arrow slides into the blank: Left takes the tile right of the blank, Right
// the one left of it, Up the one below, Down the one above. 0 when the blank stands at
// that edge of the board (or off the grid).
int tileForArrow(const Board &board, Arrow arrow);

}
