// A long game: thousands of random clicks, keys, ticks and new games on the main window,
// with the board, the clock and the folder checked after every one of them.
#include "buildsettings.h"
#include "shared/module1.h"
#include "support/testsupport.h"
#include "support/fakeplatform.h"
#include "controls/boardview.h"
#include "windows/form1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <random>

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void randomPlay()
    {
        TestSupport::FreshStart fresh;
        const auto shown = TestSupport::shownMainWindow();
        Form1 &form = *shown;
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        std::mt19937 engine(15151515);
        const auto below = [&](int n) { return int(engine() % unsigned(n)); };
        form.module().session.setRandom([&] { return std::uniform_real_distribution<double>(0.0, 1.0)(engine); });

        // Whatever window a game's end or a command opens is answered as a player would:
        // a name and OK where a name is asked, closed otherwise.
        int dialogs = 0;
        QTimer answer;
        answer.setInterval(0);
        connect(&answer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            ++dialogs;
            if (auto *name = modal->findChild<QLineEdit *>()) {
                name->setText(QStringLiteral("Soak%1").arg(below(100)));
                if (auto *ok = modal->findChild<QPushButton *>()) {
                    ok->click();
                    return;
                }
            }
            modal->close();
        });
        answer.start();

        const QWidget *label1 = form.findChild<QWidget *>(QStringLiteral("Label1"));
        QVERIFY(label1);
        const QString keys = QStringLiteral("0123456789abcXYZ ") + QString::fromUtf8(BuildSettings::devCode);
        int solved = 0;
        for (int event = 0; event < 20000; ++event) {
            const int kind = below(100);
            if (kind < 55) {
                // Anywhere on the window: tiles, the lock, the NEW button, the clock.
                TestSupport::clickAt(&form, QPoint(below(form.width()), below(form.height())));
            } else if (kind < 70) {
                // A click on a tile beside the blank, to keep the game moving.
                const int tile = 1 + below(15);
                TestSupport::clickAt(&form, TestSupport::frame1(&form)->mapTo(&form, TestSupport::frame1(&form)->centreOf(tile)));
            } else if (kind < 85) {
                QTest::keyClick(&form, keys.at(below(int(keys.size()))).toLatin1());
            } else if (kind < 95) {
                form.Timer1Timer();
            } else if (kind < 98) {
                form.mfnClick();
            } else {
                // The developer start on the board as it stands: on an ordered board the
                // next tile that cannot move ends the game.
                if (below(2))
                    form.module().session.setBoard(Game::Board());
                form.mxnnClick();
            }

            const Game::Board &b = TestSupport::session(&form).board();
            std::array<bool, 16> taken{};
            for (int k = 1; k <= 16; ++k) {
                const int n = b.cellOf(k);
                QVERIFY2(n >= 0, qPrintable(QStringLiteral("piece %1 off the grid after event %2").arg(k).arg(event)));
                QVERIFY2(!taken[n], qPrintable(QStringLiteral("two pieces in cell %1 after event %2").arg(n).arg(event)));
                taken[n] = true;
            }
            // The clock runs exactly while the board is open for play, and Label1 lies over
            // the board exactly while it is locked.
            QCOMPARE(TestSupport::timer1(&form)->isActive(), !TestSupport::session(&form).isLocked());
            QCOMPARE(label1->isVisible(), TestSupport::session(&form).isLocked());
            if (b.isSolved() && TestSupport::session(&form).isLocked())
                ++solved;
            for (const QString &file : fresh.cwd.files())
                QVERIFY2(file == u"best.pib" || file == u"set.pib", qPrintable(file));
        }
        answer.stop();
        qInfo("%d dialogs answered, %d events on a finished board", dialogs, solved);
        QVERIFY(solved > 0);
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
