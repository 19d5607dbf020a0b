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
    ".balign 65536\n"
    ".previous\n");

extern "C" const std::uint8_t sdvig_pattern_tables[];

namespace Solver {
namespace {
std::atomic<bool> read{false};
}

std::span<const std::uint8_t> tables()
{
    read.store(true, std::memory_order_relaxed);
    return {sdvig_pattern_tables, tablesSize};
}

bool tablesRead()
{
    return read.load(std::memory_order_relaxed);
}

}
