// The rules of the board without any window: moves, the solved test, the deal, the clock
// and the layout of the cell frames.
#include "game/board.h"
#include "game/cellframes.h"
#include "game/clock.h"
#include "game/deal.h"
#include "support/boards.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <queue>
#include <random>
#include <vector>

using namespace Game;
using TestSupport::blankIn;

Q_DECLARE_METATYPE(Game::Board)

namespace {

// A board with the listed pieces (tile numbers, 16 = blank) in cells 0 to 15.
Board boardOf(std::array<int, 16> pieceInCell)
{
    Board b;
    for (int n = 0; n < 16; ++n)
        b.place(pieceInCell[n], cellOrigin(n));
    return b;
}

// Whether a w x h board, given as the piece in each cell (0 the blank) with the blank
// home in the last cell, can be slid into order. Written from the textbook rule, apart
// from the board's own: on an odd width the inversions of the tiles must be even; on an
// even width their parity must match the blank's rows from the bottom row.
bool solvableByInversions(const std::vector<int> &cells, int w, int h)
{
    int inversions = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t j = i + 1; j < cells.size(); ++j)
            if (cells[i] && cells[j] && cells[i] > cells[j])
                ++inversions;
    if (w % 2 == 1)
        return inversions % 2 == 0;
    const int blankRow = int(std::find(cells.begin(), cells.end(), 0) - cells.begin()) / w;
    return (inversions + (h - 1 - blankRow)) % 2 == 0;
}

// Every arrangement of a small board that slides back to order, by breadth-first search.
std::map<std::vector<int>, bool> reachableFromSolved(int w, int h)
{
    std::vector<int> solved(w * h);
    for (int i = 0; i + 1 < w * h; ++i)
        solved[i] = i + 1;
    std::map<std::vector<int>, bool> seen{{solved, true}};
    std::queue<std::vector<int>> todo;
    todo.push(solved);
    while (!todo.empty()) {
        const std::vector<int> b = todo.front();
        todo.pop();
        const int e = int(std::find(b.begin(), b.end(), 0) - b.begin());
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int x = e % w + dx;
            const int y = e / w + dy;
            if (x < 0 || x >= w || y < 0 || y >= h)
                continue;
            std::vector<int> next = b;
            std::swap(next[e], next[y * w + x]);
            if (seen.emplace(next, true).second)
                todo.push(next);
        }
    }
    return seen;
}

std::vector<int> cellsOf(const Board &b)
{
    std::vector<int> cells(16);
    for (int k = 1; k <= 16; ++k)
        cells[b.cellOf(k)] = k == blank ? 0 : k;
    return cells;
}

}

class TestGame : public QObject
{
    Q_OBJECT

private slots:
    void cellsAndHomes()
    {
        QCOMPARE(cellOrigin(0), (Pos{120, 240}));
        QCOMPARE(cellOrigin(3), (Pos{3000, 240}));
        QCOMPARE(cellOrigin(12), (Pos{120, 2760}));
        QCOMPARE(home(16), (Pos{3000, 2760}));
        Board b;
        QVERIFY(b.isSolved());
        QCOMPARE(b.at(7), (Pos{2040, 1080}));
    }

    void move_data()
    {
        QTest::addColumn<Board>("board");
        QTest::addColumn<int>("tile");
        QTest::addColumn<bool>("moves");
        // Blank in cell 5 (Left 1080, Top 1080); its neighbours are cells 4, 6, 1 and 9.
        const Board b = blankIn(5);
        QTest::newRow("blank to the right") << b << 5 << true;   // tile 5 in cell 4
        QTest::newRow("blank to the left") << b << 7 << true;    // tile 7 in cell 6
        QTest::newRow("blank below") << b << 2 << true;          // tile 2 in cell 1
        QTest::newRow("blank above") << b << 10 << true;         // tile 10 in cell 9
        QTest::newRow("diagonal") << b << 1 << false;
        QTest::newRow("two away in the row") << b << 8 << false;
        QTest::newRow("two away in the column") << b << 14 << false;
        // Blank in cell 4 (Left 120), tile 4 at the end of the row above it in cell 3.
        QTest::newRow("no wrap from a row end") << blankIn(4) << 4 << false;
        QTest::newRow("no wrap to a row start") << blankIn(3) << 5 << false;
    }

    void move()
    {
        QFETCH(Board, board);
        QFETCH(int, tile);
        QFETCH(bool, moves);
        const Pos tileWas = board.at(tile);
        const Pos blankWas = board.at(blank);
        QCOMPARE(board.blankBeside(tile).has_value(), moves);
        if (moves) {
            QCOMPARE(*board.blankBeside(tile), blankWas);
            board.swapWithBlank(tile);
            QCOMPARE(board.at(tile), blankWas);
            QCOMPARE(board.at(blank), tileWas);
        }
    }

    void pieceUnderAPoint()
    {
        const Board b;
        QCOMPARE(b.pieceAt({120, 240}), 1);
        QCOMPARE(b.pieceAt({120 + 854, 240 + 734}), 1);
        QCOMPARE(b.pieceAt({120 + 855, 240}), 0); // the gap between labels
        QCOMPARE(b.pieceAt({3500, 3000}), 16);
    }

    void solvedTest()
    {
        Board b;
        b.swapWithBlank(15);
        QVERIFY(!b.isSolved());
        b.swapWithBlank(15);
        QVERIFY(b.isSolved());
        // Every tile home but two exchanged: not solved, and never solvable.
        Board swapped = boardOf({2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        QVERIFY(!swapped.isSolved());
        QVERIFY(!swapped.isSolvable());
        QVERIFY(Board().isSolvable());
        QVERIFY(blankIn(0).isSolvable() == false); // a lone blank/tile swap is one transposition, distance 6
        Board moved;
        moved.swapWithBlank(12);
        moved.swapWithBlank(8);
        QVERIFY(moved.isSolvable());
    }

    // The check must look at every piece: a board with only one pair out of place,
    // for every piece, is not solved.
    void solvedTestLooksAtEveryPiece()
    {
        for (int k = 1; k <= 16; ++k) {
            std::array<int, 16> cells{};
            for (int n = 0; n < 16; ++n)
                cells[n] = n + 1;
            const int other = k % 16; // the next cell, the first after the last
            std::swap(cells[k - 1], cells[other]);
            QVERIFY2(!boardOf(cells).isSolved(), qPrintable(QString::number(k)));
        }
    }

    // The judge the deals are tested against agrees with a search of every
    // arrangement on the small boards.
    void inversionRuleMatchesTheSearch()
    {
        for (auto [w, h] : {std::pair{2, 2}, {3, 2}, {2, 3}}) {
            const auto reachable = reachableFromSolved(w, h);
            std::vector<int> cells(w * h);
            for (int i = 0; i < w * h; ++i)
                cells[i] = i;
            int count = 0;
            do {
                QCOMPARE(solvableByInversions(cells, w, h), reachable.count(cells) == 1);
                ++count;
            } while (std::next_permutation(cells.begin(), cells.end()));
            // Half of all arrangements can be reached.
            QCOMPARE(int(reachable.size()) * 2, count);
        }
    }

    void pickOrderFromTheDrawnNumbers()
    {
        const auto zeros = pickOrder([] { return 0.0; });
        for (int n = 0; n < 16; ++n)
            QCOMPARE(zeros[n], n + 1);

        const auto nearlyOne = pickOrder([] { return std::nextafter(1.0, 0.0); });
        const std::array<int, 16> expected{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 16};
        QCOMPARE(nearlyOne, expected);

        // The worked example: 0.5 picks 8 from the full list, then 0.99 picks 15.
        std::vector<double> draws{0.5, 0.99};
        std::size_t i = 0;
        const auto example = pickOrder([&] { return i < draws.size() ? draws[i++] : 0.0; });
        QCOMPARE(example[0], 8);
        QCOMPARE(example[1], 15);
        QCOMPARE(i, draws.size());
    }

    void dealKeepsTheBlankAndCanBeWon()
    {
        // Always 0: nothing moves, and the solved board is solvable as it stands.
        Board still;
        deal(still, [] { return 0.0; });
        QVERIFY(still.isSolved());

        // Just below 1: tile n to the cell of tile 16 - n, an odd reversal that the
        // exchange of tiles 1 and 2 makes winnable.
        Board reversed;
        deal(reversed, [] { return std::nextafter(1.0, 0.0); });
        QCOMPARE(reversed.at(blank), home(blank));
        QCOMPARE(reversed.at(1), home(14));
        QCOMPARE(reversed.at(2), home(15));
        QCOMPARE(reversed.at(3), home(13));
        QCOMPARE(reversed.at(15), home(1));
        QVERIFY(reversed.isSolvable());

        // Many seeds, from the solved board and from a board with the blank elsewhere.
        std::mt19937 engine(20261222);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        const Random random = [&] { return uniform(engine); };
        for (const Board &start : {Board(), blankIn(0), blankIn(6)}) {
            for (int game = 0; game < 2000; ++game) {
                Board b = start;
                deal(b, random);
                QCOMPARE(b.at(blank), start.at(blank));
                QVERIFY(b.isSolvable());
                QVERIFY(solvableByInversions(cellsOf(b), 4, 4));
                std::array<bool, 16> taken{};
                for (int k = 1; k <= 16; ++k) {
                    const int n = b.cellOf(k);
                    QVERIFY(n >= 0 && !taken[n]);
                    taken[n] = true;
                }
            }
        }
    }

    void clockText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        for (auto [count, text] : std::initializer_list<std::pair<int, const char *>>{
                 {0, "000"}, {1, "001"}, {9, "009"}, {10, "010"}, {99, "099"}, {100, "100"},
                 {999, "999"}, {1000, "999"}, {32767, "999"}})
            QTest::addRow("%d", count) << count << QString::fromLatin1(text);
    }

    void clockText()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(Game::clockText(std::int16_t(count))), text);
    }

    void clockStopsAtItsLargestCount()
    {
        QCOMPARE(tick(0), std::int16_t(1));
        QCOMPARE(tick(32766), std::int16_t(32767));
        QCOMPARE(tick(32767), std::int16_t(32767));
    }

    void cellFramesAreTheTemplateMoved()
    {
        CellFrames f = designFrames();
        layoutCellFrames(f);
        QCOMPARE(f.shape1[15], (Rect{3055, 2815, 750, 630}));
        QCOMPARE(f.lines[niz1][15], (Line{3000, 3480, 3855, 3480}));
        for (int n = 0; n < 16; ++n) {
            const int dx = 960 * (n % 4);
            const int dy = 840 * (n / 4);
            QCOMPARE(f.shape1[n], (Rect{fillTemplate.left + dx, fillTemplate.top + dy, 750, 630}));
            for (int a = 0; a < lineArrayCount; ++a) {
                const Line &t = frameTemplate[a];
                QCOMPARE(f.lines[a][n], (Line{t.x1 + dx, t.y1 + dy, t.x2 + dx, t.y2 + dy}));
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestGame)
#include "tst_game.moc"
