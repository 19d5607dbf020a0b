// The hint's solver without any window: shortest lengths known from elsewhere, against a
// plain search of its own, every way legal and ending at home.
#include "solver/guide.h"
#include "solver/moves.h"
#include "solver/solver.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <queue>
#include <random>
#include <unordered_map>
#include <vector>

using Solver::Cells;

Q_DECLARE_METATYPE(Solver::Cells)

namespace {

constexpr Cells home{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};

int cellOfTile(const Cells &cells, int tile)
{
    return int(std::find(cells.begin(), cells.end(), tile) - cells.begin());
}

bool besideEachOther(int a, int b)
{
    return (a / 4 == b / 4 && std::abs(a - b) == 1) || std::abs(a - b) == 4;
}

// The boards of the published sets are written for the goal with the blank first and tile
// t on cell t; turned half round, with tile t named 16 - t, they are boards of ours.
Cells fromBlankFirst(const Cells &theirs)
{
    Cells ours{};
    for (int n = 0; n < 16; ++n)
        ours[std::size_t(15 - n)] = std::uint8_t(theirs[std::size_t(n)] == 0 ? 0 : 16 - theirs[std::size_t(n)]);
    return ours;
}

// A plain IDA* of its own, bounded by the Manhattan distance with the linear conflicts
// (two tiles of one line, both at home in it, in the wrong order: one of them steps
// aside and back), to check the lengths against on boards short enough for it.
class PlainSearch
{
public:
    explicit PlainSearch(Cells cells) : m_cells(cells) {}

    int length()
    {
        for (int limit = safeBound();; limit += 2) {
            if (look(limit, 0, -1))
                return limit;
        }
    }

private:
    bool look(int limit, int moves, int from)
    {
        const int h = safeBound();
        if (moves + h > limit)
            return false;
        if (h == 0)
            return true;
        const int blank = cellOfTile(m_cells, 0);
        for (const int to : {blank + 1, blank - 1, blank + 4, blank - 4}) {
            if (to < 0 || to > 15 || to == from || !besideEachOther(blank, to))
                continue;
            std::swap(m_cells[std::size_t(blank)], m_cells[std::size_t(to)]);
            const bool found = look(limit, moves + 1, blank);
            std::swap(m_cells[std::size_t(blank)], m_cells[std::size_t(to)]);
            if (found)
                return true;
        }
        return false;
    }

    // The Manhattan distance and, for each line, 2 for each tile that must leave it: the
    // tiles of the line at home in it less the longest run of them in the right order.
    int safeBound() const
    {
        int total = 0;
        for (int n = 0; n < 16; ++n) {
            const int t = m_cells[std::size_t(n)];
            if (t)
                total += std::abs(n / 4 - (t - 1) / 4) + std::abs(n % 4 - (t - 1) % 4);
        }
        for (int line = 0; line < 4; ++line) {
            std::vector<int> row, column;
            for (int i = 0; i < 4; ++i) {
                const int a = m_cells[std::size_t(4 * line + i)];
                if (a && (a - 1) / 4 == line)
                    row.push_back(a);
                const int c = m_cells[std::size_t(line + 4 * i)];
                if (c && (c - 1) % 4 == line)
                    column.push_back(c);
            }
            total += 2 * (int(row.size()) - longestRising(row)) + 2 * (int(column.size()) - longestRising(column));
        }
        return total;
    }

    static int longestRising(const std::vector<int> &v)
    {
        std::vector<int> best(v.size(), 1);
        int most = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (v[j] < v[i])
                    best[i] = std::max(best[i], best[j] + 1);
            }
            most = std::max(most, best[i]);
        }
        return most;
    }

    Cells m_cells;
};

// Slides the tiles in order, each only when it stands beside the blank; whether they all
// could and the board came home.
bool leadsHome(Cells cells, const std::vector<std::uint8_t> &tiles)
{
    for (const std::uint8_t t : tiles) {
        if (t < 1 || t > 15 || !besideEachOther(cellOfTile(cells, t), cellOfTile(cells, 0)))
            return false;
        cells = Solver::slid(cells, t);
    }
    return cells == home;
}

Cells randomWalk(std::mt19937 &random, int steps)
{
    Cells cells = home;
    for (int i = 0; i < steps; ++i) {
        const int blank = cellOfTile(cells, 0);
        const int to = std::array{blank + 1, blank - 1, blank + 4, blank - 4}[random() % 4];
        if (to >= 0 && to <= 15 && besideEachOther(blank, to))
            cells = Solver::slid(cells, cells[std::size_t(to)]);
    }
    return cells;
}

// The blank of a group's state (its k tiles' cells, then the blank's) steps to the cell
// beside it; a tile of the group standing there steps the other way. 1 when one did: the
// only steps the group's table counts.
template <std::size_t N>
int stepBlank(std::array<int, N> &at, int k, int to)
{
    int step = 0;
    for (int t = 0; t < k; ++t) {
        if (at[std::size_t(t)] == to) {
            at[std::size_t(t)] = at[std::size_t(k)];
            step = 1;
        }
    }
    at[std::size_t(k)] = to;
    return step;
}

// The fewest moves of a group's tiles from the cells given (the first of `cells`, one a
// tile) to their homes with the blank home, the blank anywhere else at the start.
int fewestMoves(const Solver::Group &group, const std::array<std::uint8_t, 16> &cells)
{
    const int k = group.size;
    // A state: the tiles' cells and then the blank's, four bits each.
    const auto number = [k](const std::array<int, 8> &at) {
        std::uint64_t n = 0;
        for (int i = 0; i <= k; ++i)
            n = n << 4 | std::uint64_t(at[std::size_t(i)]);
        return n;
    };
    const auto apart = [&group, k](const std::array<int, 8> &at) {
        int total = 0;
        for (int i = 0; i < k; ++i)
            total += Solver::distance(group.tiles[std::size_t(i)], at[std::size_t(i)]);
        return total;
    };
    std::unordered_map<std::uint64_t, int> moves;
    // Open states by the moves made plus the distances left, a list for each.
    std::vector<std::vector<std::array<int, 8>>> open(128);
    std::array<int, 8> start{};
    unsigned taken = 0;
    for (int i = 0; i < k; ++i) {
        start[std::size_t(i)] = cells[std::size_t(i)];
        taken |= 1u << cells[std::size_t(i)];
    }
    for (int blank = 0; blank < 16; ++blank) {
        if (taken & (1u << blank))
            continue;
        start[std::size_t(k)] = blank;
        moves[number(start)] = 0;
        open[std::size_t(apart(start))].push_back(start);
    }
    for (std::size_t f = 0; f < open.size(); ++f) {
        for (std::size_t i = 0; i < open[f].size(); ++i) {
            const std::array<int, 8> at = open[f][i];
            const int cost = moves[number(at)];
            const int left = apart(at);
            if (std::size_t(cost + left) != f)
                continue;
            const int blank = at[std::size_t(k)];
            if (left == 0 && blank == 15)
                return cost;
            for (const int to : {blank + 1, blank - 1, blank + 4, blank - 4}) {
                if (to < 0 || to > 15 || !besideEachOther(blank, to))
                    continue;
                std::array<int, 8> next = at;
                const int step = stepBlank(next, k, to);
                const auto known = moves.find(number(next));
                if (known != moves.end() && known->second <= cost + step)
                    continue;
                moves[number(next)] = cost + step;
                open[std::size_t(cost + step + apart(next))].push_back(next);
            }
        }
    }
    return -1;
}

}

class TestSolver : public QObject
{
    Q_OBJECT
private slots:
    void knownLengths_data()
    {
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<int>("length");
        QTest::newRow("home") << home << 0;
        QTest::newRow("one move") << Cells{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15} << 1;
        QTest::newRow("blank in the first cell")
            << Cells{0, 1, 2, 3, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12} << 6;
        // The first three of Korf's hundred random boards (1985), with their published lengths.
        QTest::newRow("Korf 1") << fromBlankFirst({14, 13, 15, 7, 11, 12, 9, 5, 6, 0, 2, 1, 4, 8, 10, 3}) << 57;
        QTest::newRow("Korf 2") << fromBlankFirst({13, 5, 4, 10, 9, 12, 8, 14, 2, 3, 7, 1, 0, 15, 11, 6}) << 55;
        QTest::newRow("Korf 3") << fromBlankFirst({14, 7, 8, 2, 13, 11, 10, 4, 9, 12, 5, 0, 3, 6, 1, 15}) << 59;
    }

    void knownLengths()
    {
        QFETCH(Cells, cells);
        QFETCH(int, length);
        const auto solution = Solver::solve(cells);
        QVERIFY(solution);
        QCOMPARE(int(solution->tiles.size()), length);
        QVERIFY(leadsHome(cells, solution->tiles));
    }

    // Random boards a few dozen moves from home, against the plain search.
    void agreesWithPlainSearch()
    {
        std::mt19937 random(38);
        for (int i = 0; i < 40; ++i) {
            const Cells cells = randomWalk(random, 60);
            const auto solution = Solver::solve(cells);
            QVERIFY(solution);
            QVERIFY(leadsHome(cells, solution->tiles));
            QCOMPARE(int(solution->tiles.size()), PlainSearch(cells).length());
        }
    }

    // Deals of every kind, too long for the plain search: legal ways home, never shorter
    // than the bound the search started from.
    void randomDeals()
    {
        std::mt19937 random(15);
        for (int i = 0; i < 10; ++i) {
            Cells cells = home;
            do
                std::shuffle(cells.begin(), cells.end(), random);
            while (!Solver::isSolvable(cells));
            const auto solution = Solver::solve(cells);
            QVERIFY(solution);
            QVERIFY(leadsHome(cells, solution->tiles));
            QVERIFY(Solver::lowerBound(cells) <= int(solution->tiles.size()));
        }
    }

    void unsolvableAndOffTheGrid()
    {
        Cells swapped = home;
        std::swap(swapped[0], swapped[1]);
        QVERIFY(!Solver::isSolvable(swapped));
        QVERIFY(!Solver::solve(swapped));

        Game::Board board;
        QVERIFY(Solver::cellsOf(board) == home);
        board.place(5, {board.at(5).left + 1, board.at(5).top});
        QVERIFY(!Solver::cellsOf(board));
        Game::Board shared;
        shared.place(5, shared.at(6));
        QVERIFY(!Solver::cellsOf(shared));
    }

    // Pressed again and again the guide follows one shortest way, one move fewer each
    // time; a move of the player's off that way is answered by a new search.
    void guideFollowsTheWay()
    {
        const Cells start = fromBlankFirst({14, 13, 15, 7, 11, 12, 9, 5, 6, 0, 2, 1, 4, 8, 10, 3});
        Solver::Guide guide;
        Cells cells = start;
        std::vector<std::uint8_t> tiles;
        for (int left = 57; left > 0; --left) {
            const auto hint = guide.next(cells);
            QVERIFY(hint);
            QCOMPARE(hint->remaining, left - 1);
            tiles.push_back(std::uint8_t(hint->tile));
            cells = Solver::slid(cells, hint->tile);
        }
        QVERIFY(leadsHome(start, tiles));
        const auto done = guide.next(home);
        QVERIFY(done);
        QCOMPARE(done->tile, 0);

        const Cells aside = Solver::slid(start, start[std::size_t(cellOfTile(start, 0) + 1)]);
        QVERIFY(aside != Solver::slid(start, tiles[0]));
        const auto hint = guide.next(aside);
        QVERIFY(hint);
        const auto solution = Solver::solve(aside);
        QCOMPARE(hint->remaining, int(solution->tiles.size()) - 1);
        QCOMPARE(int(Solver::solve(Solver::slid(aside, hint->tile))->tiles.size()), hint->remaining);
    }

    // The moves the search does not make, as the program carries them: from every cell the
    // blank can start on, each sequence of moves the automaton forbids leads to a board that
    // one it lets through leads to, in as many moves or fewer. A move forbidden wrongly
    // loses the ways home through it, which the lengths above show only on a board where
    // no other way is as short.
    void forbiddenMovesHaveAnotherWay()
    {
        const std::vector<Solver::MoveState> &states = Solver::moves();
        int forbidden = 0;
        int strayed = 0;
        for (int s = 0; s < 16; ++s) {
            Cells cells{};
            for (int n = 0; n < 16; ++n)
                cells[std::size_t(n)] = std::uint8_t((n + 16 - s) % 16);
            std::map<Cells, int> let;
            std::vector<std::pair<Cells, int>> stopped;
            const auto walk = [&](auto &&self, int blank, int from, unsigned state, int moves) -> void {
                const auto [known, fresh] = let.emplace(cells, moves);
                known->second = std::min(known->second, moves);
                if (moves == Solver::comparedMoves)
                    return;
                for (std::size_t way = 0; way < 4; ++way) {
                    const int to = Solver::neighbours[std::size_t(blank)][way];
                    if (to < 0 || to == from)
                        continue;
                    const Solver::Step step = states[state][way];
                    strayed += step.next >= states.size();
                    std::swap(cells[std::size_t(blank)], cells[std::size_t(to)]);
                    if (step.forbidden >> blank & 1)
                        stopped.emplace_back(cells, moves + 1);
                    else if (step.next < states.size())
                        self(self, to, blank, step.next, moves + 1);
                    std::swap(cells[std::size_t(blank)], cells[std::size_t(to)]);
                }
            };
            walk(walk, s, -1, 0, 0);
            for (const auto &[board, moves] : stopped) {
                const auto other = let.find(board);
                QVERIFY(other != let.end());
                QVERIFY(other->second <= moves);
            }
            forbidden += int(stopped.size());
        }
        QCOMPARE(strayed, 0);
        QVERIFY(forbidden > 0);
    }

    // The tables of the small groups as the program carries them, against a search of the
    // test's own over the group's tiles and the blank: the fewest moves of the tiles for
    // every way they can stand, less their distances from home, halved, at most 3. A
    // table that counted too few moves would still give shortest ways, only slower.
    void smallTables()
    {
        int checked = 0;
        for (int g = 0; g < int(Solver::groups.size()); ++g) {
            const Solver::Group &group = Solver::groups[std::size_t(g)];
            const int k = group.size;
            if (k > 3)
                continue;
            ++checked;
            // A state: the tiles' cells and then the blank's, four bits each.
            using State = std::array<int, 4>;
            const auto number = [k](const State &at) {
                int n = 0;
                for (int i = 0; i <= k; ++i)
                    n = n * 16 + at[std::size_t(i)];
                return n;
            };
            std::map<int, int> moves;
            using Entry = std::pair<int, State>;
            std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
            State goal{};
            for (int i = 0; i < k; ++i)
                goal[std::size_t(i)] = group.tiles[std::size_t(i)] - 1;
            goal[std::size_t(k)] = 15;
            moves[number(goal)] = 0;
            open.push({0, goal});
            while (!open.empty()) {
                const auto [cost, at] = open.top();
                open.pop();
                if (moves[number(at)] < cost)
                    continue;
                const int blank = at[std::size_t(k)];
                for (const int to : {blank + 1, blank - 1, blank + 4, blank - 4}) {
                    if (to < 0 || to > 15 || !besideEachOther(blank, to))
                        continue;
                    State next = at;
                    const int step = stepBlank(next, k, to);
                    const auto known = moves.find(number(next));
                    if (known == moves.end() || known->second > cost + step) {
                        moves[number(next)] = cost + step;
                        open.push({cost + step, next});
                    }
                }
            }
            QCOMPARE(moves.size(), Solver::arrangements(k + 1));

            // Every way the tiles can stand, the blank anywhere else.
            const std::uint8_t *table = Solver::tables().data() + Solver::tableOffset(g);
            std::map<int, int> least;
            for (const auto &[n, cost] : moves) {
                const auto known = least.find(n / 16);
                if (known == least.end() || known->second > cost)
                    least[n / 16] = cost;
            }
            QCOMPARE(least.size(), Solver::arrangements(k));
            std::vector<int> beyond(least.size());
            for (const auto &[n, fewest] : least) {
                std::array<std::uint8_t, 3> cells{};
                int apart = 0;
                for (int i = k - 1, rest = n; i >= 0; --i, rest /= 16) {
                    cells[std::size_t(i)] = std::uint8_t(rest % 16);
                    apart += Solver::distance(group.tiles[std::size_t(i)], rest % 16);
                }
                QCOMPARE((fewest - apart) % 2, 0);
                const std::size_t r = Solver::rank(cells.data(), k);
                beyond[r] = (fewest - apart) / 2;
            }
            // Each line's floor is its entries' least value, capped; an entry is its value, or
            // the floor and the most a quarter of a byte holds where that is less.
            const std::size_t block = Solver::blockEntries(k);
            for (std::size_t r = 0; r < beyond.size(); ++r) {
                const auto first = beyond.begin() + std::ptrdiff_t(r / block * block);
                const auto last = beyond.begin() + std::ptrdiff_t(std::min(beyond.size(), r / block * block + block));
                const int floor = std::min(*std::min_element(first, last), int(Solver::entryMost));
                QCOMPARE(int(Solver::blockFloor(table, k, r)), floor);
                QCOMPARE(int(Solver::entry(table, k, r)), std::min(beyond[r], floor + int(Solver::entryMost)));
            }
        }
        QVERIFY(checked > 0);
    }

    // The large groups' tables on a few random ways their tiles can stand, against an A* of
    // the test's own from there (the blank on any free cell) to the tiles home and the
    // blank home, the blank's steps past other tiles free and the tiles' distances its
    // guide. The small tables are read whole above; these are made by the same search, but
    // the seven tiles' alone lean on its taking the blank's regions together.
    void largeTables()
    {
        std::mt19937 random(7);
        for (int g = 0; g < int(Solver::groups.size()); ++g) {
            const Solver::Group &group = Solver::groups[std::size_t(g)];
            const int k = group.size;
            if (k <= 3)
                continue;
            const std::uint8_t *table = Solver::tables().data() + Solver::tableOffset(g);
            for (int sample = 0; sample < 4; ++sample) {
                std::array<std::uint8_t, 16> cells{};
                for (int n = 0; n < 16; ++n)
                    cells[std::size_t(n)] = std::uint8_t(n);
                std::shuffle(cells.begin(), cells.end(), random);
                int apart = 0;
                for (int i = 0; i < k; ++i)
                    apart += Solver::distance(group.tiles[std::size_t(i)], cells[std::size_t(i)]);
                const int fewest = fewestMoves(group, cells);
                QCOMPARE((fewest - apart) % 2, 0);
                // The line's floor is not known here: no more than the value, and the
                // value itself unless it is more than a quarter of a byte above the floor.
                const std::size_t r = Solver::rank(cells.data(), k);
                const int floor = int(Solver::blockFloor(table, k, r));
                QVERIFY(floor <= (fewest - apart) / 2);
                QCOMPARE(int(Solver::entry(table, k, r)),
                         std::min((fewest - apart) / 2, floor + int(Solver::entryMost)));
            }
        }
    }

    void stops()
    {
        const std::atomic<bool> stop{true};
        const Cells hardest{0, 12, 9, 13, 15, 11, 10, 14, 3, 7, 2, 5, 4, 8, 6, 1};
        QVERIFY(!Solver::solve(hardest, &stop));
    }
};

QTEST_APPLESS_MAIN(TestSolver)
#include "tst_solver.moc"
