#include "game/board.h"

namespace Game {

Board::Board()
{
    for (int k = 1; k <= cellCount; ++k)
        place(k, home(k));
}

int Board::cellOf(int piece) const
{
    const Pos p = at(piece);
    for (int n = 0; n < cellCount; ++n) {
        if (cellOrigin(n) == p)
            return n;
    }
    return -1;
}

int Board::pieceAt(Pos point) const
{
    for (int k = 1; k <= cellCount; ++k) {
        const Pos p = at(k);
        if (point.left >= p.left && point.left < p.left + pieceWidth && point.top >= p.top
            && point.top < p.top + pieceHeight)
            return k;
    }
    return 0;
}

std::optional<Pos> Board::blankBeside(int tile) const
{
    const Pos t = at(tile);
    const Pos b = at(blank);
    if ((b.top == t.top && b.left == t.left + pitchX) || (b.top == t.top && b.left == t.left - pitchX)
        || (b.left == t.left && b.top == t.top + pitchY) || (b.left == t.left && b.top == t.top - pitchY))
        return b;
    return std::nullopt;
}

void Board::swapWithBlank(int tile)
{
    const Pos t = at(tile);
    const Pos b = at(blank);
    place(tile, b);
    place(blank, t);
}

bool Board::isSolved() const
{
    for (int k = 1; k <= cellCount; ++k) {
        if (!(at(k) == home(k)))
            return false;
    }
    return true;
}

bool Board::isSolvable() const
{
    // A slide is one transposition of the sixteen places and moves the blank one cell;
    // so the parity of the arrangement always equals the parity of the blank's distance
    // from its home cell, and every board where the two agree can be solved.
    std::array<int, cellCount> pieceInCell{};
    for (int k = 1; k <= cellCount; ++k) {
        const int n = cellOf(k);
        if (n < 0)
            return false;
        pieceInCell[n] = k;
    }
    int inversions = 0;
    for (int i = 0; i < cellCount; ++i) {
        for (int j = i + 1; j < cellCount; ++j) {
            if (pieceInCell[i] > pieceInCell[j])
                ++inversions;
        }
    }
    const int b = cellOf(blank);
    const int distance = (3 - b % 4) + (3 - b / 4);
    return inversions % 2 == distance % 2;
}

}
