// Playing from the keyboard: which tile an arrow slides, at every edge of the board.
#include "game/arrows.h"
#include "game/board.h"
#include "support/boards.h"

#include <QTest>

using namespace Game;

Q_DECLARE_METATYPE(Game::Arrow)

using TestSupport::blankIn;

namespace {

const char *arrowName(Arrow a)
{
    switch (a) {
    case Arrow::Left: return "Left";
    case Arrow::Right: return "Right";
    case Arrow::Up: return "Up";
    case Arrow::Down: return "Down";
    }
    return "?";
}

}

class TestGameArrows : public QObject
{
    Q_OBJECT

private slots:
    void tileForArrow_data()
    {
        QTest::addColumn<int>("blankCell");
        QTest::addColumn<Arrow>("arrow");
        QTest::addColumn<int>("tile"); // 0: nothing slides
        const auto row = [](int cell, Arrow a, int tile) {
            QTest::addRow("blank in %d, %s", cell, arrowName(a)) << cell << a << tile;
        };
        // Bottom-right corner, the blank's home: only from the left and from above.
        row(15, Arrow::Left, 0);
        row(15, Arrow::Right, 15);
        row(15, Arrow::Up, 0);
        row(15, Arrow::Down, 12);
        // Top-left corner.
        row(0, Arrow::Left, 2);
        row(0, Arrow::Right, 0);
        row(0, Arrow::Up, 5);
        row(0, Arrow::Down, 0);
        // Top-right corner: Left must not reach round to the start of the next row.
        row(3, Arrow::Left, 0);
        row(3, Arrow::Right, 3);
        row(3, Arrow::Up, 8);
        row(3, Arrow::Down, 0);
        // Bottom-left corner: Right must not reach round to the end of the row above.
        row(12, Arrow::Left, 14);
        row(12, Arrow::Right, 0);
        row(12, Arrow::Up, 0);
        row(12, Arrow::Down, 9);
        // The middle: all four sides.
        row(5, Arrow::Left, 7);
        row(5, Arrow::Right, 5);
        row(5, Arrow::Up, 10);
        row(5, Arrow::Down, 2);
        // Right and left edges inside the board.
        row(7, Arrow::Left, 0);
        row(7, Arrow::Right, 7);
        row(7, Arrow::Up, 12);
        row(7, Arrow::Down, 4);
        row(8, Arrow::Left, 10);
        row(8, Arrow::Right, 0);
        // Top and bottom edges inside the board.
        row(1, Arrow::Up, 6);
        row(1, Arrow::Down, 0);
        row(14, Arrow::Up, 0);
        row(14, Arrow::Down, 11);
        // The tile that stands beside the blank is the one found, whatever its number.
        row(11, Arrow::Up, 12);
        row(14, Arrow::Left, 15);
    }

    void tileForArrow()
    {
        QFETCH(int, blankCell);
        QFETCH(Arrow, arrow);
        QFETCH(int, tile);
        const Board b = blankIn(blankCell);
        QCOMPARE(b.cellOf(blank), blankCell);
        QCOMPARE(Game::tileForArrow(b, arrow), tile);
    }

    // On every cell and for every arrow: the tile found is one that may move, and the
    // move takes it the way the arrow points; where nothing is found, nothing stands on
    // that side.
    void slideGoesTheArrowsWay()
    {
        struct Way { Arrow arrow; int dx, dy; };
        const Way ways[] = {{Arrow::Left, -pitchX, 0}, {Arrow::Right, pitchX, 0},
                            {Arrow::Up, 0, -pitchY}, {Arrow::Down, 0, pitchY}};
        for (int cell = 0; cell < cellCount; ++cell) {
            for (const Way &w : ways) {
                Board b = blankIn(cell);
                const int k = Game::tileForArrow(b, w.arrow);
                const Pos blankWas = b.at(blank);
                // The place a tile would have to come from.
                const Pos from{blankWas.left - w.dx, blankWas.top - w.dy};
                const bool onBoard = from.left >= firstCell.left && from.left <= cellOrigin(15).left
                                  && from.top >= firstCell.top && from.top <= cellOrigin(15).top;
                if (!onBoard) {
                    QVERIFY2(k == 0, qPrintable(QStringLiteral("cell %1, %2").arg(cell).arg(arrowName(w.arrow))));
                    continue;
                }
                QVERIFY2(k >= 1 && k <= 15, qPrintable(QStringLiteral("cell %1, %2").arg(cell).arg(arrowName(w.arrow))));
                QCOMPARE(b.at(k), from);
                QVERIFY(b.blankBeside(k));
                b.swapWithBlank(k);
                QCOMPARE(b.at(k), blankWas);
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestGameArrows)
#include "tst_game_arrows.moc"
