#pragma once

#include <array>
#include <optional>

// The board is nothing but the places of its sixteen pieces, in twips: tiles 1 to 15
// and the blank, piece 16. Every place is a cell origin and no two pieces share one.
namespace Game {

struct Pos
{
    int left = 0;
    int top = 0;
    bool operator==(const Pos &) const = default;
};

inline constexpr int cellCount = 16;
inline constexpr int blank = 16;
inline constexpr int pitchX = 960;
inline constexpr int pitchY = 840;
inline constexpr int pieceWidth = 855;
inline constexpr int pieceHeight = 735;
inline constexpr Pos firstCell{120, 240};

// Cell n (0 to 15) lies in column n mod 4 and row n div 4.
constexpr Pos cellOrigin(int n)
{
    return {firstCell.left + pitchX * (n % 4), firstCell.top + pitchY * (n / 4)};
}

// Tile k is at home in cell k - 1, the blank in cell 15.
constexpr Pos home(int piece) { return cellOrigin(piece - 1); }

class Board
{
public:
    // Every piece at home: the board after start-up and the solved board.
    Board();
    bool operator==(const Board &) const = default;

    Pos at(int piece) const { return m_pos[piece - 1]; }
    void place(int piece, Pos p) { m_pos[piece - 1] = p; }

    // The cell (0 to 15) the piece stands on, or -1 off the grid.
    int cellOf(int piece) const;
    // The piece whose label covers the point, or 0 between the labels.
    int pieceAt(Pos point) const;

    // The blank's place when it stands directly right of, left of, below or above the
    // tile (tested in that order), otherwise nothing.
    std::optional<Pos> blankBeside(int tile) const;
    // Tile and blank exchange places, the tile's Left first, as the move writes them.
    void swapWithBlank(int tile);

    // Tiles 1 to 15 in order, then the blank: the first piece away from home decides.
    bool isSolved() const;
    // Whether sliding can still bring this board to the solved order.
    bool isSolvable() const;

private:
    std::array<Pos, cellCount> m_pos;
};

}
