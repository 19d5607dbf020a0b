#include "solver/moves.h"
#include "solver/patterns.h"

#include <map>
#include <queue>
#include <unordered_map>
#include <unordered_set>

namespace Solver {
namespace {

// A board as sixteen nibbles, the content of cell n in nibble n.
std::uint64_t swapped(std::uint64_t board, int a, int b)
{
    const std::uint64_t x = (board >> (4 * a)) & 15;
    const std::uint64_t y = (board >> (4 * b)) & 15;
    board &= ~((std::uint64_t(15) << (4 * a)) | (std::uint64_t(15) << (4 * b)));
    return board | (x << (4 * b)) | (y << (4 * a));
}

// A sequence of moves: its ways, two bits each, the first lowest, with its length.
std::uint64_t key(int length, std::uint64_t ways)
{
    return ways | (std::uint64_t(length) << 56);
}

struct Made
{
    std::uint64_t ways;
    std::uint64_t board;
    int blank;
};

}

std::vector<MoveState> makeMoves(int longest)
{
    // The forbidden sequences: for each, the cells from which it starts and those from
    // which its last move is made.
    std::unordered_map<std::uint64_t, std::uint16_t> fromStart;
    std::map<std::pair<int, std::uint64_t>, std::uint16_t> beforeLast;
    std::uint64_t start = 0;
    for (int n = 0; n < 16; ++n)
        start |= std::uint64_t(n) << (4 * n);
    std::array<std::vector<Made>, 16> made;
    std::array<std::unordered_set<std::uint64_t>, 16> reached;
    for (int s = 0; s < 16; ++s) {
        made[std::size_t(s)].push_back({0, start, s});
        reached[std::size_t(s)].insert(start);
    }
    for (int length = 1; length <= longest; ++length) {
        for (int s = 0; s < 16; ++s) {
            std::vector<Made> longer;
            for (const Made &m : made[std::size_t(s)]) {
                for (int way = 0; way < 4; ++way) {
                    // Straight back the search never goes.
                    if (length > 1 && (int(m.ways >> (2 * (length - 2))) & 3) == (way ^ 1))
                        continue;
                    const int to = neighbours[std::size_t(m.blank)][std::size_t(way)];
                    if (to < 0)
                        continue;
                    const std::uint64_t ways = m.ways | (std::uint64_t(way) << (2 * (length - 1)));
                    // Its ends, the sequences that start later in it: one that is
                    // forbidden from where it starts forbids this one.
                    bool forbidden = false;
                    for (int k = 1, at = s; k < length && !forbidden; ++k) {
                        at = neighbours[std::size_t(at)][(ways >> (2 * (k - 1))) & 3];
                        const auto end = fromStart.find(key(length - k, ways >> (2 * k)));
                        forbidden = end != fromStart.end() && (end->second >> at & 1);
                    }
                    if (forbidden)
                        continue;
                    const std::uint64_t board = swapped(m.board, m.blank, to);
                    if (!reached[std::size_t(s)].insert(board).second) {
                        fromStart[key(length, ways)] |= std::uint16_t(1u << s);
                        beforeLast[{length, ways}] |= std::uint16_t(1u << m.blank);
                        continue;
                    }
                    longer.push_back({ways, board, to});
                }
            }
            made[std::size_t(s)] = std::move(longer);
        }
    }

    // The automaton (Aho and Corasick 1975): a tree of the forbidden sequences' starts,
    // each state standing for the longest of them that the moves made end with.
    std::vector<std::array<int, 4>> child(1, {-1, -1, -1, -1});
    std::vector<std::uint16_t> ends(1, 0);
    for (const auto &[sequence, cells] : beforeLast) {
        int q = 0;
        for (int i = 0; i < sequence.first; ++i) {
            const std::size_t way = (sequence.second >> (2 * i)) & 3;
            if (child[std::size_t(q)][way] < 0) {
                child[std::size_t(q)][way] = int(child.size());
                child.push_back({-1, -1, -1, -1});
                ends.push_back(0);
            }
            q = child[std::size_t(q)][way];
        }
        ends[std::size_t(q)] |= cells;
    }
    const std::size_t count = child.size();
    std::vector<std::array<int, 4>> next(count);
    std::vector<int> fallback(count, 0);
    std::queue<int> queue;
    queue.push(0);
    while (!queue.empty()) {
        const std::size_t q = std::size_t(queue.front());
        queue.pop();
        // A sequence that ends the one a state stands for ends with its moves too.
        ends[q] |= ends[std::size_t(fallback[q])];
        for (std::size_t way = 0; way < 4; ++way) {
            const int c = child[q][way];
            if (c < 0) {
                next[q][way] = q == 0 ? 0 : next[std::size_t(fallback[q])][way];
                continue;
            }
            fallback[std::size_t(c)] = q == 0 ? 0 : next[std::size_t(fallback[q])][way];
            next[q][way] = c;
            queue.push(c);
        }
    }

    // The states told apart only by what they forbid now and after (Moore 1956): the
    // automaton shrinks by a fifth.
    std::vector<MoveState> steps(count);
    for (std::size_t q = 0; q < count; ++q) {
        for (std::size_t way = 0; way < 4; ++way)
            steps[q][way].forbidden = ends[std::size_t(next[q][way])];
    }
    std::vector<int> kind(count);
    int kinds = 0;
    {
        std::map<std::array<std::uint16_t, 4>, int> seen;
        for (std::size_t q = 0; q < count; ++q) {
            const std::array<std::uint16_t, 4> forbids{steps[q][0].forbidden, steps[q][1].forbidden,
                                                       steps[q][2].forbidden, steps[q][3].forbidden};
            kind[q] = seen.emplace(forbids, int(seen.size())).first->second;
        }
        kinds = int(seen.size());
    }
    for (;;) {
        std::map<std::array<int, 5>, int> seen;
        std::vector<int> finer(count);
        for (std::size_t q = 0; q < count; ++q) {
            std::array<int, 5> what{kind[q]};
            for (std::size_t way = 0; way < 4; ++way)
                what[way + 1] = kind[std::size_t(next[q][way])];
            finer[q] = seen.emplace(what, int(seen.size())).first->second;
        }
        kind = std::move(finer);
        if (int(seen.size()) == kinds)
            break;
        kinds = int(seen.size());
    }
    // Numbered in the order first met, so that the state before any move stays 0.
    std::vector<int> number(std::size_t(kinds), -1);
    std::vector<MoveState> states;
    for (std::size_t q = 0; q < count; ++q) {
        if (number[std::size_t(kind[q])] >= 0)
            continue;
        number[std::size_t(kind[q])] = int(states.size());
        states.push_back(steps[q]);
    }
    for (std::size_t q = 0; q < count; ++q) {
        MoveState &state = states[std::size_t(number[std::size_t(kind[q])])];
        for (std::size_t way = 0; way < 4; ++way)
            state[way].next = std::uint16_t(number[std::size_t(kind[std::size_t(next[q][way])])]);
    }
    return states;
}

std::vector<std::uint8_t> movesBytes(const std::vector<MoveState> &states)
{
    std::vector<std::uint8_t> bytes;
    for (const MoveState &state : states) {
        for (const Step &step : state) {
            for (const std::uint16_t half : {step.next, step.forbidden}) {
                bytes.push_back(std::uint8_t(half & 0xFF));
                bytes.push_back(std::uint8_t(half >> 8));
            }
        }
    }
    return bytes;
}

std::vector<MoveState> movesFromBytes(std::span<const std::uint8_t> bytes)
{
    std::vector<MoveState> states(bytes.size() / sizeof(MoveState));
    std::size_t i = 0;
    const auto half = [&] {
        const auto value = std::uint16_t(bytes[i] | (bytes[i + 1] << 8));
        i += 2;
        return value;
    };
    for (MoveState &state : states) {
        for (Step &step : state) {
            step.next = half();
            step.forbidden = half();
        }
    }
    return states;
}

}
