// The main window as the player meets it: start-up, the lock, moves with their click, the
// deal, the clock, the NEW button, the sound switch, the developer menu and the exit.
#include "buildsettings.h"
#include "game/deal.h"
#include "shared/module1.h"
#include "support/boards.h"
#include "support/testsupport.h"
#include "toolkit/fakeplatform.h"
#include "toolkit/twips.h"
#include "windows/boardview.h"
#include "windows/clockdisplay.h"
#include "windows/form1.h"
#include "windows/newbutton.h"

#include <QAction>
#include <QFile>
#include <QtEndian>
#include <QEventLoop>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

using Game::Pos;

using TestSupport::soundResource;

class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::FreshStart> m_fresh;
    std::unique_ptr<Form1> m_form;

    // A window point over the middle of a piece's label.
    QPoint pieceCentre(int piece) const
    {
        return m_form->boardView()->mapTo(m_form.get(), m_form->boardView()->centreOf(piece));
    }
    void clickPiece(int piece) { TestSupport::clickAt(m_form.get(), pieceCentre(piece)); }
    // A game started on the board as it stands (the deal with a generator of zeros).
    void startUnshuffled(const Game::Board &board)
    {
        m_form->setBoard(board);
        m_form->setRandom([] { return 0.0; });
        m_form->mfnClick();
    }

private slots:
    void init()
    {
        m_fresh = std::make_unique<TestSupport::FreshStart>();
        m_form = TestSupport::shownMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup()
    {
        TestSupport::cancelWhenModal();
        m_form.reset();
        m_fresh.reset();
    }

    void startUp()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Сдвигайка"));
        QCOMPARE(m_form->clientArea()->size(), Twips::size(3975, 3900));
        QVERIFY(m_form->board().isSolved());
        QVERIFY(m_form->isLocked());
        QVERIFY(!m_form->timer1()->isActive());
        QCOMPARE(m_form->timer1()->interval(), 1000);
        QCOMPARE(m_form->label2(), QStringLiteral("000"));
        QCOMPARE(m_form->module().GameTime(), 0);
        QCOMPARE(m_form->module().SoundOn, 1);
        QCOMPARE(m_form->module().CodePos, 0);
        QVERIFY(m_form->label3().isEmpty());
        QVERIFY(m_form->action("moz")->isChecked());
        QVERIFY(!m_form->action("mxn")->isVisible());
        QVERIFY(!m_form->newButton()->isPressed());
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
        QAction *a = m_form->action(name.toLatin1().constData());
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut().toString(), shortcut);
    }

    // The bar lies across the top, the client area right under it, and the window is
    // exactly the two, fixed; also when the bar needs more height.
    void menuBarOverClientArea()
    {
        QMenuBar *bar = m_form->menuBar();
        const QWidget *client = m_form->clientArea();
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
            for (QAction *a : m_form->menuBar()->actions())
                names << a->objectName();
            return names;
        };
        QCOMPARE(bar(), (QStringList{"mf", "mo", "mp"}));
        const QString code = QString::fromUtf8(BuildSettings::devCode);
        QTest::keyClicks(m_form.get(), code);
        QCOMPARE(bar(), (QStringList{"mf", "mo", "mp", "mxn"}));
        m_form->action("mxnu")->trigger();
        QCOMPARE(bar(), (QStringList{"mf", "mo", "mp"}));
        QTest::keyClicks(m_form.get(), code);
        QCOMPARE(bar(), (QStringList{"mf", "mo", "mp", "mxn"}));
        QStringList options;
        for (QAction *a : m_form->action("mo")->menu()->actions())
            options << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(options, (QStringList{"mon", "moz", "-", "mor"}));
    }

    void lockedBoardTakesNoClick()
    {
        m_form->setBoard(TestSupport::blankIn(11));
        clickPiece(8); // beside the blank, but the board is locked
        QCOMPARE(m_form->board().at(8), Game::home(8));
        QVERIFY(m_fresh->platform.sounds.isEmpty());
    }

    void clickMovesATileWithItsClick()
    {
        startUnshuffled(TestSupport::blankIn(11));
        QVERIFY(!m_form->isLocked());
        const Pos blankWas = m_form->board().at(Game::blank);
        Pos tileWhenSounded{};
        m_fresh->platform.onSound = [&] { tileWhenSounded = m_form->board().at(8); };
        clickPiece(8);
        QCOMPARE(m_fresh->platform.sounds, QStringList{soundResource});
        QCOMPARE(tileWhenSounded, Game::home(8)); // the click comes before the slide
        QCOMPARE(m_form->board().at(8), blankWas);
        QCOMPARE(m_form->board().at(Game::blank), Game::home(8));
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
        QCOMPARE(m_form->board().at(8), Game::home(8));
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible() || w == m_form.get(), qPrintable(w->metaObject()->className()));
    }

    void clicksThatMoveNothing()
    {
        startUnshuffled(TestSupport::blankIn(11));
        const Game::Board before = m_form->board();
        clickPiece(1);           // far from the blank
        clickPiece(Game::blank); // the blank takes no click
        // Between two labels lie only the cell frames.
        TestSupport::clickAt(m_form.get(), pieceCentre(1) + QPoint(Twips::toPx(855) / 2 + 3, 0));
        for (int k = 1; k <= 16; ++k)
            QCOMPARE(m_form->board().at(k), before.at(k));
        QVERIFY(m_fresh->platform.sounds.isEmpty());
        QVERIFY(!m_form->isLocked());
    }

    void silentWhenTheSoundIsOff()
    {
        startUnshuffled(TestSupport::blankIn(11));
        m_form->mozClick();
        QCOMPARE(m_form->module().SoundOn, 0);
        QVERIFY(!m_form->action("moz")->isChecked());
        clickPiece(8);
        QCOMPARE(m_form->board().at(8), Game::home(12));
        QVERIFY(m_fresh->platform.sounds.isEmpty());
        m_form->mozClick();
        QCOMPARE(m_form->module().SoundOn, 1);
        QVERIFY(m_form->action("moz")->isChecked());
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
        QVERIFY(m_form->isLocked());
        QVERIFY(!m_form->timer1()->isActive());
        QCOMPARE(m_form->module().GameTime(), 2);
        QCOMPARE(m_form->label2(), QStringLiteral("002"));
        clickPiece(15); // the lock takes it
        QCOMPARE(m_form->board().at(15), Game::home(15));
        QCOMPARE(m_fresh->platform.sounds.size(), 1);
    }

    void newGameDealsInMemory()
    {
        TestSupport::writeBytes(QStringLiteral("r.txt"), "the player's own file\r\n");
        m_form->setRandom([] { return std::nextafter(1.0, 0.0); });
        m_form->Timer1Timer(); // the display shows 001 from an earlier count
        m_form->mfnClick();
        QCOMPARE(m_form->module().GameTime(), 0);
        QVERIFY(!m_form->isLocked());
        QVERIFY(m_form->timer1()->isActive());
        QCOMPARE(m_form->label2(), QStringLiteral("001")); // unchanged until the next tick
        QCOMPARE(m_form->board().at(Game::blank), Game::home(Game::blank));
        QCOMPARE(m_form->board().at(3), Game::home(13));
        QVERIFY(m_form->board().isSolvable());
        QCOMPARE(m_fresh->cwd.files(), QStringList{"r.txt"});
        QCOMPARE(TestSupport::readBytes(QStringLiteral("r.txt")), QByteArray("the player's own file\r\n"));
        m_form->Timer1Timer();
        QCOMPARE(m_form->label2(), QStringLiteral("001"));
    }

    void newGameKeepsTheBlankWhereItStands()
    {
        Game::Board b;
        for (int tile : {12, 8, 4, 3, 2, 1}) // walk the blank up and along to cell 0
            b.swapWithBlank(tile);
        QCOMPARE(b.at(Game::blank), Game::cellOrigin(0));
        m_form->setBoard(b);
        for (int game = 0; game < 50; ++game) {
            m_form->mfnClick();
            QCOMPARE(m_form->board().at(Game::blank), Game::cellOrigin(0));
            QVERIFY(m_form->board().isSolvable());
        }
    }

    void clockCountsAndStopsAtItsTop()
    {
        m_form->mfnClick();
        for (int i = 0; i < 99; ++i)
            m_form->Timer1Timer();
        QCOMPARE(m_form->label2(), QStringLiteral("099"));
        while (m_form->module().GameTime() < 32766)
            m_form->Timer1Timer();
        m_form->Timer1Timer();
        m_form->Timer1Timer();
        QCOMPARE(m_form->module().GameTime(), 32767);
        QCOMPARE(m_form->label2(), QStringLiteral("999"));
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
        QCOMPARE(m_form->board().at(8), Game::home(8));
        QCOMPARE(m_form->board().at(11), Game::home(11));
        QVERIFY(m_fresh->platform.sounds.isEmpty());
        TestSupport::pressAt(m_form.get(), pieceCentre(8));
        TestSupport::releaseAt(m_form.get(), pieceCentre(8));
        QCOMPARE(m_form->board().at(8), Game::home(12));
    }

    // A new game's first second is a whole second, also when a game was under way: the
    // clock's beat starts again rather than running on from the last game.
    void newGameStartsTheSecondAfresh()
    {
        for (auto start : {&Form1::mfnClick, &Form1::mxnnClick}) {
            m_form->mfnClick();
            QTest::qWait(600);
            (m_form.get()->*start)();
            QVERIFY(m_form->timer1()->isActive());
            QVERIFY2(m_form->timer1()->remainingTime() > 800,
                     qPrintable(QString::number(m_form->timer1()->remainingTime())));
            QCOMPARE(m_form->module().GameTime(), 0);
        }
    }

    void newButtonPressedWhileHeld()
    {
        NewButton *button = m_form->newButton();
        const QPoint centre = button->mapTo(m_form.get(), button->clickArea()->geometry().center());
        m_form->setRandom([] { return std::nextafter(1.0, 0.0); });
        TestSupport::pressAt(m_form.get(), centre, Qt::RightButton);
        QVERIFY(button->isPressed());
        TestSupport::releaseAt(m_form.get(), centre, Qt::RightButton);
        QVERIFY(!button->isPressed());
        QVERIFY(m_form->isLocked()); // only the left button clicks
        TestSupport::pressAt(m_form.get(), centre);
        QVERIFY(button->isPressed());
        QVERIFY(m_form->board().isSolved());
        TestSupport::releaseAt(m_form.get(), centre);
        QVERIFY(!button->isPressed());
        QVERIFY(!m_form->isLocked());
        QVERIFY(!m_form->board().isSolved());
    }

    // The two lines under the menu bar take the desktop's colours, whatever its scheme.
    void separatorLinesFollowTheDesktop()
    {
        const QPalette saved = QApplication::palette();
        QPalette scheme = saved;
        scheme.setColor(QPalette::Dark, QColor(10, 20, 30));
        scheme.setColor(QPalette::Midlight, QColor(200, 100, 50));
        QApplication::setPalette(scheme);
        const QImage client = m_form->clientArea()->grab().toImage();
        QApplication::setPalette(saved);
        for (int x : {750, 2000, 3225}) { // between the NEW button and the clock
            QCOMPARE(client.pixelColor(Twips::point(x, 0)), QColor(10, 20, 30));
            QCOMPARE(client.pixelColor(Twips::point(x, 15)), QColor(200, 100, 50));
        }
    }

    void pixelsOfTheWindow()
    {
        m_form->Timer1Timer(); // "001"
        const QImage board = m_form->boardView()->grab().toImage();
        // The outermost left edge of cell 5 is the chosen green itself; the face is 7/11 of it.
        QCOMPARE(board.pixelColor(Twips::point(120 + 960, 240 + 840 + 400)), QColor(0, 255, 0));
        QCOMPARE(board.pixelColor(Twips::point(1080 + 400, 1080 + 400)), QColor(0, 162, 0));
        // The right edge of outline 1 is 3/11 of it.
        QCOMPARE(board.pixelColor(Twips::point(960 + 960, 240 + 840 + 400)), QColor(0, 70, 0));

        const QImage clock = m_form->clockDisplay()->grab().toImage();
        const QPoint units = Twips::point(455, 160);
        // The "1" of the units place: the dot of its top row at column 2 shows fon1.
        QCOMPARE(clock.pixelColor(units + QPoint(5, 1)), QColor(0, 255, 0));
        QCOMPARE(clock.pixelColor(units + QPoint(3, 1)), QColor(0, 0, 0));
        // The hundreds place still shows 0: its middle row has the diagonal dot at column 2.
        const QPoint hundreds = Twips::point(120, 160);
        QCOMPARE(clock.pixelColor(hundreds + QPoint(5, 7)), QColor(0, 255, 0));
        QCOMPARE(clock.pixelColor(hundreds + QPoint(5, 5)), QColor(0, 0, 0));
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
        QCOMPARE(m_form->action("mxn")->isVisible(), menuShown);
        QCOMPARE(int(m_form->module().CodePos), codePos);
        QCOMPARE(m_form->label3(), QString::fromUtf8(BuildSettings::devCode).left(codePos));
    }

    void developerMenuHidesAndShowsAgain()
    {
        const QString code = QString::fromUtf8(BuildSettings::devCode);
        QTest::keyClicks(m_form.get(), code);
        m_form->mxnuClick();
        QVERIFY(!m_form->action("mxn")->isVisible());
        QTest::keyClicks(m_form.get(), code);
        QVERIFY(m_form->action("mxn")->isVisible());
        QCOMPARE(m_fresh->platform.beeps, 2);
    }

    void startWithoutShuffling()
    {
        TestSupport::writeBytes(QStringLiteral("best.pib"), "a, 0\r\nb, 0\r\nc, 0\r\nd, 0\r\ne, 0\r\n");
        m_form->Timer1Timer();
        m_form->mxnnClick();
        QCOMPARE(m_form->module().GameTime(), 0);
        QVERIFY(!m_form->isLocked());
        QVERIFY(m_form->timer1()->isActive());
        QVERIFY(m_form->board().isSolved());
        // Any tile that cannot move ends the game at once: the board is in order.
        clickPiece(1);
        QVERIFY(m_form->isLocked());
        QVERIFY(!m_form->timer1()->isActive());
        QVERIFY(m_fresh->platform.sounds.isEmpty());
    }

    void clockPaceToggles()
    {
        QAction *pace = m_form->action("mxnut");
        m_form->mxnutClick();
        QCOMPARE(m_form->timer1()->interval(), 70);
        QCOMPARE(pace->text(), QStringLiteral("Замедлить таймер"));
        m_form->mxnutClick();
        QCOMPARE(m_form->timer1()->interval(), 1000);
        QCOMPARE(pace->text(), QStringLiteral("Ускорить таймер"));
        m_form->timer1()->setInterval(500); // no other pace is ever set; if one were, nothing changes
        m_form->mxnutClick();
        QCOMPARE(m_form->timer1()->interval(), 500);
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
        QVERIFY(!m_form->action("moz")->isChecked());
        QTest::keyClick(m_form.get(), Qt::Key_F5);
        QCOMPARE(m_form->module().SoundOn, 1);
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        QVERIFY(!m_form->isLocked());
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
        QVERIFY(m_form->isLocked());
        QCOMPARE(m_form->module().SoundOn, 1);
        QVERIFY(!m_form->action("mxn")->isVisible());
        QCOMPARE(m_fresh->platform.beeps, 0);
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
