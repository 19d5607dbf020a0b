#include "solver/patterns.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif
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

// The cells the blank can reach from cell `from` without passing a tile of the group:
// those of `free`, as bits.
std::uint32_t reach(int from, std::uint32_t free)
{
    std::uint32_t region = 1u << from;
    for (;;) {
        const std::uint32_t grown = (region | ((region << 1) & 0xEEEEu) | ((region >> 1) & 0x7777u) |
                                     (region << 4) | (region >> 4)) &
                                    free;
        if (grown == region)
            return region;
        region = grown;
    }
}

// The cores this process may run on.
unsigned cores()
{
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return unsigned(std::max(1, CPU_COUNT(&set)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

}

bool makeTable(const Group &group, std::span<std::uint8_t> out)
{
    const int k = group.size;
    // A state: the group's tiles and then the blank, numbered as rank() numbers k + 1
    // cells. The blank's place is the last digit, so the places of the tiles alone are the
    // number divided by the cells left for the blank.
    const int items = k + 1;
    const std::size_t blankPlaces = std::size_t(16 - k);
    const std::size_t places = arrangements(k);
    // The blank's steps past other tiles cost nothing, so the states with the tiles where
    // they are and the blank anywhere it can reach from where it is are one: the search
    // goes from such region to region, a tile's step each, and marks all of a region's
    // states seen when it first comes to one of them. A bit a state (65 MB for seven
    // tiles) and a byte for each way the tiles can stand.
    std::vector<std::atomic<std::uint64_t>> seen((places * blankPlaces + 63) / 64);
    std::vector<std::uint8_t> least(places, 0xFF);
    // Marks the region of the state `cells` seen, d moves from the goal, unless it was.
    // Two threads that come to one region at once by two of its states both take it: it
    // is looked on from twice in the same layer, which changes nothing.
    const auto reached = [&](const std::array<std::uint8_t, 16> &cells, std::size_t state, unsigned d) {
        // Most states come up again and again: a plain look first, which costs the other
        // cores nothing.
        const std::uint64_t bit = std::uint64_t(1) << (state % 64);
        if ((seen[state / 64].load(std::memory_order_relaxed) & bit) ||
            (seen[state / 64].fetch_or(bit, std::memory_order_relaxed) & bit))
            return false;
        std::uint32_t taken = 0;
        for (int j = 0; j < k; ++j)
            taken |= 1u << cells[std::size_t(j)];
        const std::size_t r = state / blankPlaces;
        for (std::uint32_t region = reach(cells[std::size_t(k)], ~taken & 0xFFFFu); region; region &= region - 1) {
            const int n = std::countr_zero(region);
            // The blank's digit: the free cells below it.
            const std::size_t s = r * blankPlaces + std::size_t(n - std::popcount(taken & ((1u << n) - 1)));
            seen[s / 64].fetch_or(std::uint64_t(1) << (s % 64), std::memory_order_relaxed);
        }
        std::atomic_ref<std::uint8_t> fewest(least[r]);
        if (fewest.load(std::memory_order_relaxed) == 0xFF)
            fewest.store(std::uint8_t(d), std::memory_order_relaxed);
        return true;
    };

    std::array<std::uint8_t, 16> cells{};
    for (int i = 0; i < k; ++i)
        cells[std::size_t(i)] = std::uint8_t(group.tiles[std::size_t(i)] - 1);
    // The goal's blank is home, and a group round it can shut it in there.
    cells[std::size_t(k)] = blankHome;
    std::vector<std::uint32_t> now{std::uint32_t(rank(cells.data(), items))};
    reached(cells, now[0], 0);

    // Each layer shared among the processor's cores: the search waits on memory far more
    // than it counts, and for seven tiles it would take a minute and a half on one.
    const unsigned workers = cores();
    std::vector<std::vector<std::uint32_t>> next(workers);
    for (unsigned d = 1; !now.empty(); ++d) {
        if (d > 0xFE)
            return false;
        const auto layer = [&](unsigned w) {
            std::array<std::uint8_t, 16> here{}, after{};
            for (std::size_t i = w; i < now.size(); i += workers) {
                unrank(now[i], items, here.data());
                std::uint32_t taken = 0;
                for (int j = 0; j < k; ++j)
                    taken |= 1u << here[std::size_t(j)];
                const std::uint32_t region = reach(here[std::size_t(k)], ~taken & 0xFFFFu);
                // A tile beside the region steps into it, and the blank stands where it stood.
                for (int j = 0; j < k; ++j) {
                    const int at = here[std::size_t(j)];
                    for (const int to : neighbours[std::size_t(at)]) {
                        if (to < 0 || !(region & (1u << to)))
                            continue;
                        after = here;
                        after[std::size_t(j)] = std::uint8_t(to);
                        after[std::size_t(k)] = std::uint8_t(at);
                        const std::uint32_t s = std::uint32_t(rank(after.data(), items));
                        if (reached(after, s, d))
                            next[w].push_back(s);
                    }
                }
            }
        };
        std::vector<std::thread> threads;
        for (unsigned w = 1; w < workers; ++w)
            threads.emplace_back(layer, w);
        layer(0);
        for (std::thread &t : threads)
            t.join();
        now.clear();
        for (std::vector<std::uint32_t> &part : next) {
            now.insert(now.end(), part.begin(), part.end());
            part.clear();
        }
    }

    // The moves beyond the distances, halved, into `least`; then each block's floor, and
    // the entries counted from it.
    for (std::size_t r = 0; r < places; ++r) {
        unrank(r, k, cells.data());
        int apart = 0;
        for (int j = 0; j < k; ++j)
            apart += distance(group.tiles[std::size_t(j)], cells[std::size_t(j)]);
        const int fewest = least[r];
        if (fewest == 0xFF || (fewest - apart) % 2 != 0 || fewest < apart)
            return false;
        least[r] = std::uint8_t((fewest - apart) / 2);
    }
    std::fill(out.begin(), out.end(), std::uint8_t(0));
    const std::size_t block = blockEntries(k);
    std::uint8_t *floors = out.data() + entryBytes(k);
    for (std::size_t b = 0; b * block < places; ++b) {
        const auto first = least.begin() + std::ptrdiff_t(b * block);
        const auto last = least.begin() + std::ptrdiff_t(std::min(places, (b + 1) * block));
        const unsigned floor = std::min(unsigned(*std::min_element(first, last)), entryMost);
        floors[b / entriesPerByte] |= std::uint8_t(floor << ((b % entriesPerByte) * entryBits));
        for (std::size_t r = b * block; r < b * block + std::size_t(last - first); ++r) {
            const unsigned code = std::min(unsigned(least[r]) - floor, entryMost);
            out[r / entriesPerByte] |= std::uint8_t(code << ((r % entriesPerByte) * entryBits));
        }
    }
    return true;
}

}
