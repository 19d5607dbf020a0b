#include "solver/patterns.h"

#include <atomic>

// The tables the build made, put into the program as they are: they are mapped with it,
// cost nothing at start and come in from the disk only as a search reads them. They stand
// on 64 kB bounds of their own: the kernel maps the pages of a 64 kB window together, and
// the data beside them, read at start, would bring some of them in otherwise.
asm(".section .rodata\n"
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
