// The game played by the keyboard for readermemory.sh: a game started, then an arrow
// every few milliseconds, Up and Down in turn, so one tile slides to and fro and the
// game never ends. It runs as main() runs it, with the real desktop platform. Prints
// "ready" once the game is on, starts the moves once a file named "go" stands in the
// current folder, and prints "done" after the last move.
// Usage: moves_probe moves interval-ms
#include "windows/form1.h"
#include "app/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void print(const char *what)
{
    std::printf("%s\n", what);
    std::fflush(stdout);
}

}

int main(int argc, char *argv[])
{
    const int moves = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int intervalMs = argc > 2 ? std::atoi(argv[2]) : 50;
    int gameArgc = 1;
    return runGame(gameArgc, argv, [moves, intervalMs](Form1 &form) {
        QTimer::singleShot(500, &form, [&form, moves, intervalMs] {
            form.mfnClick();
            // The blank in the bottom row: Down slides the tile above it down, Up back.
            auto *timer = new QTimer(&form);
            auto *made = new int(0);
            QObject::connect(timer, &QTimer::timeout, &form, [timer, made, moves] {
                if (*made == 0 && !QFileInfo::exists(QStringLiteral("go")))
                    return;
                if (*made == moves) {
                    timer->stop();
                    print("done");
                    return;
                }
                QWidget *target = QApplication::focusWidget();
                const Qt::Key key = *made % 2 ? Qt::Key_Up : Qt::Key_Down;
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
                if (target) {
                    QApplication::sendEvent(target, &press);
                    QApplication::sendEvent(target, &release);
                }
                ++*made;
            });
            // The board as dealt may have its blank anywhere: a first Down or Up that
            // moves nothing is a move all the same for the reader, who hears why.
            timer->start(intervalMs);
            print("ready");
        });
    });
}
