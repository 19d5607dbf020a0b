// The hint's search on one core: time to the first move over random deals and over the
// hardest boards there are, a later press on the same way home (as the guide answers it,
// and searched afresh), the boards looked at, the tables' size and what the process holds.
//   taskset -c 0 build/release/bench/bench_solver [deals [seed [hardest]]]
// hardest: "all" (the default), "none", or the number of one 80-move board.
#include "solver/guide.h"
#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

// A board that takes 80 moves, the most any board takes, in reading order with 0 the
// blank, for the goal 1 to 15 and then the blank; its mirror in the diagonal through the
// blank's home takes as many.
constexpr Solver::Cells hardest[] = {
    {0, 12, 9, 13, 15, 11, 10, 14, 3, 7, 2, 5, 4, 8, 6, 1},
};

// Kilobytes, as the kernel counts them for this process.
long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    }
    return -1;
}

Solver::Cells mirrored(const Solver::Cells &cells)
{
    Solver::Cells out{};
    for (int n = 0; n < 16; ++n) {
        const int t = cells[std::size_t(n)];
        out[std::size_t(Solver::mirrorCell(n))] = std::uint8_t(t == 0 ? 0 : Solver::mirrorTile(t));
    }
    return out;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Timed
{
    double ms;
    Solver::Solution solution;
};

Timed timedSolve(const Solver::Cells &cells)
{
    const auto start = Clock::now();
    auto solution = Solver::solve(cells);
    const double ms = msSince(start);
    if (!solution) {
        std::fprintf(stderr, "no solution\n");
        std::exit(1);
    }
    return {ms, *solution};
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

void report(const char *what, const std::vector<double> &ms, double nodes)
{
    double total = 0;
    for (double m : ms)
        total += m;
    std::printf("  %s: median %.3f ms, p99 %.2f ms, worst %.2f ms, mean %.2f ms, mean nodes %.0f\n", what,
                percentile(ms, 0.5), percentile(ms, 0.99), percentile(ms, 1.0), total / double(ms.size()),
                nodes / double(ms.size()));
}

}

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int deals = argc > 1 ? std::atoi(argv[1]) : 1000;
    const unsigned seed = argc > 2 ? unsigned(std::atoi(argv[2])) : 15u;
    const std::string hard = argc > 3 ? argv[3] : "all";

    std::printf("tables: %zu bytes\n", Solver::tablesSize);
    std::printf("resident before the first search: %ld kB\n", statusKb("VmRSS:"));

    std::mt19937 random(seed);
    std::vector<double> first, guided, afresh;
    double nodes = 0, afreshNodes = 0, length = 0;
    std::uint64_t totalNodes = 0;
    double totalMs = 0;
    for (int i = 0; i < deals; ++i) {
        Solver::Cells cells{};
        for (int n = 0; n < 16; ++n)
            cells[std::size_t(n)] = std::uint8_t(n);
        do
            std::shuffle(cells.begin(), cells.end(), random);
        while (!Solver::isSolvable(cells));
        // A fresh guide, as at the first press on a board.
        Solver::Guide guide;
        auto start = Clock::now();
        const auto hint = guide.next(cells);
        first.push_back(msSince(start));
        if (i == 0)
            std::printf("first search of the process: %.2f ms, resident %ld kB\n", first.back(), statusKb("VmRSS:"));
        // The press after the hint's move, as the guide answers it.
        const Solver::Cells next = Solver::slid(cells, hint->tile);
        start = Clock::now();
        guide.next(next);
        guided.push_back(msSince(start));
        // The same two searched afresh, for the boards looked at.
        const Timed t = timedSolve(cells);
        nodes += double(t.solution.nodes);
        length += double(t.solution.tiles.size());
        totalNodes += t.solution.nodes;
        totalMs += t.ms;
        const Timed a = timedSolve(next);
        afresh.push_back(a.ms);
        afreshNodes += double(a.solution.nodes);
    }
    if (deals > 0) {
        std::printf("%d random deals, mean shortest length %.2f, %.1f million boards a second\n", deals,
                    length / deals, double(totalNodes) / totalMs / 1000.0);
        report("first press", first, nodes);
        report("next press along the way", guided, 0);
        report("next press searched afresh", afresh, afreshNodes);
    }

    int number = 0;
    for (const Solver::Cells &h : hardest) {
        for (const Solver::Cells &cells : {h, mirrored(h)}) {
            ++number;
            if (hard == "none" || (hard != "all" && std::atoi(hard.c_str()) != number))
                continue;
            const Timed t = timedSolve(cells);
            std::printf("80-move board %d:", number);
            for (int c : cells)
                std::printf(" %d", c);
            std::printf(": %zu moves, %.2f s, %llu nodes\n", t.solution.tiles.size(), t.ms / 1000,
                        static_cast<unsigned long long>(t.solution.nodes));
        }
    }
    std::printf("resident at the end: %ld kB, at most %ld kB\n", statusKb("VmRSS:"), statusKb("VmHWM:"));
    return 0;
}
