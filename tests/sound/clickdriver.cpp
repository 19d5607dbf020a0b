// Plays moves in the real main window with the real desktop platform, as a player's
// clicks would reach it, and nothing else: the sound test records what comes out.
// Usage: clickdriver new|dev first-move-ms moves interval-ms [twice|then=ms|pause=n]
//   new      starts the game as F2 does, dev as the developer menu's start does
//   twice    each move is followed at once by a second one, while its click still sounds
//   then=ms  each move is followed by a second one so many milliseconds later
//   pause=n  after n moves says "paused" and plays on, in the same game, only once a
//            line comes on standard input (the test restarts the sound server then)
// first-move-ms "wait": the first move is made once a line comes on standard input (the
// test sends it once it sees the game's stream on the server)
#include "game/board.h"
#include "desktop/platform.h"
#include "windows/form1.h"

#include <QApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {
// A tile beside the blank other than the one moved last, so the walk never undoes itself.
int movableTile(const Game::Board &board, int last)
{
    for (int k = 1; k <= 15; ++k) {
        if (k != last && board.blankBeside(k))
            return k;
    }
    return last;
}

// Calls go once a line comes on standard input.
template <typename Go>
void onLine(QObject *owner, Go go)
{
    auto *input = new QSocketNotifier(0, QSocketNotifier::Read, owner);
    QObject::connect(input, &QSocketNotifier::activated, owner, [input, go] {
        char line[64];
        [[maybe_unused]] const ssize_t got = ::read(0, line, sizeof line);
        input->setEnabled(false);
        go();
    });
}
}

int main(int argc, char *argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s new|dev first-move-ms moves interval-ms [twice|then=ms]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const bool dev = QByteArray(argv[1]) == "dev";
    const bool waitFirst = QByteArray(argv[2]) == "wait";
    const int first = waitFirst ? 0 : std::atoi(argv[2]);
    const int moves = std::atoi(argv[3]);
    const int interval = std::atoi(argv[4]);
    const QByteArray second = argc > 5 ? QByteArray(argv[5]) : QByteArray();
    const bool twice = second == "twice";
    const int then = second.startsWith("then=") ? second.mid(5).toInt() : -1;
    const int pauseAfter = second.startsWith("pause=") ? second.mid(6).toInt() : -1;

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QtPlatform platform;
    Platform::install(&platform);
    auto *form = new Form1;

    int done = 0;
    int last = 0;
    QTimer mover;
    mover.setInterval(interval);
    const auto moveOne = [&] {
        last = movableTile(form->module().session.board(), last);
        form->MoveTile(last);
    };
    const auto move = [&] {
        moveOne();
        if (twice)
            moveOne();
        else if (then >= 0)
            QTimer::singleShot(then, moveOne);
        if (++done == moves) {
            mover.stop();
            QTimer::singleShot(500 + std::max(then, 0), &app, &QApplication::quit);
        } else if (done == pauseAfter) {
            mover.stop();
            std::printf("paused\n");
            std::fflush(stdout);
            onLine(&app, [&mover] { mover.start(); });
        }
    };
    QObject::connect(&mover, &QTimer::timeout, move);
    QTimer::singleShot(200, [&] {
        const auto before = std::chrono::steady_clock::now();
        if (dev)
            form->mxnnClick();
        else
            form->mfnClick();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - before;
        std::printf("the game's start took %.1f ms\n", took.count());
        const auto firstMove = [&] {
            move();
            if (done < moves)
                mover.start();
        };
        if (waitFirst)
            onLine(&app, firstMove);
        else
            QTimer::singleShot(first, firstMove);
    });
    const int result = app.exec();
    delete form;
    Platform::install(nullptr);
    return result;
}
