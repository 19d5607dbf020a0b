// Makes the pattern tables and the automaton of the moves not to make at build time, into
// the two files named on the command line, which the build then puts into the program.
#include "solver/moves.h"
#include "solver/patterns.h"

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TABLES MOVES\n", argv[0]);
        return 2;
    }
    std::vector<std::uint8_t> block(Solver::tablesSize);
    // One table a thread: the seven tiles' takes the time.
    std::vector<std::thread> makers;
    std::atomic<bool> sound{true};
    for (int g = 0; g < int(Solver::groups.size()); ++g) {
        const Solver::Group &group = Solver::groups[std::size_t(g)];
        const std::span<std::uint8_t> table(block.data() + Solver::tableOffset(g), Solver::tableBytes(group.size));
        makers.emplace_back([&group, table, &sound] {
            if (!Solver::makeTable(group, table))
                sound = false;
        });
    }
    for (std::thread &t : makers)
        t.join();
    if (!sound) {
        std::fprintf(stderr, "%s: a table's moves and distances are of different parity\n", argv[0]);
        return 1;
    }
    const std::vector<Solver::MoveState> states = Solver::makeMoves(Solver::comparedMoves);
    if (states.size() > Solver::mostMoveStates) {
        std::fprintf(stderr, "%s: the moves' automaton has %zu states, more than %zu\n", argv[0], states.size(),
                     Solver::mostMoveStates);
        return 1;
    }
    const std::vector<std::uint8_t> moves = Solver::movesBytes(states);
    using File = std::pair<const char *, const std::vector<std::uint8_t> *>;
    for (const auto &[name, bytes] : {File{argv[1], &block}, File{argv[2], &moves}}) {
        std::FILE *f = std::fopen(name, "wb");
        if (!f || std::fwrite(bytes->data(), 1, bytes->size(), f) != bytes->size() || std::fclose(f) != 0) {
            std::perror(name);
            return 1;
        }
    }
    return 0;
}
