#pragma once

#include "solver/patterns.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The sequences of moves the search need not make. Two sequences that lead from one board to
// the same board lead on to the same boards: the search looks on from the first of them
// alone (the shorter, or of two as long the one whose moves it tries first), and a way
// home that passes through a later one has a way as short or shorter that does not. An
// automaton of the moves made (Taylor and Korf 1993) knows, move by move, whether the
// moves just made end such a sequence; the moves it forbids come to a third of the boards
// the search would look at (see docs/solver.md).
namespace Solver {

// The longest sequences compared. Longer ones forbid more, but the automaton grows about
// fivefold every two moves, and beyond the nearer caches it slows the search more than
// the boards it saves.
inline constexpr int comparedMoves = 10;

struct Step
{
    // The automaton's state after the move.
    std::uint16_t next;
    // The blank's cells, as bits, from which the move ends a sequence not to be made.
    std::uint16_t forbidden;
};

// A state: the steps for the blank's four ways, in the order of `neighbours` (right, left,
// down, up). State 0 is the state before any move.
using MoveState = std::array<Step, 4>;

// The most states the build lets the automaton have (it has 1,291): with the pattern
// tables it stays within the 16 MB they may take.
inline constexpr std::size_t mostMoveStates = 2048;
static_assert(tablesSize + mostMoveStates * sizeof(MoveState) <= 16'000'000, "the tables may take 16 MB");

// Makes the automaton for sequences of up to `longest` moves: from each cell the blank
// starts on, every sequence is made in order of length and, within a length, of the ways
// tried, and one that leads to a board an earlier one led to is forbidden. Only the
// shortest forbidden sequences are kept: no sequence with a forbidden part is made.
std::vector<MoveState> makeMoves(int longest);

// The automaton as the build carries it, and back: four bytes a step, low byte first.
std::vector<std::uint8_t> movesBytes(const std::vector<MoveState> &states);
std::vector<MoveState> movesFromBytes(std::span<const std::uint8_t> bytes);

// The automaton the build made, built into the program.
const std::vector<MoveState> &moves();

}
