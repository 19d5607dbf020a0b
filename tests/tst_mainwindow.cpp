// The main window as the player meets it: start-up, the lock, moves with their click, the
// deal, the clock, the NEW button, the sound switch, the developer menu and the exit.
#include "buildsettings.h"
#include "game/deal.h"
#include "shared/module1.h"
#include "support/boards.h"
#include "support/testsupport.h"
#include "support/fakeplatform.h"
#include "desktop/twips.h"
#include "controls/boardview.h"
#include "controls/clockdisplay.h"
#include "windows/form1.h"
#include "controls/newbutton.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QtEndian>
#include <QEventLoop>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

using Game::Pos;

using TestSupport::soundResource;

class TestMainWindow : public TestSupport::WindowTest
{
    Q_OBJECT

    void clickPiece(int piece) { TestSupport::clickAt(m_form.get(), pieceCentre(piece)); }
    // A game started on the board as it stands (the deal with a generator of zeros).
    void startUnshuffled(const Game::Board &board)
    {
        m_form->module().session.setBoard(board);
        m_form->module().session.setRandom([] { return 0.0; });
        m_form->mfnClick();
    }

private slots:
    void startUp()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Сдвигайка"));
        QCOMPARE(TestSupport::clientArea(m_form.get())->size(), Twips::size(3975, 3900));
        QVERIFY(session().board().isSolved());
        QVERIFY(session().isLocked());
        QVERIFY(!timer1()->isActive());
        QCOMPARE(timer1()->interval(), 1000);
        QCOMPARE(frame2()->text(), QStringLiteral("000"));
        QCOMPARE(m_form->module().GameTime(), 0);
        QCOMPARE(m_form->module().SoundOn, 1);
        QCOMPARE(m_form->module().CodePos, 0);
        QVERIFY(menuItem("moz")->isChecked());
        QVERIFY(!menuItem("mxn")->isVisible());
        QVERIFY(!frame3()->isPressed());
        QVERIFY(m_fresh->cwd.files().isEmpty());
    }

    void menuTree_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("mf") << "mf" << "&Файл" << "";
        QTest::newRow("mfn") << "mfn" << "&Новая игра" << "F2";
        QTest::newRow("mfv") << "mfv" << "&Выход" << "Ctrl+Q";
        QTest::newRow("mo") << "mo" << "&Опции" << "";
        QTest::newRow("mon") << "mon" << "Па&литра..." << "F4";
        QTest::newRow("moz") << "moz" << "&Звук" << "F5";
        QTest::newRow("mor") << "mor" << "&Рекордсмены" << "F3";
        QTest::newRow("mp") << "mp" << "&Помощь" << "";
        QTest::newRow("fpp") << "fpp" << "Пр&авила игры" << "F1";
        QTest::newRow("mpo") << "mpo" << "О про&грамме" << "F6";
        QTest::newRow("mxn") << "mxn" << "Х-Настройки" << "";
        QTest::newRow("mxnu") << "mxnu" << "Скрыть" << "";
        QTest::newRow("mxnn") << "mxnn" << "Начать игру" << "";
        QTest::newRow("mxnut") << "mxnut" << "Ускорить таймер" << "";
        QTest::newRow("mxnuta") << "mxnuta" << "Удалить" << "";
        QTest::newRow("mxnutab") << "mxnutab" << "best.pib" << "";
        QTest::newRow("mxnutas") << "mxnutas" << "set.pib" << "";
    }

    void menuTree()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QAction *a = menuItem(name.toLatin1().constData());
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut().toString(), shortcut);
    }

    // The bar lies across the top, the client area right under it, and the window is
    // exactly the two, fixed; also when the bar needs more height.
    void menuBarOverClientArea()
    {
        QMenuBar *bar = TestSupport::menuBar(m_form.get());
        const QWidget *client = TestSupport::clientArea(m_form.get());
        const auto placed = [&] {
            return bar->geometry() == QRect(0, 0, client->width(), bar->heightForWidth(client->width()))
                && client->pos() == QPoint(0, bar->height())
                && m_form->size() == QSize(client->width(), bar->height() + client->height())
                && m_form->minimumSize() == m_form->size() && m_form->maximumSize() == m_form->size();
        };
        QVERIFY(bar->height() > 0);
        QVERIFY(placed());
        const int height = bar->height();
        QFont larger = bar->font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        bar->setFont(larger);
        QTRY_VERIFY(bar->height() > height && placed());
    }

    // The hidden developer menu is kept off the bar (so a screen reader does not offer
    // it); once shown it stands last, also after it has been hidden and shown again.
    void menuOrder()
    {
        const auto bar = [this] {
            QStringList names;
            for (QAction *a : TestSupport::menuBar(m_form.get())->actions())
                names << a->objectName();
            return names;
        };
        QCOMPARE(bar(), (QStringList{"mf", "mo", "mp"}));
        const QString code = QString::fromUtf8(BuildSettings::devCode);
        QTest::keyClicks(m_form.get(), code);
        QCOMPARE(bar(), (QStringList{"mf", "mo", "mp", "mxn"}));
        menuItem("mxnu")->trigger();
        QCOMPARE(bar(), (QStringList{"mf", "mo", "mp"}));
        QTest::keyClicks(m_form.get(), code);
        QCOMPARE(bar(), (QStringList{"mf", "mo", "mp", "mxn"}));
        QStringList options;
        for (QAction *a : menuItem("mo")->menu()->actions())
            options << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(options, (QStringList{"mon", "moz", "-", "mor"}));
    }

    void lockedBoardTakesNoClick()
    {
        m_form->module().session.setBoard(TestSupport::blankIn(11));
        clickPiece(8); // beside the blank, but the board is locked
        QCOMPARE(session().board().at(8), Game::home(8));
        QVERIFY(m_fresh->platform.sounds.isEmpty());
    }

    // Label1 is the session's lock as the mouse meets it: it lies in front of every tile
    // exactly while the session is locked, and a click on a tile then lands on it; while
    // the session is open it is gone and the tile is in front.
    void lockOverlayIsTheSessionsLock_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("locked");
        QTest::newRow("start-up") << QStringList{} << true;
        QTest::newRow("new game") << QStringList{"mfn"} << false;
        QTest::newRow("developer start") << QStringList{"mxnn"} << false;
        QTest::newRow("solved by a click") << QStringList{"mfn", "click"} << true;
        QTest::newRow("solved by an arrow") << QStringList{"mfn", "arrow"} << true;
        QTest::newRow("solved, then the developer start") << QStringList{"mfn", "click", "mxnn"} << false;
        QTest::newRow("solved, then a new game") << QStringList{"mxnn", "arrow", "mfn"} << false;
    }

    void lockOverlayIsTheSessionsLock()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, locked);
        // A fifth record equal to the finishing time: the game ends with no window.
        TestSupport::writeBytes(QStringLiteral("best.pib"), "a, 0\r\nb, 0\r\nc, 0\r\nd, 0\r\ne, 0\r\n");
        m_form->module().session.setBoard(TestSupport::blankIn(11));
        m_form->module().session.setRandom([] { return 0.0; }); // deals the board as it stands
        for (const QString &step : steps) {
            if (step == u"click")
                clickPiece(12);
            else if (step == u"arrow")
                QTest::keyClick(m_form.get(), Qt::Key_Up); // tile 12 up into the blank
            else
                m_form->findChild<QAction *>(step)->trigger();
            QCoreApplication::sendPostedEvents();
        }
        const Game::Session &session = m_form->module().session;
        QCOMPARE(session.isLocked(), locked);
        const auto *label1 = m_form->findChild<QWidget *>(QStringLiteral("Label1"));
        QVERIFY(label1);
        QCOMPARE(label1->isVisible(), locked);
        for (int k = 1; k < Game::blank; ++k) {
            QVERIFY2((m_form->childAt(pieceCentre(k)) == label1) == locked, qPrintable(QStringLiteral("tile %1").arg(k)));
        }
    }

    // A click, an arrow and a screen reader's press that solve the board end the game
    // alike: the handler of the input returns first, and the move with the end of the
    // game and its modal window comes from the event loop.
    void everyWayInEndsTheGameAlike_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("mouse") << QStringLiteral("mouse");
        QTest::newRow("arrow") << QStringLiteral("arrow");
        QTest::newRow("screen reader") << QStringLiteral("reader");
    }

    void everyWayInEndsTheGameAlike()
    {
        QFETCH(QString, way);
        startUnshuffled(TestSupport::blankIn(11));
        QString asked;
        TestSupport::whenModal([&](QWidget *modal) {
            asked = QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog *>(modal)->done(0);
        });
        auto *frame1 = m_form->findChild<BoardView *>(QStringLiteral("Frame1"));
        if (way == u"mouse") {
            QTest::mouseClick(frame1, Qt::LeftButton, {}, frame1->centreOf(12));
        } else if (way == u"arrow") {
            QTest::keyClick(m_form.get(), Qt::Key_Up);
        } else {
            // The cell in the board's sixteenth place.
            QAccessibleInterface *cell15 = QAccessible::queryAccessibleInterface(frame1)->child(15)->child(0);
            cell15->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(m_form->module().session.board().cellOf(12), 15);
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(asked, QStringLiteral("Form6"));
        QVERIFY(m_form->module().session.board().isSolved());
        QVERIFY(m_form->module().session.isLocked());
    }

    void clickMovesATileWithItsClick()
    {
        startUnshuffled(TestSupport::blankIn(11));
        QVERIFY(!session().isLocked());
        const Pos blankWas = session().board().at(Game::blank);
        Pos tileWhenSounded{};
        m_fresh->platform.onSound = [&] { tileWhenSounded = session().board().at(8); };
        clickPiece(8);
        QCOMPARE(m_fresh->platform.sounds, QStringList{soundResource});
        QCOMPARE(tileWhenSounded, Game::home(8)); // the click comes before the slide
        QCOMPARE(session().board().at(8), blankWas);
        QCOMPARE(session().board().at(Game::blank), Game::home(8));
        QFile played(m_fresh->platform.sounds.first());
        QVERIFY(played.open(QIODevice::ReadOnly));
        const QByteArray image = played.readAll();
        QCOMPARE(image.size(), 212);
        QVERIFY(image.startsWith("RIFF"));
    }

    // The click is a complete 212-byte WAVE image: 22050 Hz, 16-bit stereo PCM, a fact
    // chunk, and 39 frames of sound.
    void clickSoundImage()
    {
        QFile file(soundResource);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray wav = file.readAll();
        QCOMPARE(wav.size(), 212);
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
        QCOMPARE(wav.mid(0, 4), QByteArray("RIFF"));
        QCOMPARE(u32(4), 204u);
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(u32(16), 16u);
        QCOMPARE(u16(20), 1);
        QCOMPARE(u16(22), 2);
        QCOMPARE(u32(24), 22050u);
        QCOMPARE(u32(28), 88200u);
        QCOMPARE(u16(32), 4);
        QCOMPARE(u16(34), 16);
        QCOMPARE(wav.mid(36, 4), QByteArray("fact"));
        QCOMPARE(u32(40), 4u);
        QCOMPARE(u32(44), 39u);
        QCOMPARE(wav.mid(48, 4), QByteArray("data"));
        QCOMPARE(u32(52), 156u);
        QVERIFY(wav.mid(56) != QByteArray(156, '\0')); // a click, not silence
    }

    // With the real desktop and no sound device, moves go on silently: no message, no wait.
    void movesWithoutASoundDevice()
    {
        QtPlatform real;
        Platform::install(&real);
        startUnshuffled(TestSupport::blankIn(11));
        for (int i = 0; i < 4; ++i)
            clickPiece(8); // back and forth, each click while the last may still sound
        Platform::install(&m_fresh->platform);
        QCOMPARE(session().board().at(8), Game::home(8));
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible() || w == m_form.get(), qPrintable(w->metaObject()->className()));
    }

    void clicksThatMoveNothing()
    {
        startUnshuffled(TestSupport::blankIn(11));
        const Game::Board before = session().board();
        clickPiece(1);           // far from the blank
        clickPiece(Game::blank); // the blank takes no click
        // Between two labels lie only the cell frames.
        TestSupport::clickAt(m_form.get(), pieceCentre(1) + QPoint(Twips::toPx(855) / 2 + 3, 0));
        for (int k = 1; k <= 16; ++k)
            QCOMPARE(session().board().at(k), before.at(k));
        QVERIFY(m_fresh->platform.sounds.isEmpty());
        QVERIFY(!session().isLocked());
    }

    void silentWhenTheSoundIsOff()
    {
        startUnshuffled(TestSupport::blankIn(11));
        m_form->mozClick();
        QCOMPARE(m_form->module().SoundOn, 0);
        QVERIFY(!menuItem("moz")->isChecked());
        clickPiece(8);
        QCOMPARE(session().board().at(8), Game::home(12));
        QVERIFY(m_fresh->platform.sounds.isEmpty());
        m_form->mozClick();
        QCOMPARE(m_form->module().SoundOn, 1);
        QVERIFY(menuItem("moz")->isChecked());
        clickPiece(8);
        QCOMPARE(m_fresh->platform.sounds.size(), 1);
    }

    void solvingLocksAndStopsTheClock()
    {
        // A fifth record equal to the finishing time: the game ends with no window.
        TestSupport::writeBytes(QStringLiteral("best.pib"), "a, 1\r\nb, 1\r\nc, 1\r\nd, 1\r\ne, 2\r\n");
        startUnshuffled(TestSupport::blankIn(11));
        m_form->Timer1Timer();
        m_form->Timer1Timer();
        clickPiece(12); // back home: solved
        QVERIFY(session().isLocked());
        QVERIFY(!timer1()->isActive());
        QCOMPARE(m_form->module().GameTime(), 2);
        QCOMPARE(frame2()->text(), QStringLiteral("002"));
        clickPiece(15); // the lock takes it
        QCOMPARE(session().board().at(15), Game::home(15));
        QCOMPARE(m_fresh->platform.sounds.size(), 1);
    }

    void newGameDealsInMemory()
    {
        TestSupport::writeBytes(QStringLiteral("r.txt"), "the player's own file\r\n");
        m_form->module().session.setRandom([] { return std::nextafter(1.0, 0.0); });
        m_form->Timer1Timer(); // the display shows 001 from an earlier count
        m_form->mfnClick();
        QCOMPARE(m_form->module().GameTime(), 0);
        QVERIFY(!session().isLocked());
        QVERIFY(timer1()->isActive());
        QCOMPARE(frame2()->text(), QStringLiteral("001")); // unchanged until the next tick
        QCOMPARE(session().board().at(Game::blank), Game::home(Game::blank));
        QCOMPARE(session().board().at(3), Game::home(13));
        QVERIFY(session().board().isSolvable());
        QCOMPARE(m_fresh->cwd.files(), QStringList{"r.txt"});
        QCOMPARE(TestSupport::readBytes(QStringLiteral("r.txt")), QByteArray("the player's own file\r\n"));
        m_form->Timer1Timer();
        QCOMPARE(frame2()->text(), QStringLiteral("001"));
    }

    void newGameKeepsTheBlankWhereItStands()
    {
        Game::Board b;
        for (int tile : {12, 8, 4, 3, 2, 1}) // walk the blank up and along to cell 0
            b.swapWithBlank(tile);
        QCOMPARE(b.at(Game::blank), Game::cellOrigin(0));
        m_form->module().session.setBoard(b);
        for (int game = 0; game < 50; ++game) {
            m_form->mfnClick();
            QCOMPARE(session().board().at(Game::blank), Game::cellOrigin(0));
            QVERIFY(session().board().isSolvable());
        }
    }

    void clockCountsAndStopsAtItsTop()
    {
        m_form->mfnClick();
        for (int i = 0; i < 99; ++i)
            m_form->Timer1Timer();
        QCOMPARE(frame2()->text(), QStringLiteral("099"));
        while (m_form->module().GameTime() < 32766)
            m_form->Timer1Timer();
        m_form->Timer1Timer();
        m_form->Timer1Timer();
        QCOMPARE(m_form->module().GameTime(), 32767);
        QCOMPARE(frame2()->text(), QStringLiteral("999"));
    }

    // A click is a press and a release over the same tile: dragged off onto another
    // tile, even one beside the blank, it moves nothing.
    void pressOnOneTileReleasedOnAnother()
    {
        startUnshuffled(TestSupport::blankIn(11));
        TestSupport::pressAt(m_form.get(), pieceCentre(8));
        TestSupport::releaseAt(m_form.get(), pieceCentre(11));
        TestSupport::pressAt(m_form.get(), pieceCentre(1));
        TestSupport::releaseAt(m_form.get(), pieceCentre(8));
        QCOMPARE(session().board().at(8), Game::home(8));
        QCOMPARE(session().board().at(11), Game::home(11));
        QVERIFY(m_fresh->platform.sounds.isEmpty());
        TestSupport::pressAt(m_form.get(), pieceCentre(8));
        TestSupport::releaseAt(m_form.get(), pieceCentre(8));
        QCOMPARE(session().board().at(8), Game::home(12));
    }

    // A new game's first second is a whole second, also when a game was under way: the
    // clock's beat starts again rather than running on from the last game.
    void newGameStartsTheSecondAfresh()
    {
        for (auto start : {&Form1::mfnClick, &Form1::mxnnClick}) {
            m_form->mfnClick();
            QTest::qWait(600);
            (m_form.get()->*start)();
            QVERIFY(timer1()->isActive());
            QVERIFY2(timer1()->remainingTime() > 800,
                     qPrintable(QString::number(timer1()->remainingTime())));
            QCOMPARE(m_form->module().GameTime(), 0);
        }
    }

    void newButtonPressedWhileHeld()
    {
        NewButton *button = frame3();
        const QPoint centre = button->mapTo(m_form.get(), button->clickArea()->geometry().center());
        m_form->module().session.setRandom([] { return std::nextafter(1.0, 0.0); });
        TestSupport::pressAt(m_form.get(), centre, Qt::RightButton);
        QVERIFY(button->isPressed());
        TestSupport::releaseAt(m_form.get(), centre, Qt::RightButton);
        QVERIFY(!button->isPressed());
        QVERIFY(session().isLocked()); // only the left button clicks
        TestSupport::pressAt(m_form.get(), centre);
        QVERIFY(button->isPressed());
        QVERIFY(session().board().isSolved());
        TestSupport::releaseAt(m_form.get(), centre);
        QVERIFY(!button->isPressed());
        QVERIFY(!session().isLocked());
        QVERIFY(!session().board().isSolved());
    }

    // The two lines under the menu bar take the desktop's colours, whatever its scheme.
    void separatorLinesFollowTheDesktop()
    {
        const QPalette saved = QApplication::palette();
        QPalette scheme = saved;
        scheme.setColor(QPalette::Dark, QColor(10, 20, 30));
        scheme.setColor(QPalette::Midlight, QColor(200, 100, 50));
        QApplication::setPalette(scheme);
        const QImage client = TestSupport::clientArea(m_form.get())->grab().toImage();
        QApplication::setPalette(saved);
        for (int x : {750, 2000, 3225}) { // between the NEW button and the clock
            QCOMPARE(client.pixelColor(Twips::point(x, 0)), QColor(10, 20, 30));
            QCOMPARE(client.pixelColor(Twips::point(x, 15)), QColor(200, 100, 50));
        }
    }

    void pixelsOfTheWindow()
    {
        m_form->Timer1Timer(); // "001"
        const QImage board = frame1()->grab().toImage();
        // The outermost left edge of cell 5 is the chosen green itself; the face is 7/11 of it.
        QCOMPARE(board.pixelColor(Twips::point(120 + 960, 240 + 840 + 400)), QColor(0, 255, 0));
        QCOMPARE(board.pixelColor(Twips::point(1080 + 400, 1080 + 400)), QColor(0, 162, 0));
        // The right edge of outline 1 is 3/11 of it.
        QCOMPARE(board.pixelColor(Twips::point(960 + 960, 240 + 840 + 400)), QColor(0, 70, 0));

        const QImage clock = frame2()->grab().toImage();
        const QPoint units = Twips::point(455, 160);
        // The "1" of the units place: the dot of its top row at column 2 shows fon1.
        QCOMPARE(clock.pixelColor(units + QPoint(5, 1)), QColor(0, 255, 0));
        QCOMPARE(clock.pixelColor(units + QPoint(3, 1)), QColor(0, 0, 0));
        // The hundreds place still shows 0: its middle row has the diagonal dot at column 2.
        const QPoint hundreds = Twips::point(120, 160);
        QCOMPARE(clock.pixelColor(hundreds + QPoint(5, 7)), QColor(0, 255, 0));
        QCOMPARE(clock.pixelColor(hundreds + QPoint(5, 5)), QColor(0, 0, 0));
    }

    // A move draws again the two labels whose piece it changed and nothing else of the
    // board, and the window then shows what drawing the whole board again gives.
    void aMoveDrawsItsTwoCellsAgain()
    {
        startUnshuffled(TestSupport::blankIn(11));
        m_form->repaint(); // nothing of the start is left to draw
        struct Painted : QObject
        {
            QRegion region;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    region += static_cast<QPaintEvent *>(event)->region();
                return false;
            }
        } painted;
        frame1()->installEventFilter(&painted);
        clickPiece(8); // from cell 7 down into the blank in cell 11
        QTRY_VERIFY(!painted.region.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(painted.region, QRegion(frame1()->cellRect(7)) + frame1()->cellRect(11));

        const auto shown = [this] { return m_form->screen()->grabWindow(m_form->winId()).toImage(); };
        const QImage afterTheMove = shown();
        frame1()->repaint();
        QCOMPARE(afterTheMove, shown());
    }

    void developerCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("menuShown");
        QTest::addColumn<int>("codePos");
        const QString code = QString::fromUtf8(BuildSettings::devCode);
        const QString first = code.left(1);
        QTest::newRow("the code") << code << 1 << true << 0;
        QTest::newRow("a wrong character inside") << code.left(2) + "5" + code.mid(2) << 0 << false << 0;
        QTest::newRow("the first character twice") << first + code << 0 << false << 0;
        QTest::newRow("twice over, a wrong start between") << first + code + code << 1 << true << 0;
        QTest::newRow("the code twice") << code + code << 2 << true << 0;
        QTest::newRow("three characters") << code.left(3) << 0 << false << 3;
    }

    void developerCode()
    {
        QFETCH(QString, typed);
        QFETCH(int, beeps);
        QFETCH(bool, menuShown);
        QFETCH(int, codePos);
        QTest::keyClicks(m_form.get(), typed);
        QCOMPARE(m_fresh->platform.beeps, beeps);
        QCOMPARE(menuItem("mxn")->isVisible(), menuShown);
        QCOMPARE(int(m_form->module().CodePos), codePos);
    }

    void developerMenuHidesAndShowsAgain()
    {
        const QString code = QString::fromUtf8(BuildSettings::devCode);
        QTest::keyClicks(m_form.get(), code);
        m_form->mxnuClick();
        QVERIFY(!menuItem("mxn")->isVisible());
        QTest::keyClicks(m_form.get(), code);
        QVERIFY(menuItem("mxn")->isVisible());
        QCOMPARE(m_fresh->platform.beeps, 2);
    }

    void startWithoutShuffling()
    {
        TestSupport::writeBytes(QStringLiteral("best.pib"), "a, 0\r\nb, 0\r\nc, 0\r\nd, 0\r\ne, 0\r\n");
        m_form->Timer1Timer();
        m_form->mxnnClick();
        QCOMPARE(m_form->module().GameTime(), 0);
        QVERIFY(!session().isLocked());
        QVERIFY(timer1()->isActive());
        QVERIFY(session().board().isSolved());
        // Any tile that cannot move ends the game at once: the board is in order.
        clickPiece(1);
        QVERIFY(session().isLocked());
        QVERIFY(!timer1()->isActive());
        QVERIFY(m_fresh->platform.sounds.isEmpty());
    }

    void clockPaceToggles()
    {
        QAction *pace = menuItem("mxnut");
        m_form->mxnutClick();
        QCOMPARE(timer1()->interval(), 70);
        QCOMPARE(pace->text(), QStringLiteral("Замедлить таймер"));
        m_form->mxnutClick();
        QCOMPARE(timer1()->interval(), 1000);
        QCOMPARE(pace->text(), QStringLiteral("Ускорить таймер"));
        timer1()->setInterval(500); // no other pace is ever set; if one were, nothing changes
        m_form->mxnutClick();
        QCOMPARE(timer1()->interval(), 500);
        QCOMPARE(pace->text(), QStringLiteral("Ускорить таймер"));
    }

    void deleteCommands()
    {
        TestSupport::writeBytes(QStringLiteral("best.pib"), "x\r\n");
        TestSupport::writeBytes(QStringLiteral("set.pib"), " 1  2  3 \r\n");
        m_form->mxnutabClick();
        QCOMPARE(m_fresh->cwd.files(), QStringList{"set.pib"});
        m_form->mxnutasClick();
        QVERIFY(m_fresh->cwd.files().isEmpty());
        m_form->mxnutabClick(); // nothing to delete: nothing happens
        m_form->mxnutasClick();
        QVERIFY(m_fresh->cwd.files().isEmpty());
        QVERIFY(m_fresh->platform.messages.isEmpty());
    }

    void shortcutKeys()
    {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QTest::keyClick(m_form.get(), Qt::Key_F5);
        QCOMPARE(m_form->module().SoundOn, 0);
        QVERIFY(!menuItem("moz")->isChecked());
        QTest::keyClick(m_form.get(), Qt::Key_F5);
        QCOMPARE(m_form->module().SoundOn, 1);
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        QVERIFY(!session().isLocked());
    }

    void windowCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("F1 rules") << int(Qt::Key_F1) << "Form4" << "Сдвигайка";
        QTest::newRow("F3 records") << int(Qt::Key_F3) << "Form3" << "Рекордсмены";
        QTest::newRow("F4 palette") << int(Qt::Key_F4) << "Form5" << "Палитра";
        QTest::newRow("F6 about") << int(Qt::Key_F6) << "Form2" << "О программе";
    }

    // Each window command opens its window modally; while it is open, no key reaches
    // the main window: no shortcut, no developer code.
    void windowCommands()
    {
        QFETCH(int, key);
        QFETCH(QString, window);
        QFETCH(QString, title);
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        const QString code = QString::fromUtf8(BuildSettings::devCode);
        QString opened;
        QString openedTitle;
        TestSupport::whenModal([&](QWidget *modal) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            openedTitle = modal->windowTitle();
            for (Qt::Key k : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F3})
                QTest::keyClick(m_form->windowHandle(), k);
            for (QChar c : code)
                QTest::keyClick(m_form->windowHandle(), c.toLatin1());
            modal->close();
        });
        QTest::keyClick(m_form->windowHandle(), Qt::Key(key));
        QCOMPARE(opened, window);
        QCOMPARE(openedTitle, title);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(session().isLocked());
        QCOMPARE(m_form->module().SoundOn, 1);
        QVERIFY(!menuItem("mxn")->isVisible());
        QCOMPARE(m_fresh->platform.beeps, 0);

        // The window closed stays, hidden, until the key opens the next in its place.
        const auto ofItsKind = [&] {
            QList<QDialog *> found;
            for (QDialog *dialog : m_form->findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
                if (QString::fromLatin1(dialog->metaObject()->className()) == window)
                    found << dialog;
            }
            return found;
        };
        QCOMPARE(ofItsKind().size(), 1);
        QPointer<QDialog> first = ofItsKind().constFirst();
        QVERIFY(first->isHidden());
        QPointer<QDialog> next;
        TestSupport::whenModal([&](QWidget *modal) {
            next = qobject_cast<QDialog *>(modal);
            modal->close();
        });
        QTest::keyClick(m_form->windowHandle(), Qt::Key(key));
        QVERIFY(first.isNull());
        QVERIFY(next && next->isHidden());
        QCOMPARE(ofItsKind(), QList<QDialog *>{next.data()});
    }

    void exitEndsAtOnceAndWritesNothing()
    {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        m_form->mfnClick();
        m_form->Timer1Timer();
        QEventLoop loop;
        QTimer::singleShot(0, [&] { QTest::keyClick(m_form.get(), Qt::Key_Q, Qt::ControlModifier); });
        QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0);
        QVERIFY(m_fresh->cwd.files().isEmpty());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
