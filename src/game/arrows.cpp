/*
 * Finds the cell on the blank's far side, then searches the tiles for the one standing there.
 */
#include "game/arrows.h"

namespace Game {

int tileForArrow(const Board &board, Arrow arrow)
{
    const int b = board.cellOf(blank);
    if (b < 0)
        return 0;
    const int column = b % 4;
    const int row = b / 4;
    int from = -1;
    switch (arrow) {
    case Arrow::Left:
        // With the blank in cell 3, b + 1 would be cell 4, in the next row, hence the column test.
        from = column < 3 ? b + 1 : -1;
        break;
    case Arrow::Right:
        from = column > 0 ? b - 1 : -1;
        break;
    case Arrow::Up:
        from = row < 3 ? b + 4 : -1;
        break;
    case Arrow::Down:
        from = row > 0 ? b - 4 : -1;
        break;
    }
    if (from < 0)
        return 0;
    for (int k = 1; k < blank; ++k) {
        if (board.cellOf(k) == from)
            return k;
    }
    return 0;
}

}
