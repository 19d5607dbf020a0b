#pragma once

#include "game/board.h"
#include "solver/patterns.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

// The shortest way home: IDA*, a depth-first search deepened by the bound it has to beat,
// with the pattern tables' bounds, so the first way it finds is a shortest one.
namespace Solver {

// The tiles of the board cell by cell, or nothing when a piece stands off the grid or two
// share a cell: such a board has no way home to speak of.
std::optional<Cells> cellsOf(const Game::Board &board);
bool isSolvable(const Cells &cells);

// The lower bound the search starts from: the larger of the tables' sums for the board
// and for its mirror image.
int lowerBound(const Cells &cells);

struct Solution
{
    // The tiles to slide, in order; empty on a solved board.
    std::vector<std::uint8_t> tiles;
    // The boards the search looked at, over all its rounds.
    std::uint64_t nodes = 0;
};

// A shortest solution, or nothing when the board cannot be solved or stop was set while
// the search ran (it looks at it now and then).
std::optional<Solution> solve(const Cells &cells, const std::atomic<bool> *stop = nullptr);

// The board after sliding tile t into the blank beside it.
Cells slid(Cells cells, int tile);

}
