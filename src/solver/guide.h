#pragma once

#include "solver/solver.h"

#include <atomic>
#include <optional>
#include <vector>

// The hint: the first move of a shortest solution from the board as it stands. It keeps
// the way it found last, so the presses that follow along it are answered without a new
// search: every board on a shortest way home has the rest of that way as a shortest one.
namespace Solver {

struct Hint
{
    int tile = 0;      // the tile to slide, 0 when the board is solved
    int remaining = 0; // the fewest moves left once it has slid
};

class Guide
{
public:
    // Nothing when the board cannot be solved or stop was set meanwhile.
    std::optional<Hint> next(const Cells &cells, const std::atomic<bool> *stop = nullptr);

private:
    // The boards along the last way found, from its start to home, and its tiles.
    std::vector<Cells> m_boards;
    std::vector<std::uint8_t> m_tiles;
};

}
