#pragma once

#include "game/board.h"

// Boards the tests start from, with no window and no Qt.
namespace TestSupport {

// The tiles in order with the blank swapped into cell n: the tile that stood there is
// now in cell 15, the blank's home.
inline Game::Board blankIn(int n)
{
    Game::Board b;
    for (int k = 1; k < Game::blank; ++k) {
        if (b.cellOf(k) == n)
            b.swapWithBlank(k);
    }
    return b;
}

}
