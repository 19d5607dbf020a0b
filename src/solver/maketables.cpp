// Makes the pattern tables at build time, into the file named on the command line, which
// the build then puts into the program.
#include "solver/patterns.h"

#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::vector<std::uint8_t> block(Solver::tablesSize);
    // One table a thread: the two large ones take the time.
    std::vector<std::thread> makers;
    for (int g = 0; g < int(Solver::groups.size()); ++g) {
        const std::span<std::uint8_t> table(block.data() + Solver::tableOffset(g),
                                            Solver::arrangements(Solver::groups[std::size_t(g)].size));
        makers.emplace_back([g, table] { Solver::makeTable(Solver::groups[std::size_t(g)], table); });
    }
    for (std::thread &t : makers)
        t.join();
    std::FILE *f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(block.data(), 1, block.size(), f) != block.size() || std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
