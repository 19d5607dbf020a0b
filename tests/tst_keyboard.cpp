// Playing from the keyboard: an arrow is a click on the tile it slides, it leaves the
// developer code alone, and the main window keeps the keyboard through dialogs.
#include "buildsettings.h"
#include "shared/module1.h"
#include "support/boards.h"
#include "support/testsupport.h"
#include "support/fakeplatform.h"
#include "controls/boardview.h"
#include "windows/form1.h"
#include "controls/newbutton.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>


using TestSupport::blankIn;

using TestSupport::soundResource;

class TestKeyboard : public TestSupport::WindowTest
{
    Q_OBJECT

    // A game under way on the given board.
    void startOn(const Game::Board &board)
    {
        m_form->mfnClick();
        m_form->module().session.setBoard(board);
    }
    // A key as the player presses it: to whatever has the keyboard in the main window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_form->windowHandle(), key, modifiers);
    }
    void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(m_form->windowHandle(), c.toLatin1());
    }
    // Whether the main window has the keyboard, so that a key reaches it.
    bool hasKeyboard() const
    {
        return QGuiApplication::focusWindow() == m_form->windowHandle()
            && QApplication::activeWindow() == m_form.get();
    }

private slots:
    void arrowSlidesATileAsAClick_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("tile");
        // Blank in cell 5: tile 7 right of it, 5 left, 10 below, 2 above.
        QTest::newRow("Left") << int(Qt::Key_Left) << false << 7;
        QTest::newRow("Right") << int(Qt::Key_Right) << false << 5;
        QTest::newRow("Up") << int(Qt::Key_Up) << false << 10;
        QTest::newRow("Down") << int(Qt::Key_Down) << false << 2;
        QTest::newRow("keypad Left") << int(Qt::Key_Left) << true << 7;
        QTest::newRow("keypad Right") << int(Qt::Key_Right) << true << 5;
        QTest::newRow("keypad Up") << int(Qt::Key_Up) << true << 10;
        QTest::newRow("keypad Down") << int(Qt::Key_Down) << true << 2;
    }

    void arrowSlidesATileAsAClick()
    {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(int, tile);
        startOn(blankIn(5));
        QTRY_VERIFY(hasKeyboard());
        const Game::Pos tileWas = session().board().at(tile);
        const Game::Pos blankWas = session().board().at(Game::blank);
        Game::Pos tileWhenSounded{};
        m_fresh->platform.onSound = [&] { tileWhenSounded = session().board().at(tile); };
        press(Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(m_fresh->platform.sounds, QStringList{soundResource});
        QCOMPARE(tileWhenSounded, tileWas); // the click comes before the slide, as with the mouse
        QCOMPARE(session().board().at(tile), blankWas);
        QCOMPARE(session().board().at(Game::blank), tileWas);
        QVERIFY(!session().isLocked());
    }

    // No tile on that side: nothing at all, not even the check after a move, which on
    // this ordered board would end the game at once.
    void arrowAtTheEdgeDoesNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Left") << int(Qt::Key_Left);
        QTest::newRow("Up") << int(Qt::Key_Up);
    }

    void arrowAtTheEdgeDoesNothing()
    {
        QFETCH(int, key);
        startOn(Game::Board()); // blank at home, bottom right
        press(Qt::Key(key));
        QVERIFY(session().board().isSolved());
        QVERIFY(!session().isLocked());
        QVERIFY(timer1()->isActive());
        QVERIFY(m_fresh->platform.sounds.isEmpty());
        QVERIFY(m_fresh->cwd.files().isEmpty()); // no records were read
    }

    // Held with Shift, Ctrl or Alt an arrow is no move.
    void arrowWithAModifierDoesNothing()
    {
        startOn(blankIn(5));
        const Game::Board before = session().board();
        for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
            press(Qt::Key_Left, m);
            press(Qt::Key_Down, m);
        }
        for (int k = 1; k <= Game::blank; ++k)
            QCOMPARE(session().board().at(k), before.at(k));
        QVERIFY(m_fresh->platform.sounds.isEmpty());
    }

    void lockedBoardTakesNoArrow()
    {
        m_form->module().session.setBoard(blankIn(5));
        QVERIFY(session().isLocked());
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
            press(k);
        QCOMPARE(session().board().cellOf(Game::blank), 5);
        QVERIFY(m_fresh->platform.sounds.isEmpty());
        // Solved and locked again: the arrows that would move do nothing either.
        TestSupport::writeBytes(QStringLiteral("best.pib"), "a, 1\r\nb, 1\r\nc, 1\r\nd, 1\r\ne, 0\r\n");
        startOn(blankIn(11));
        press(Qt::Key_Up); // tile 12 home: solved
        QVERIFY(session().isLocked());
        press(Qt::Key_Down);
        press(Qt::Key_Right);
        QVERIFY(session().board().isSolved());
        QCOMPARE(m_fresh->platform.sounds.size(), 1);
    }

    // The arrow that brings the last tile home ends the game as a click does: the lock,
    // the stopped clock, the lost-file message, and the new-record window.
    void arrowEndsTheGame()
    {
        startOn(blankIn(11));
        m_form->Timer1Timer();
        QString asked;
        TestSupport::whenModal([&](QWidget *modal) {
            asked = QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog *>(modal)->done(0);
        });
        press(Qt::Key_Up);
        QVERIFY(session().board().isSolved());
        QVERIFY(session().isLocked());
        QVERIFY(!timer1()->isActive());
        QCOMPARE(m_fresh->platform.messages.size(), 1); // best.pib was missing
        QCOMPARE(asked, QStringLiteral("Form6"));
        QVERIFY(m_fresh->cwd.files().contains(QStringLiteral("best.pib")));
    }

    // Arrows are no characters: they neither count in the code nor break it.
    void developerCodeWithArrows_data()
    {
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<int>("arrow");
        QTest::newRow("locked, Left") << false << int(Qt::Key_Left);
        QTest::newRow("locked, Up") << false << int(Qt::Key_Up);
        QTest::newRow("playing, Right") << true << int(Qt::Key_Right);
        QTest::newRow("playing, Down") << true << int(Qt::Key_Down);
    }

    void developerCodeWithArrows()
    {
        QFETCH(bool, unlocked);
        QFETCH(int, arrow);
        if (unlocked)
            startOn(blankIn(5));
        const QString code = QString::fromUtf8(BuildSettings::devCode);
        for (int cut = 0; cut <= code.size(); ++cut) {
            type(code.left(cut));
            QCOMPARE(int(m_form->module().CodePos), cut % code.size());
            press(Qt::Key(arrow));
            press(Qt::Key(arrow), Qt::KeypadModifier);
            QCOMPARE(int(m_form->module().CodePos), cut % code.size());
            type(code.mid(cut));
            QVERIFY2(menuItem("mxn")->isVisible(), qPrintable(QStringLiteral("arrow after %1 characters").arg(cut)));
            QCOMPARE(int(m_form->module().CodePos), 0);
            menuItem("mxnu")->trigger();
        }
        QCOMPARE(m_fresh->platform.beeps, code.size() + 1);
        // A wrong character still breaks it, with or without arrows around it.
        type(code.left(2));
        press(Qt::Key(arrow));
        type(QStringLiteral("5"));
        press(Qt::Key(arrow));
        type(code.mid(2));
        QVERIFY(!menuItem("mxn")->isVisible());
    }

    // The keypad's digits are characters like any other, with Num Lock on.
    void developerCodeOnTheKeypad()
    {
        const QString code = QString::fromUtf8(BuildSettings::devCode);
        for (QChar c : code)
            QTest::keyClick(m_form->windowHandle(), Qt::Key(c.unicode()), Qt::KeypadModifier);
        QVERIFY(menuItem("mxn")->isVisible());
    }

    // The window has the keyboard at start, after F2, after the NEW button and after
    // every dialog, so the next arrow moves a tile.
    void keyboardStaysWithTheWindow()
    {
        QTRY_VERIFY(hasKeyboard());
        m_form->module().session.setRandom([] { return 0.0; });
        press(Qt::Key_F2);
        QVERIFY(!session().isLocked());
        QVERIFY(hasKeyboard());

        NewButton *button = frame3();
        TestSupport::clickAt(m_form.get(), button->mapTo(m_form.get(), button->clickArea()->geometry().center()));
        QVERIFY(!session().isLocked());
        QVERIFY(hasKeyboard());
        QCOMPARE(QApplication::focusWidget(), m_form->findChild<BoardView *>()); // the NEW button took nothing
        m_form->module().session.setBoard(blankIn(5)); // far from solved, whatever slides up and down
        const int blankWas = 5;
        press(Qt::Key_Down);
        QCOMPARE(session().board().cellOf(Game::blank), blankWas - 4);

        for (const char *command : {"fpp", "mpo", "mor", "mon"}) {
            TestSupport::whenModal([](QWidget *modal) { modal->close(); });
            menuItem(command)->trigger();
            QTRY_VERIFY2(hasKeyboard(), command);
            const int sounds = m_fresh->platform.sounds.size();
            press(Qt::Key_Up);
            QCOMPARE(session().board().cellOf(Game::blank), blankWas);
            press(Qt::Key_Down);
            QCOMPARE(session().board().cellOf(Game::blank), blankWas - 4);
            QCOMPARE(m_fresh->platform.sounds.size(), sounds + 2);
        }
    }

    // F10 alone opens the first menu of the bar, as a click on it does; Esc closes it, and a
    // second Esc leaves the bar, as after Alt and a menu's letter, the keyboard back on the
    // board. F10 with a modifier opens nothing.
    void f10OpensTheMenus_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("F10") << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+F10") << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+F10") << int(Qt::ControlModifier) << false;
        QTest::newRow("Alt+F10") << int(Qt::AltModifier) << false;
    }
    void f10OpensTheMenus()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        QTRY_VERIFY(hasKeyboard());
        startOn(blankIn(5));
        press(Qt::Key_F10, Qt::KeyboardModifiers(modifiers));
        auto *bar = m_form->findChild<QMenuBar *>();
        QMenu *first = bar->actions().constFirst()->menu();
        if (!opens) {
            QVERIFY(!QApplication::activePopupWidget());
            return;
        }
        QTRY_COMPARE(QApplication::activePopupWidget(), first);
        QCOMPARE(bar->activeAction(), first->menuAction());
        QVERIFY(first->isVisible());
        QTest::keyClick(first, Qt::Key_Escape);
        QTRY_VERIFY(!first->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(hasKeyboard());
        QTRY_COMPARE(QApplication::focusWidget(), m_form->findChild<BoardView *>());
        press(Qt::Key_Down);
        QCOMPARE(session().board().cellOf(Game::blank), 1);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
