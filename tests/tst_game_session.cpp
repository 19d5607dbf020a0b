// One game without any window: clicks, ticks, new games, the developer's start and the
// pace, as the session reports them to whoever watches it.
#include "game/session.h"
#include "support/boards.h"

#include <QTest>

#include <string>
#include <vector>

using namespace Game;

namespace {

// The words are matched letter for letter by the expected strings in the tests, both in the
// results column and inside the press and hint reports. The four cases return directly, so the
// question mark is reached only by a value outside them.
const char *resultWord(MoveResult r)
{
    switch (r) {
    case MoveResult::Locked: return "locked";
    case MoveResult::NotMoved: return "not moved";
    case MoveResult::Moved: return "moved";
    case MoveResult::Solved: return "solved";
    }
    return "?";
}

// Writes down what the session reports, one short word per report.
struct Log : SessionObserver
{
    std::string text;
    // The space goes in only between words, so a log that was just cleared starts again without a
    // leading blank and can be compared whole.
    void add(const std::string &word) { text += (text.empty() ? "" : " ") + word; }
    void tileSliding(int tile) override { add("slide" + std::to_string(tile)); }
    void boardChanged() override { add("board"); }
    void lockChanged() override { add("lock"); }
    void ticked() override { add("tick"); }
    void clockStarted() override { add("start"); }
    void clockStopped() override { add("stop"); }
    void paceChanged() override { add("pace"); }
    void pressed(const Press &press) override
    {
        // Only a hint's press carries the moves left, as in hint8:moved/1; any other hand gives
        // the short form, as in press8:moved.
        if (press.hand == Hand::Hint)
            add("hint" + std::to_string(press.tile) + ":" + resultWord(press.result) + "/" + std::to_string(press.movesLeft));
        else
            add("press" + std::to_string(press.tile) + ":" + resultWord(press.result));
    }
    // Whatever is not Dealt is written as onboard, the word for a game begun on the board as it
    // stands.
    void started(Start how) override { add(how == Start::Dealt ? "dealt" : "onboard"); }
};

// The deal with a source of zeros leaves every piece where it stands.
Random zeros()
{
    return [] { return 0.0; };
}


}

// Time passes here only through tick(): no timer or event loop takes part, so each expected report
// is exact however slow the machine.
class TestSession : public QObject
{
    Q_OBJECT

private slots:
    // Steps: "new" (F2), "start" (the developer's start), "tick", "pace", "home" (every
    // piece laid home by hand) or "click K" (K 0: toward the edge). Every game starts from the blank in cell 11.
    void sequences_data()
    {
        QTest::addColumn<QString>("steps");
        // Only click steps add a result, joined by semicolons; a row without clicks expects an
        // empty string.
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("reports");
        // This and the next two columns are the state after the last step, not after each one.
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("gameTime");
        QTest::addColumn<bool>("clockRuns");

        QTest::newRow("before any game the lock takes every click, and says so")
            << "click 8, click 12, click 0" << "locked; locked; locked" << "press8:locked press12:locked press0:locked"
            << true << 0 << false;
        // With the blank in cell 11, tile 8 stands right above it in cell 7 and tile 12 right
        // below it in cell 15, so both can slide, and sliding 12 solves the board.
        QTest::newRow("a tile beside the blank slides after its click")
            << "new, click 8" << "moved" << "board lock start dealt slide8 board press8:moved" << false << 0 << true;
        // 16 is no tile, as tiles run from 1 to 15, yet it is refused just as the distant tile 1
        // is. The refusal causes no slide or board report.
        QTest::newRow("a tile away from the blank stays and only the refusal is reported")
            << "new, click 1, click 16" << "not moved; not moved"
            << "board lock start dealt press1:not moved press16:not moved" << false << 0 << true;
        // The press is reported last, after the lock and the stopped clock, so whoever hears
        // "solved" finds the game already ended. The two ticks stay readable as the game's time.
        QTest::newRow("the solving slide locks the board and stops the clock")
            << "new, tick, tick, click 12" << "solved"
            << "board lock start dealt tick tick slide12 board lock stop press12:solved" << true << 2 << false;
        QTest::newRow("after the end clicks are taken by the lock")
            << "new, click 12, click 11, click 12" << "solved; locked; locked"
            << "board lock start dealt slide12 board lock stop press12:solved press11:locked press12:locked" << true
            << 0 << false;
        // Three ticks are dropped to 0, and start is reported again though the clock was already
        // running.
        QTest::newRow("a new game counts from zero with a fresh second")
            << "new, tick, tick, tick, new" << "" << "board lock start dealt tick tick tick board lock start dealt"
            << false << 0 << true;
        // No board report comes before the lock here, since this start moves no piece.
        QTest::newRow("the developer's start plays on the board as it stands")
            << "start, tick, click 8" << "moved" << "lock start onboard tick slide8 board press8:moved" << false << 1
            << true;
        // Tile 1 is far from the blank and nothing slides, but the check after a click still runs
        // and finds the board solved.
        QTest::newRow("the developer's start on a solved board ends at the first click")
            << "home, start, click 1" << "solved" << "board lock start onboard lock stop press1:solved" << true << 0
            << false;
        // The same solved board as in the row above, but 0 skips that check, so the game stays
        // open and the clock runs on.
        QTest::newRow("a press toward the edge is refused and checks nothing")
            << "home, start, click 0" << "not moved" << "board lock start onboard press0:not moved" << false << 0
            << true;
        QTest::newRow("the clock counts while stopped only when told to tick")
            << "tick, tick" << "" << "tick tick" << true << 2 << false;
        // The pace is switched twice because sequences() expects the normal pace at the end of
        // every row.
        QTest::newRow("the pace goes fast and back, the clock untouched")
            << "new, pace, tick, pace" << "" << "board lock start dealt pace tick pace" << false << 1 << true;
    }

    void sequences()
    {
        QFETCH(QString, steps);
        QFETCH(QString, results);
        QFETCH(QString, reports);
        QFETCH(bool, locked);
        QFETCH(int, gameTime);
        QFETCH(bool, clockRuns);

        Session session(zeros());
        // The board is set before the log is attached, as setBoard reports a board change that
        // would otherwise open every expected text.
        session.setBoard(TestSupport::blankIn(11));
        Log log;
        session.addObserver(&log);
        QStringList seen;
        for (const QString &step : steps.split(QStringLiteral(", "))) {
            // A step that matches no branch fails the row, so a misspelt word in the table can't
            // pass unnoticed.
            if (step == u"new")
                session.newGame();
            else if (step == u"start")
                session.startOnBoard();
            else if (step == u"tick")
                session.tick();
            else if (step == u"pace")
                session.switchPace();
            else if (step == u"home")
                session.setBoard(Board());
            else if (step.startsWith(u"click "))
                seen << QString::fromLatin1(resultWord(session.moveTile(step.mid(6).toInt())));
            else
                QFAIL(qPrintable(step));
        }
        QCOMPARE(seen.join(QStringLiteral("; ")), results);
        QCOMPARE(QString::fromStdString(log.text), reports);
        QCOMPARE(session.isLocked(), locked);
        QCOMPARE(int(session.gameTime()), gameTime);
        QCOMPARE(session.clockRuns(), clockRuns);
        QCOMPARE(session.pace(), Pace::Normal);
        QCOMPARE(intervalMs(session.pace()), 1000);
    }

    void paceIntervals()
    {
        Session session(zeros());
        session.switchPace();
        QCOMPARE(session.pace(), Pace::Fast);
        QCOMPARE(intervalMs(session.pace()), 70);
        // Pace lasts through games.
        session.newGame();
        QCOMPARE(session.pace(), Pace::Fast);
    }

    void countStopsAtItsTop()
    {
        Session session(zeros());
        // Five ticks past the largest 16-bit value: the count has to stay at 32767 and not wrap
        // round to a negative time.
        for (int i = 0; i < 32767 + 5; ++i)
            session.tick();
        QCOMPARE(session.gameTime(), std::int16_t(32767));
        session.newGame();
        QCOMPARE(session.gameTime(), std::int16_t(0));
    }

    // Only a tile the hint slid marks the game; a game started anew, either way, is the
    // player's own again. The hint's press is reported as the player's are, with its hand
    // and how far home is after it.
    void hintMarksTheGame()
    {
        Session session(zeros());
        Log log;
        session.addObserver(&log);
        session.setBoard(TestSupport::blankIn(11));
        // No game has begun, so the lock refuses the hint too, and a refused hint leaves no mark.
        QCOMPARE(session.hintMove(8, 0), MoveResult::Locked);
        QVERIFY(!session.hintUsed());
        session.startOnBoard();
        QCOMPARE(session.hintMove(1, 0), MoveResult::NotMoved);
        QVERIFY(!session.hintUsed());
        // The player's slide takes tile 8 to cell 11 and the blank to cell 7, which gives the hint
        // below a tile to take back.
        QCOMPARE(session.moveTile(8), MoveResult::Moved);
        QVERIFY(!session.hintUsed());
        log.text.clear();
        // Tile 8 returns to cell 7, leaving only tile 12 to go home; that is the 1 passed in and
        // reported after the slash.
        QCOMPARE(session.hintMove(8, 1), MoveResult::Moved);
        QVERIFY(session.hintUsed());
        QCOMPARE(log.text, std::string("slide8 board hint8:moved/1"));
        QCOMPARE(session.moveTile(12), MoveResult::Solved);
        QVERIFY(session.hintUsed());
        session.newGame();
        QVERIFY(!session.hintUsed());
        // The deal of zeros left the solved board as it was, the blank in cell 15, so the piece in
        // cell 14 is beside it and can slide.
        session.hintMove(session.board().pieceAt(cellOrigin(14)), 0);
        QVERIFY(session.hintUsed());
        session.startOnBoard();
        QVERIFY(!session.hintUsed());
    }

    // The new game deals from the source it was given.
    void newGameDeals()
    {
        // The largest double below 1, the far end from zeros(): tile 3 lands in the place of 13
        // instead of staying at home.
        Session session([] { return std::nextafter(1.0, 0.0); });
        session.newGame();
        QCOMPARE(session.board().at(blank), home(blank));
        QCOMPARE(session.board().at(3), home(13));
        QVERIFY(!session.board().isSolved());
    }

    // A window that closes while the session reports must not be told anything more.
    void observerLeavingWhileTold()
    {
        Session session(zeros());
        Log second;
        struct Leaver : SessionObserver
        {
            const Session *session;
            SessionObserver *other;
            // Removes the other observer in the middle of a report, so the session has to cope
            // with its list changing while it goes through it.
            void boardChanged() override { session->removeObserver(other); }
        } leaver;
        leaver.session = &session;
        leaver.other = &second;
        // The leaver is added first so that it is told first: the second log is gone before even
        // the board report that removed it can reach it.
        session.addObserver(&leaver);
        session.addObserver(&second);
        session.newGame();
        QCOMPARE(QString::fromStdString(second.text), QString());
        session.removeObserver(&leaver);
        // An observer that was removed can be added again and hears the reports from then on.
        session.addObserver(&second);
        session.tick();
        QCOMPARE(QString::fromStdString(second.text), QStringLiteral("tick"));
    }
};

QTEST_APPLESS_MAIN(TestSession)
#include "tst_game_session.moc"
