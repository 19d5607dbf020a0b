#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The pattern tables the search takes its lower bounds from. The tiles are cut into three
// groups: the top row with the two tiles under its right end (1 2 3 4 7 8), the two left
// columns of the three lower rows (5 6 9 10 13 14), and the three around the blank's home
// (11 12 15). A group's table holds, for every way its tiles can stand, the fewest moves of
// those tiles (the others' moves cost nothing) that take them home with the blank
// anywhere. A move moves one tile of one group, so the three add up and never count more
// than the moves a solution needs. Of the cuts into six, six and three tried, this one
// bounds random boards highest (see docs/solver.md).
namespace Solver {

// A board as the search keeps it: the tile on each cell, 0 for the blank. The goal is 1 to
// 15 in reading order and the blank in cell 15.
using Cells = std::array<std::uint8_t, 16>;
inline constexpr int blankHome = 15;

struct Group
{
    int size;
    std::array<std::uint8_t, 6> tiles;
};

inline constexpr std::array<Group, 3> groups{{
    {6, {1, 2, 3, 4, 7, 8}},
    {6, {5, 6, 9, 10, 13, 14}},
    {3, {11, 12, 15}},
}};

// The board mirrored in its diagonal from cell 0 to cell 15: the goal stays the goal with
// the tiles renamed, so one set of tables also bounds the mirrored board, which reads them
// with the groups turned over (the left column with the two tiles beside its lower end,
// the top two rows less their first column, the same three around the blank's home), and
// the search takes the larger bound.
constexpr int mirrorCell(int n) { return (n % 4) * 4 + n / 4; }
constexpr int mirrorTile(int t) { return mirrorCell(t - 1) + 1; }

// How many ways k of sixteen cells can be taken in order: 16 * 15 * ... * (17 - k).
constexpr std::size_t arrangements(int k)
{
    std::size_t n = 1;
    for (int i = 0; i < k; ++i)
        n *= std::size_t(16 - i);
    return n;
}

// Where each table starts in the one block they are kept in, and the block's size.
constexpr std::size_t tableOffset(int g)
{
    std::size_t offset = 0;
    for (int i = 0; i < g; ++i)
        offset += arrangements(groups[std::size_t(i)].size);
    return offset;
}
inline constexpr std::size_t tablesSize = tableOffset(int(groups.size()));

// The number of an arrangement of k cells (given in the group's order) among all of them:
// each cell counted among the cells the ones before it left free.
inline std::size_t rank(const std::uint8_t *cells, int k)
{
    std::size_t r = 0;
    unsigned taken = 0;
    for (int i = 0; i < k; ++i) {
        const unsigned c = cells[i];
        const unsigned below = unsigned(__builtin_popcount(taken & ((1u << c) - 1)));
        r = r * std::size_t(16 - i) + (c - below);
        taken |= 1u << c;
    }
    return r;
}

// Makes the table of a group into out (arrangements(size) bytes): a search back from the
// goal over the group's tiles and the blank.
void makeTable(const Group &group, std::span<std::uint8_t> out);

// The tables as the build made them, built into the program.
std::span<const std::uint8_t> tables();
// Whether a search has read the tables yet: they are never read before the first hint.
bool tablesRead();

}
