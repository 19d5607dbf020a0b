#include "solver/patterns.h"

#include <algorithm>
#include <vector>

namespace Solver {
namespace {

// The k cells of an arrangement numbered r, as rank() numbers them.
void unrank(std::size_t r, int k, std::uint8_t *cells)
{
    std::array<unsigned, 16> digits{};
    for (int i = k - 1; i >= 0; --i) {
        digits[std::size_t(i)] = unsigned(r % std::size_t(16 - i));
        r /= std::size_t(16 - i);
    }
    unsigned taken = 0;
    for (int i = 0; i < k; ++i) {
        unsigned d = digits[std::size_t(i)];
        int c = 0;
        for (;; ++c) {
            if (taken & (1u << c))
                continue;
            if (d == 0)
                break;
            --d;
        }
        cells[i] = std::uint8_t(c);
        taken |= 1u << c;
    }
}

}

bool makeTable(const Group &group, std::span<std::uint8_t> out)
{
    const int k = group.size;
    // The group's tiles and then the blank: the blank's place is the last digit, so the
    // places of the tiles alone are the number divided by the cells left for the blank.
    const int items = k + 1;
    const std::size_t blankPlaces = std::size_t(16 - k);
    std::vector<std::uint8_t> moves(arrangements(items), 0xFF);

    std::array<std::uint8_t, 16> cells{};
    for (int i = 0; i < k; ++i)
        cells[std::size_t(i)] = std::uint8_t(group.tiles[std::size_t(i)] - 1);
    cells[std::size_t(k)] = blankHome;
    std::vector<std::uint32_t> now{std::uint32_t(rank(cells.data(), items))};
    std::vector<std::uint32_t> next;
    moves[now[0]] = 0;

    // Layer by layer: the blank's steps past other tiles cost nothing and stay in the
    // layer, a step of the group's tiles leads to the next.
    for (unsigned d = 0; !now.empty(); ++d) {
        for (std::size_t i = 0; i < now.size(); ++i) {
            const std::uint32_t state = now[i];
            if (moves[state] != d)
                continue;
            unrank(state, items, cells.data());
            const int blank = cells[std::size_t(k)];
            for (int to : neighbours[std::size_t(blank)]) {
                if (to < 0)
                    continue;
                int tile = -1;
                for (int j = 0; j < k; ++j) {
                    if (cells[std::size_t(j)] == to)
                        tile = j;
                }
                std::array<std::uint8_t, 16> after = cells;
                after[std::size_t(k)] = std::uint8_t(to);
                if (tile >= 0)
                    after[std::size_t(tile)] = std::uint8_t(blank);
                const std::uint32_t s = std::uint32_t(rank(after.data(), items));
                const unsigned cost = d + (tile >= 0 ? 1 : 0);
                if (moves[s] <= cost)
                    continue;
                moves[s] = std::uint8_t(cost);
                (tile >= 0 ? next : now).push_back(s);
            }
        }
        now.swap(next);
        next.clear();
    }

    std::fill(out.begin(), out.end(), std::uint8_t(0));
    for (std::size_t r = 0; r < arrangements(k); ++r) {
        const auto first = moves.begin() + std::ptrdiff_t(r * blankPlaces);
        const int least = *std::min_element(first, first + std::ptrdiff_t(blankPlaces));
        unrank(r, k, cells.data());
        int apart = 0;
        for (int j = 0; j < k; ++j)
            apart += distance(group.tiles[std::size_t(j)], cells[std::size_t(j)]);
        if ((least - apart) % 2 != 0 || least < apart)
            return false;
        const unsigned beyond = std::min(unsigned(least - apart) / 2, entryMost);
        out[r / entriesPerByte] |= std::uint8_t(beyond << ((r % entriesPerByte) * entryBits));
    }
    return true;
}

}
