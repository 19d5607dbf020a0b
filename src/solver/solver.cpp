#include "solver/solver.h"

#include <algorithm>
#include <limits>

namespace Solver {
namespace {

constexpr std::array<std::array<int, 4>, 16> neighbours = [] {
    std::array<std::array<int, 4>, 16> table{};
    for (int n = 0; n < 16; ++n) {
        table[std::size_t(n)] = {n % 4 < 3 ? n + 1 : -1, n % 4 > 0 ? n - 1 : -1, n < 12 ? n + 4 : -1,
                                 n >= 4 ? n - 4 : -1};
    }
    return table;
}();

// Tile t's group, on the board and on its mirror image, where t stands in for the mirrored
// tile it becomes.
constexpr auto groupOfTile = [] {
    std::array<std::uint8_t, 16> table{};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (int i = 0; i < groups[g].size; ++i)
            table[groups[g].tiles[std::size_t(i)]] = std::uint8_t(g);
    }
    return table;
}();
constexpr auto mirrorGroupOfTile = [] {
    std::array<std::uint8_t, 16> table{};
    for (int t = 1; t < 16; ++t)
        table[std::size_t(t)] = groupOfTile[std::size_t(mirrorTile(t))];
    return table;
}();

class Search
{
public:
    Search(const Cells &cells, const std::atomic<bool> *stop) : m_tileAt(cells), m_stop(stop)
    {
        const std::span<const std::uint8_t> all = tables();
        for (std::size_t g = 0; g < groups.size(); ++g)
            m_table[g] = all.data() + tableOffset(int(g));
        for (int n = 0; n < 16; ++n) {
            m_cellOf[m_tileAt[std::size_t(n)]] = std::uint8_t(n);
        }
        for (int g = 0; g < int(groups.size()); ++g) {
            m_bound[std::size_t(g)] = bound(g);
            m_mirrorBound[std::size_t(g)] = mirrorBound(g);
        }
    }

    int lowerBound() const { return std::max(sum(m_bound), sum(m_mirrorBound)); }

    std::optional<Solution> run()
    {
        Solution solution;
        for (int limit = lowerBound();;) {
            m_next = std::numeric_limits<int>::max();
            m_path.clear();
            if (look(m_cellOf[0], 0, -1, limit)) {
                solution.tiles = m_path;
                solution.nodes = m_nodes;
                return solution;
            }
            if (m_stopped || m_next == std::numeric_limits<int>::max())
                return std::nullopt;
            limit = m_next;
        }
    }

private:
    static int sum(const std::array<int, 3> &b) { return b[0] + b[1] + b[2]; }

    int bound(int g) const
    {
        const Group &group = groups[std::size_t(g)];
        std::array<std::uint8_t, 6> cells{};
        for (int i = 0; i < group.size; ++i)
            cells[std::size_t(i)] = m_cellOf[group.tiles[std::size_t(i)]];
        return m_table[std::size_t(g)][rank(cells.data(), group.size)];
    }

    // The group's bound on the mirror image: its tiles there are the mirrors of tiles
    // here, on the mirrors of their cells.
    int mirrorBound(int g) const
    {
        const Group &group = groups[std::size_t(g)];
        std::array<std::uint8_t, 6> cells{};
        for (int i = 0; i < group.size; ++i)
            cells[std::size_t(i)] = std::uint8_t(mirrorCell(m_cellOf[mirrorTile(group.tiles[std::size_t(i)])]));
        return m_table[std::size_t(g)][rank(cells.data(), group.size)];
    }

    // Slides the tile on cell `to` into the blank on cell `blank`, or back.
    void slide(int blank, int to)
    {
        const std::uint8_t tile = m_tileAt[std::size_t(to)];
        m_tileAt[std::size_t(blank)] = tile;
        m_tileAt[std::size_t(to)] = 0;
        m_cellOf[tile] = std::uint8_t(blank);
        m_cellOf[0] = std::uint8_t(to);
    }

    // Looks on from the board as it stands, with the blank on cell blank, after `moves`
    // moves, the last of which brought the blank from cell `from`.
    bool look(int blank, int moves, int from, int limit)
    {
        ++m_nodes;
        if ((m_nodes & 0xFFFF) == 0 && m_stop && m_stop->load(std::memory_order_relaxed)) {
            m_stopped = true;
            return false;
        }
        const int left = std::max(sum(m_bound), sum(m_mirrorBound));
        if (moves + left > limit) {
            m_next = std::min(m_next, moves + left);
            return false;
        }
        if (left == 0)
            return true;
        for (const int to : neighbours[std::size_t(blank)]) {
            // Straight back is never part of a shortest way.
            if (to < 0 || to == from)
                continue;
            const std::uint8_t tile = m_tileAt[std::size_t(to)];
            const std::size_t g = groupOfTile[tile];
            const std::size_t mg = mirrorGroupOfTile[tile];
            const int was = m_bound[g];
            const int mirrorWas = m_mirrorBound[mg];
            slide(blank, to);
            m_bound[g] = bound(int(g));
            m_mirrorBound[mg] = mirrorBound(int(mg));
            m_path.push_back(tile);
            if (look(to, moves + 1, blank, limit))
                return true;
            m_path.pop_back();
            m_bound[g] = was;
            m_mirrorBound[mg] = mirrorWas;
            slide(to, blank);
            if (m_stopped)
                return false;
        }
        return false;
    }

    Cells m_tileAt;
    std::array<std::uint8_t, 16> m_cellOf{};
    std::array<const std::uint8_t *, 3> m_table{};
    std::array<int, 3> m_bound{};
    std::array<int, 3> m_mirrorBound{};
    std::vector<std::uint8_t> m_path;
    std::uint64_t m_nodes = 0;
    int m_next = 0;
    bool m_stopped = false;
    const std::atomic<bool> *m_stop;
};

}

std::optional<Cells> cellsOf(const Game::Board &board)
{
    Cells cells{};
    unsigned taken = 0;
    for (int piece = 1; piece <= Game::cellCount; ++piece) {
        const int n = board.cellOf(piece);
        if (n < 0 || taken & (1u << n))
            return std::nullopt;
        taken |= 1u << n;
        cells[std::size_t(n)] = std::uint8_t(piece == Game::blank ? 0 : piece);
    }
    return cells;
}

bool isSolvable(const Cells &cells)
{
    // Each slide swaps the blank with a tile and moves it one cell, so the arrangement's
    // parity (the blank counted as 16) always matches that of the blank's way home.
    int inversions = 0;
    int blank = 0;
    for (int i = 0; i < 16; ++i) {
        const int a = cells[std::size_t(i)] == 0 ? 16 : cells[std::size_t(i)];
        if (a == 16)
            blank = i;
        for (int j = i + 1; j < 16; ++j) {
            const int b = cells[std::size_t(j)] == 0 ? 16 : cells[std::size_t(j)];
            inversions += a > b;
        }
    }
    return inversions % 2 == ((3 - blank % 4) + (3 - blank / 4)) % 2;
}

int lowerBound(const Cells &cells)
{
    return Search(cells, nullptr).lowerBound();
}

std::optional<Solution> solve(const Cells &cells, const std::atomic<bool> *stop)
{
    if (!isSolvable(cells))
        return std::nullopt;
    return Search(cells, stop).run();
}

Cells slid(Cells cells, int tile)
{
    const auto t = std::find(cells.begin(), cells.end(), tile);
    const auto b = std::find(cells.begin(), cells.end(), 0);
    std::iter_swap(t, b);
    return cells;
}

}
