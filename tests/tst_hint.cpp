// The hint through the real window: H (Р in the Russian layout) makes one move of a
// shortest way home, as a click makes it; pressed as often as the way is long it solves
// the board; the lock takes it as it takes an arrow; a board changed while the answer was
// being found is asked about again; a game won with it is no record; and the tables are
// not read before the key is pressed.
#include "shared/hint.h"
#include "shared/module1.h"
#include "solver/solver.h"
#include "support/fakeplatform.h"
#include "support/testsupport.h"
#include "reader/listener.h"
#include "reader/sayings.h"
#include "windows/form1.h"

#include <QAccessible>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

namespace {

QStringList said;
void listen(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus && event->accessibleInterface())
        said << event->accessibleInterface()->text(QAccessible::Name);
}

Game::Board boardOf(const Solver::Cells &cells)
{
    Game::Board b;
    for (int n = 0; n < 16; ++n)
        b.place(cells[std::size_t(n)] == 0 ? Game::blank : cells[std::size_t(n)], Game::cellOrigin(n));
    return b;
}

int shortest(const Game::Board &board)
{
    return int(Solver::solve(*Solver::cellsOf(board))->tiles.size());
}

// Six moves from home: the blank in the first cell, each row's tiles one cell on.
const Game::Board sixAway = boardOf({0, 1, 2, 3, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12});

}

class TestHint : public TestSupport::WindowTest
{
    Q_OBJECT

    void startOn(const Game::Board &board)
    {
        m_form->mfnClick();
        m_form->module().session.setBoard(board);
    }
    Hint *hint() const { return m_form->findChild<Hint *>(); }
    // The key as the window gets it, with no event loop run after it: a second key or a
    // click can follow before any answer comes.
    void sendKey(int key, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(m_form.get(), &press);
    }
    // Presses H and waits until its answer is in.
    void pressHint()
    {
        QTest::keyClick(m_form->windowHandle(), Qt::Key_H);
        QTRY_VERIFY(!hint()->isPending());
    }

protected:
    void started() override { said.clear(); }

private slots:
    void initTestCase() { Reader::setListener(listen); }

    // Nothing reads the tables before the first press: not the start, not a game.
    void tablesWaitForTheKey()
    {
        QCoreApplication::processEvents();
        startOn(sixAway);
        QCoreApplication::processEvents();
        QVERIFY(!Solver::tablesRead());
        pressHint();
        QVERIFY(Solver::tablesRead());
    }

    void oneMoveOfAShortestWay_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shift");
        QTest::newRow("H") << int(Qt::Key_H) << "h" << false;
        QTest::newRow("Shift+H") << int(Qt::Key_H) << "H" << true;
        // The same key in the Russian layout: the toolkit names it by its capital.
        QTest::newRow("Р") << 0x0420 << "р" << false;
    }

    void oneMoveOfAShortestWay()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, shift);
        startOn(sixAway);
        said.clear();
        QTest::sendKeyEvent(QTest::Click, m_form->windowHandle(), Qt::Key(key), text,
                            shift ? Qt::ShiftModifier : Qt::NoModifier);
        QTRY_VERIFY(!(session().board() == sixAway));
        QVERIFY(!hint()->isPending());
        QCOMPARE(shortest(session().board()), 5);
        QCOMPARE(m_fresh->platform.sounds, QStringList{TestSupport::soundResource});
        QVERIFY(session().hintUsed());
        // The blank went one cell, and the reader hears the tile, its place and what is left.
        const int blankWas = sixAway.cellOf(Game::blank);
        const int tile = sixAway.pieceAt(session().board().at(Game::blank));
        QCOMPARE(session().board().cellOf(tile), blankWas);
        QCOMPARE(said.last(), QStringLiteral("%1: ряд 1, столбец 1. Осталось 5 ходов.").arg(tile));
    }

    void movesLeftInRussian_data()
    {
        QTest::addColumn<int>("remaining");
        QTest::addColumn<QString>("words");
        QTest::newRow("1") << 1 << "Остался 1 ход.";
        QTest::newRow("2") << 2 << "Осталось 2 хода.";
        QTest::newRow("5") << 5 << "Осталось 5 ходов.";
        QTest::newRow("11") << 11 << "Осталось 11 ходов.";
        QTest::newRow("21") << 21 << "Остался 21 ход.";
        QTest::newRow("44") << 44 << "Осталось 44 хода.";
    }

    void movesLeftInRussian()
    {
        QFETCH(int, remaining);
        QFETCH(QString, words);
        QCOMPARE(Reader::hinted(sixAway, 1, remaining), QStringLiteral("1: ряд 1, столбец 2. ") + words);
    }

    // As often as the way is long, and the board is home: the game ends, with the records
    // window for a time that would have been a record, or nothing for one equal to the
    // fifth; best.pib stays as it was, and the reader hears that the hint was used.
    void pressesSolveTheBoard_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QString>("opens");
        QTest::newRow("better than the fifth") << QByteArray("a, 1\r\nb, 1\r\nc, 1\r\nd, 1\r\ne, 200\r\n") << "Form3";
        QTest::newRow("equal to the fifth") << QByteArray("a, 0\r\nb, 0\r\nc, 0\r\nd, 0\r\ne, 0\r\n") << "";
    }

    void pressesSolveTheBoard()
    {
        QFETCH(QByteArray, records);
        QFETCH(QString, opens);
        TestSupport::writeBytes(QStringLiteral("best.pib"), records);
        const Game::Board start = boardOf({5, 1, 2, 3, 9, 6, 7, 4, 13, 10, 11, 8, 0, 14, 15, 12});
        const int length = shortest(start);
        QVERIFY(length > 6);
        startOn(start);
        // The clock held at 0, so that the end's time is known however slow the machine.
        m_form->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
        for (int i = 1; i < length; ++i) {
            pressHint();
            QCOMPARE(shortest(session().board()), length - i);
        }
        QString opened;
        TestSupport::whenModal([&](QWidget *modal) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            // The end is told before the window that follows, as the start of its name.
            said << modal->accessibleName();
            static_cast<QDialog *>(modal)->done(0);
        });
        pressHint();
        QVERIFY(session().board().isSolved());
        QVERIFY(session().isLocked());
        QCOMPARE(m_fresh->platform.sounds.size(), length);
        if (opens.isEmpty())
            TestSupport::cancelWhenModal();
        else
            QTRY_COMPARE(opened, opens);
        QCOMPARE(TestSupport::readBytes(QStringLiteral("best.pib")), records);
        // With no window to follow, the board says it once the event loop has turned.
        QTRY_VERIFY(!said.isEmpty()
                    && said.last().startsWith(QStringLiteral("Поле собрано с подсказкой! Время: 0 секунд. "
                                                             "Рекорд с подсказкой не засчитывается.")));
        // The next game is the player's own again.
        m_form->mfnClick();
        QVERIFY(!session().hintUsed());
    }

    // A locked board takes H as it takes an arrow: nothing moves and the reader hears why.
    void lockedBoard()
    {
        m_form->module().session.setBoard(sixAway);
        QVERIFY(session().isLocked());
        QTest::keyClick(m_form->windowHandle(), Qt::Key_H);
        QVERIFY(!hint()->isPending());
        QCOMPARE(session().board(), sixAway);
        QVERIFY(m_fresh->platform.sounds.isEmpty());
        QCOMPARE(said.last(), Reader::locked());
    }

    // H again before the answer: still one move.
    void secondPressMakesNoSecondMove()
    {
        startOn(sixAway);
        sendKey(Qt::Key_H, QStringLiteral("h"));
        sendKey(Qt::Key_H, QStringLiteral("h"));
        QVERIFY(hint()->isPending());
        QTRY_VERIFY(!hint()->isPending());
        QCoreApplication::processEvents();
        QCOMPARE(shortest(session().board()), 5);
        QCOMPARE(m_fresh->platform.sounds.size(), 1);
    }

    // A move of the player's while the answer is being found: that answer is for a board
    // that is gone, and the hint's move is the one for the board as it is now.
    void staleAnswerIsFoundAgain()
    {
        startOn(sixAway);
        sendKey(Qt::Key_H, QStringLiteral("h"));
        // Tile 5 slides up from its home: a move away from it.
        m_form->MoveTile(5);
        const Game::Board moved = session().board();
        QVERIFY(!(moved == sixAway));
        QCOMPARE(shortest(moved), 7);
        QTRY_VERIFY(!hint()->isPending());
        QCOMPARE(shortest(session().board()), 6);
        QCOMPARE(m_fresh->platform.sounds.size(), 2);
    }

    // A board with a piece off the grid has no way home: H is refused as a click beside no
    // blank is.
    void boardOffTheGrid()
    {
        Game::Board off = sixAway;
        off.place(5, {off.at(5).left + 15, off.at(5).top});
        startOn(off);
        pressHint();
        QCOMPARE(session().board(), off);
        QVERIFY(m_fresh->platform.sounds.isEmpty());
        QCOMPARE(said.last(), Reader::noMove());
        QVERIFY(!session().hintUsed());
    }
};

QTEST_MAIN(TestHint)
#include "tst_hint.moc"
