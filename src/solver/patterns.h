#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The pattern tables the search takes its lower bounds from. The tiles are cut into groups
// of seven, six and two. A group's table holds, for every way its tiles can stand, the
// fewest moves of those tiles (the others' moves cost nothing) that take them home with the
// blank home too, wherever it starts. A move moves one tile of one group, so the groups'
// values add up and never count more than the moves a solution needs. The cut is read for
// the board and for its mirror image, and the search takes the larger sum: each is a bound,
// so the larger is one too.
namespace Solver {

// A board as the search keeps it: the tile on each cell, 0 for the blank. The goal is 1 to
// 15 in reading order and the blank in cell 15.
using Cells = std::array<std::uint8_t, 16>;
inline constexpr int blankHome = 15;

// The cells beside cell n, -1 past an edge: right, left, below, above.
inline constexpr std::array<std::array<int, 4>, 16> neighbours = [] {
    std::array<std::array<int, 4>, 16> table{};
    for (int n = 0; n < 16; ++n) {
        table[std::size_t(n)] = {n % 4 < 3 ? n + 1 : -1, n % 4 > 0 ? n - 1 : -1, n < 12 ? n + 4 : -1,
                                 n >= 4 ? n - 4 : -1};
    }
    return table;
}();

struct Group
{
    int size;
    std::array<std::uint8_t, 7> tiles;
};

// The groups that have tables, in the order the one block keeps them. The seven: the two
// bottom rows, around the blank's home. The six: the top two rows without their left
// column, which the two of that column finish. A group of seven is the largest whose table
// fits at a quarter of a byte an entry (14.4 MB), and it sees far more of the tiles'
// getting in each other's way than two groups of six did: random boards are bounded
// higher by this one cut with its mirror than by two cuts of six, six and three with
// theirs, and each board is looked at in two sums, not four (see docs/solver.md).
inline constexpr std::array<Group, 3> groups{{
    {7, {9, 10, 11, 12, 13, 14, 15}},
    {6, {2, 3, 4, 6, 7, 8}},
    {2, {1, 5}},
}};

// A cut: groups (by their place above) that hold every tile once between them.
inline constexpr int cutGroups = 3;
using Cut = std::array<std::uint8_t, cutGroups>;
inline constexpr std::array<Cut, 1> cuts{{{0, 1, 2}}};
static_assert([] {
    for (const Cut &cut : cuts) {
        unsigned tiles = 0;
        for (const std::uint8_t g : cut) {
            for (int i = 0; i < groups[g].size; ++i) {
                if (tiles & (1u << groups[g].tiles[std::size_t(i)]))
                    return false;
                tiles |= 1u << groups[g].tiles[std::size_t(i)];
            }
        }
        if (tiles != 0xFFFEu)
            return false;
    }
    return true;
}(), "every cut holds each tile once");

// The board mirrored in its diagonal from cell 0 to cell 15: the goal stays the goal with
// the tiles renamed, so one set of tables also bounds the mirrored board, which reads them
// with the groups turned over, and the search takes the larger bound.
constexpr int mirrorCell(int n) { return (n % 4) * 4 + n / 4; }
constexpr int mirrorTile(int t) { return mirrorCell(t - 1) + 1; }

// How far tile t on cell n stands from its home, across and down.
constexpr int distance(int t, int n)
{
    const int home = t - 1;
    return (n / 4 > home / 4 ? n / 4 - home / 4 : home / 4 - n / 4) +
           (n % 4 > home % 4 ? n % 4 - home % 4 : home % 4 - n % 4);
}

// How many ways k of sixteen cells can be taken in order: 16 * 15 * ... * (17 - k).
constexpr std::size_t arrangements(int k)
{
    std::size_t n = 1;
    for (int i = 0; i < k; ++i)
        n *= std::size_t(16 - i);
    return n;
}

// A table keeps a quarter of a byte an entry: how many moves its tiles need beyond the
// distances they stand from home, halved. Each move of a tile takes it a cell nearer home
// or farther, so the moves a group needs and its distances differ by an even number; the
// distances are counted as the search goes, the same for every sum. The entries are
// counted from a floor, a quarter of a byte for each block of 256 of them after the
// entries: the least value of the block, 3 where that is more. An entry more than 3
// above its floor counts as 3 above, which never counts too many. 6% of the seven tiles'
// entries are more than 3, and a cap at 3 with no floor lost 0.15 of a move of the mean
// bound over random deals; with the floors it is within 0.02 of the exact values', for
// 62 kB more, small enough to stay in the processor's nearer caches (see docs/solver.md).
inline constexpr int entryBits = 2;
inline constexpr unsigned entryMost = (1u << entryBits) - 1;
inline constexpr int entriesPerByte = 8 / entryBits;
constexpr std::size_t blockEntries(int) { return 256; }
constexpr std::size_t entryBytes(int k) { return arrangements(k) / entriesPerByte; }
constexpr std::size_t floorBytes(int k)
{
    return ((arrangements(k) + blockEntries(k) - 1) / blockEntries(k) + entriesPerByte - 1) / entriesPerByte;
}
// A table: its entries, then its blocks' floors.
constexpr std::size_t tableBytes(int k) { return entryBytes(k) + floorBytes(k); }

// Where the table of group g starts in the one block they are kept in, and the block's size.
constexpr std::size_t tableOffset(int g)
{
    std::size_t offset = 0;
    for (int i = 0; i < g; ++i)
        offset += tableBytes(groups[std::size_t(i)].size);
    return offset;
}
inline constexpr std::size_t tablesSize = tableOffset(int(groups.size()));
static_assert(tablesSize <= 16'000'000, "the tables may take 16 MB");

// The number of an arrangement of k cells (given in the group's order) among all of them:
// each cell counted among the cells the ones before it left free. The cells before it
// that lie lower are counted one by one: the program is built for every x86-64, where
// counting a word's bits is a call into the compiler's library. The search gives the
// groups' sizes as constants, and the loops are unrolled whole, which the optimiser does
// not do by itself for loops in loops: the search looks at a fifth more boards a second.
inline std::size_t rank(const std::uint8_t *cells, int k)
{
    std::size_t r = 0;
#pragma GCC unroll 8
    for (int i = 0; i < k; ++i) {
        unsigned below = 0;
#pragma GCC unroll 8
        for (int j = 0; j < i; ++j)
            below += cells[j] < cells[i];
        r = r * std::size_t(16 - i) + (cells[i] - below);
    }
    return r;
}

// The quarter of a byte numbered i from `bits`.
inline unsigned quarter(const std::uint8_t *bits, std::size_t i)
{
    return (bits[i / entriesPerByte] >> ((i % entriesPerByte) * entryBits)) & entryMost;
}

// The floor of the block of entry r of the table of a group of k tiles.
inline unsigned blockFloor(const std::uint8_t *table, int k, std::size_t r)
{
    return quarter(table + entryBytes(k), r / blockEntries(k));
}

// The value of entry r of the table of a group of k tiles.
inline unsigned entry(const std::uint8_t *table, int k, std::size_t r)
{
    return blockFloor(table, k, r) + quarter(table, r);
}

// Makes the table of a group into out (tableBytes(size) bytes): a search back from the goal
// over the group's tiles and the blank. False if the table is not what it should be: a
// group's moves and its distances from home of another parity.
bool makeTable(const Group &group, std::span<std::uint8_t> out);

// The tables as the build made them, built into the program.
std::span<const std::uint8_t> tables();
// Whether a search has read the tables yet: they are never read before the first hint.
bool tablesRead();

}
