#include "solver/solver.h"
#include "solver/moves.h"

#include <algorithm>
#include <limits>

namespace Solver {
namespace {

// The sums the search takes the largest of: each cut read for the board and for its mirror
// image.
constexpr int views = 2 * int(cuts.size());

struct View
{
    // The group of the cut's (its place in the cut) that moves when tile t slides on the
    // board, and the tile's place in the group.
    std::array<std::uint8_t, 16> partOfTile;
    std::array<std::uint8_t, 16> slotOfTile;
    bool mirrored;
};

constexpr auto allViews = [] {
    std::array<View, views> table{};
    for (std::size_t c = 0; c < cuts.size(); ++c) {
        std::array<std::uint8_t, 16> partOf{};
        std::array<std::uint8_t, 16> slotOf{};
        for (std::size_t p = 0; p < cutGroups; ++p) {
            const Group &group = groups[cuts[c][p]];
            for (int i = 0; i < group.size; ++i) {
                partOf[group.tiles[std::size_t(i)]] = std::uint8_t(p);
                slotOf[group.tiles[std::size_t(i)]] = std::uint8_t(i);
            }
        }
        table[2 * c] = {partOf, slotOf, false};
        // On the mirror image, tile t here stands in for the mirrored tile it becomes.
        for (int t = 1; t < 16; ++t) {
            table[2 * c + 1].partOfTile[std::size_t(t)] = partOf[std::size_t(mirrorTile(t))];
            table[2 * c + 1].slotOfTile[std::size_t(t)] = slotOf[std::size_t(mirrorTile(t))];
        }
        table[2 * c + 1].mirrored = true;
    }
    return table;
}();

// What a group's table holds for its tiles on `cells`, with the group's size a constant for
// the numbering's loops to unroll and the place of the table's floors to be known.
[[gnu::always_inline]] inline unsigned valueOf(const std::uint8_t *table, const std::uint8_t *cells, int size)
{
    switch (size) {
    case 7:
        return entry(table, 7, rank(cells, 7));
    case 6:
        return entry(table, 6, rank(cells, 6));
    case 5:
        return entry(table, 5, rank(cells, 5));
    case 4:
        return entry(table, 4, rank(cells, 4));
    case 3:
        return entry(table, 3, rank(cells, 3));
    default:
        return entry(table, size, rank(cells, size));
    }
}

class Search
{
public:
    Search(const Cells &cells, const std::atomic<bool> *stop) : m_tileAt(cells), m_stop(stop)
    {
        const std::span<const std::uint8_t> all = tables();
        for (int g = 0; g < int(groups.size()); ++g)
            m_table[std::size_t(g)] = all.data() + tableOffset(g);
        for (int n = 0; n < 16; ++n) {
            m_cellOf[m_tileAt[std::size_t(n)]] = std::uint8_t(n);
            if (m_tileAt[std::size_t(n)])
                m_apart += distance(m_tileAt[std::size_t(n)], n);
        }
        for (int v = 0; v < views; ++v) {
            for (int g = 0; g < cutGroups; ++g) {
                const Group &group = groups[cuts[std::size_t(v / 2)][std::size_t(g)]];
                for (int i = 0; i < group.size; ++i) {
                    const int t = group.tiles[std::size_t(i)];
                    m_cells[std::size_t(v)][std::size_t(g)][std::size_t(i)] = std::uint8_t(
                        allViews[std::size_t(v)].mirrored ? mirrorCell(m_cellOf[mirrorTile(t)]) : m_cellOf[t]);
                }
                m_beyond[std::size_t(v)][std::size_t(g)] = std::uint8_t(beyond(v, g));
                m_sum[std::size_t(v)] += m_beyond[std::size_t(v)][std::size_t(g)];
            }
        }
    }

    int lowerBound() const { return m_apart + 2 * *std::max_element(m_sum.begin(), m_sum.end()); }

    std::optional<Solution> run()
    {
        Solution solution;
        for (int limit = lowerBound();;) {
            m_next = std::numeric_limits<int>::max();
            m_path.clear();
            ++m_nodes;
            if (lowerBound() == 0 || look(m_cellOf[0], 0, -1, limit, 0)) {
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
    // What group g of view v's table holds for the board as it stands: the moves beyond
    // the group's distances from home, halved.
    unsigned beyond(int v, int g) const
    {
        const std::size_t table = cuts[std::size_t(v / 2)][std::size_t(g)];
        return valueOf(m_table[table], m_cells[std::size_t(v)][std::size_t(g)].data(), groups[table].size);
    }

    // Where view v sees cell n.
    static std::uint8_t seen(std::size_t v, int n) { return std::uint8_t(allViews[v].mirrored ? mirrorCell(n) : n); }

    // Slides the tile on cell `to` into the blank on cell `blank`, or back.
    void slide(int blank, int to)
    {
        const std::uint8_t tile = m_tileAt[std::size_t(to)];
        m_tileAt[std::size_t(blank)] = tile;
        m_tileAt[std::size_t(to)] = 0;
        m_cellOf[tile] = std::uint8_t(blank);
        m_cellOf[0] = std::uint8_t(to);
        m_apart += distance(tile, blank) - distance(tile, to);
    }

    // Looks on from the board as it stands, with the blank on cell blank, after `moves`
    // moves (within the limit), the last of which brought the blank from cell `from` and
    // left the moves' automaton in `state`.
    bool look(int blank, int moves, int from, int limit, unsigned state)
    {
        for (int d = 0; d < 4; ++d) {
            const int to = neighbours[std::size_t(blank)][std::size_t(d)];
            // Straight back is never part of a shortest way.
            if (to < 0 || to == from)
                continue;
            // Nor a move that ends a sequence leading where an earlier one did.
            const Step step = m_moves[state][std::size_t(d)];
            if (step.forbidden >> blank & 1)
                continue;
            const unsigned after = step.next;
            if ((++m_nodes & 0xFFFF) == 0 && m_stop && m_stop->load(std::memory_order_relaxed)) {
                m_stopped = true;
                return false;
            }
            const std::uint8_t tile = m_tileAt[std::size_t(to)];
            slide(blank, to);
            // The sums one at a time, the table of the moved tile's group alone in each:
            // most boards are given up at the first sum past the limit, and the tables
            // after it are not read for them.
            std::array<std::uint8_t, views> was{};
            int read = 0;
            int f = 0;
            bool within = true;
#pragma GCC unroll 2
            while (read < views) {
                const std::size_t v = std::size_t(read);
                const std::size_t g = allViews[v].partOfTile[tile];
                m_cells[v][g][allViews[v].slotOfTile[tile]] = seen(v, blank);
                was[v] = m_beyond[v][g];
                m_beyond[v][g] = std::uint8_t(beyond(read, int(g)));
                m_sum[v] += m_beyond[v][g] - was[v];
                ++read;
                f = moves + 1 + m_apart + 2 * m_sum[v];
                if (f > limit) {
                    within = false;
                    break;
                }
            }
            if (within) {
                m_path.push_back(tile);
                if (m_apart == 0 || look(to, moves + 1, blank, limit, after))
                    return true;
                m_path.pop_back();
            } else {
                m_next = std::min(m_next, f);
            }
            for (int v = 0; v < read; ++v) {
                const std::size_t g = allViews[std::size_t(v)].partOfTile[tile];
                m_cells[std::size_t(v)][g][allViews[std::size_t(v)].slotOfTile[tile]] = seen(std::size_t(v), to);
                m_sum[std::size_t(v)] += was[std::size_t(v)] - m_beyond[std::size_t(v)][g];
                m_beyond[std::size_t(v)][g] = was[std::size_t(v)];
            }
            slide(to, blank);
            if (m_stopped)
                return false;
        }
        return false;
    }

    // The automaton of the moves not to make.
    const MoveState *m_moves = moves().data();
    Cells m_tileAt;
    std::array<std::uint8_t, 16> m_cellOf{};
    std::array<const std::uint8_t *, groups.size()> m_table{};
    // The tiles' distances from home, summed.
    int m_apart = 0;
    // The cells of each view's groups' tiles, as the view sees them.
    std::array<std::array<std::array<std::uint8_t, 7>, cutGroups>, views> m_cells{};
    // What each view's tables hold for the board, group by group, and their sums.
    std::array<std::array<std::uint8_t, cutGroups>, views> m_beyond{};
    std::array<int, views> m_sum{};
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
