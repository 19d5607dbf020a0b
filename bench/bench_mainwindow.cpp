// How quickly the main window comes up, answers a move and deals a new game.
#include "shared/module1.h"
#include "support/fakeplatform.h"
#include "controls/boardview.h"
#include "windows/form1.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class BenchMainWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    FakePlatform m_platform;

private slots:
    void initTestCase() { QDir::setCurrent(m_dir.path()); }

    // Only the window's own construction and first paint inside an already running
    // program: no process start, no dynamic loading, no connection to the X server. The
    // player's start-up is measured by startup.sh.
    void inProcessWindowConstruction()
    {
        QBENCHMARK {
            Form1 form;
            form.setAttribute(Qt::WA_DeleteOnClose, false);
            QSignalSpy painted(&form, &Form1::firstPainted);
            form.show();
            form.grab(); // paints every control once
            painted.wait(1000);
        }
    }

    // A move as the player sees it: the tile moved and the window's pending drawing done,
    // the board drawing again only the two labels that changed. Beside it the same move
    // with the whole board drawn again, as every move once was, and the floor: a Qt
    // window whose one label changes its text as often.
    void moveWithRepaint_data()
    {
        QTest::addColumn<bool>("wholeBoard");
        QTest::newRow("the two labels") << false;
        QTest::newRow("the whole board") << true;
    }
    void moveWithRepaint()
    {
        QFETCH(bool, wholeBoard);
        Form1 form;
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Game::Board b;
        b.swapWithBlank(12);
        form.module().session.setBoard(b);
        form.mxnnClick();
        auto *view = form.findChild<BoardView *>(QStringLiteral("Frame1"));
        const auto move = [&] {
            form.MoveTile(8); // into the blank, and back on the next round
            if (wholeBoard)
                view->update();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        };
        QBENCHMARK {
            move();
            move();
        }
    }
    void floorLabelRepaint()
    {
        QWidget window;
        auto *label = new QLabel(QStringLiteral("8"), &window);
        label->setGeometry(10, 10, 57, 49);
        window.resize(265, 279);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int n = 0;
        QBENCHMARK {
            for (int i = 0; i < 2; ++i) {
                label->setText(QString::number(++n % 2 ? 8 : 12));
                QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            }
        }
    }

    void deal()
    {
        Game::Board board;
        std::uint32_t state = 1;
        QBENCHMARK {
            Game::deal(board, [&] {
                state = state * 1664525u + 1013904223u;
                return (state >> 8) / double(1u << 24);
            });
        }
    }

    void newGame()
    {
        Form1 form;
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        QBENCHMARK {
            form.mfnClick();
        }
    }
};

QTEST_MAIN(BenchMainWindow)
#include "bench_mainwindow.moc"
