/*
 * Looks the board up among those of the last way found, and runs the solver only when it is not
 * there.
 */
#include "solver/guide.h"

#include <algorithm>

namespace Solver {

std::optional<Hint> Guide::next(const Cells &cells, const std::atomic<bool> *stop)
{
    auto at = std::find(m_boards.begin(), m_boards.end(), cells);
    if (at == m_boards.end()) {
        const std::optional<Solution> solution = solve(cells, stop);
        // A failed or stopped search leaves the way kept before untouched.
        if (!solution)
            return std::nullopt;
        m_tiles = solution->tiles;
        m_boards.assign(1, cells);
        for (const std::uint8_t tile : m_tiles)
            m_boards.push_back(slid(m_boards.back(), tile));
        at = m_boards.begin();
    }
    const std::size_t i = std::size_t(at - m_boards.begin());
    // There is one board more than tiles: with three tiles, index 3 is home, and index 0 leaves 2
    // moves.
    if (i == m_tiles.size())
        return Hint{};
    return Hint{m_tiles[i], int(m_tiles.size() - i - 1)};
}

}
