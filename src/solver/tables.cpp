#include "solver/moves.h"
#include "solver/patterns.h"

#include <atomic>

// The tables the build made, put into the program as they are: they are mapped with it,
// cost nothing at start and come in from the disk only as a search reads them. They have a
// section of their own, which the linker lays out beyond the program's other read-only
// data, on 64 kB bounds: the kernel maps the pages of a 64 kB window together, and data
// read at start beside them would bring some of them in (and split the data it reads in
// two, each part with windows of its own).
asm(".section .sdvig_tables, \"a\"\n"
    ".balign 65536\n"
    ".globl sdvig_pattern_tables\n"
    ".hidden sdvig_pattern_tables\n"
    ".type sdvig_pattern_tables, @object\n"
    "sdvig_pattern_tables:\n"
    ".incbin \"" SDVIG_TABLES_FILE "\"\n"
    ".size sdvig_pattern_tables, . - sdvig_pattern_tables\n"
    // The automaton of the moves not to make, after them for the same reason; it is read
    // once into memory of its own.
    ".balign 16\n"
    ".globl sdvig_moves\n"
    ".hidden sdvig_moves\n"
    ".globl sdvig_moves_end\n"
    ".hidden sdvig_moves_end\n"
    "sdvig_moves:\n"
    ".incbin \"" SDVIG_MOVES_FILE "\"\n"
    "sdvig_moves_end:\n"
    ".balign 65536\n"
    ".previous\n");

extern "C" const std::uint8_t sdvig_pattern_tables[];
extern "C" const std::uint8_t sdvig_moves[];
extern "C" const std::uint8_t sdvig_moves_end[];

namespace Solver {
namespace {
std::atomic<bool> read{false};
}

std::span<const std::uint8_t> tables()
{
    read.store(true, std::memory_order_relaxed);
    return {sdvig_pattern_tables, tablesSize};
}

const std::vector<MoveState> &moves()
{
    static const std::vector<MoveState> states =
        movesFromBytes({sdvig_moves, std::size_t(sdvig_moves_end - sdvig_moves)});
    return states;
}

bool tablesRead()
{
    return read.load(std::memory_order_relaxed);
}

}
