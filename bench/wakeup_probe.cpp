// The game brought into one state where nothing changes, as a player leaves it, for
// wakeups.sh to count how often its threads wake there. It runs as main() runs it, with
// the real desktop platform and its sound, and prints "ready" once the state is reached.
// Usage: wakeup_probe start|playing|solved|records|newrecord
//   start      the main window as it opens, no game yet
//   playing    a game started and one tile moved (with its click); the clock runs
//   solved     the last tile moved home: the board locked, the clock stopped, the name
//              taken in the new-record window and the records window it opens closed
//   records    the records window open over the main window at start
//   newrecord  the new-record window left open after a solve, its text box waiting
#include "game/board.h"
#include "windows/form1.h"
#include "app/startup.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

void ready()
{
    std::printf("ready\n");
    std::fflush(stdout);
}

void moveOneTile(Form1 &form)
{
    int k = 1;
    while (!form.module().session.board().blankBeside(k))
        ++k;
    form.MoveTile(k);
}

// Tile 15 and the blank changed places: one move from home.
Game::Board oneMoveFromSolved()
{
    Game::Board board;
    board.place(15, Game::home(16));
    board.place(16, Game::home(15));
    return board;
}

// Runs once the modal window about to open is open.
void whenModalOpen(std::function<void(QWidget *)> then)
{
    QTimer::singleShot(300, qApp, [then = std::move(then)] {
        if (QWidget *modal = QApplication::activeModalWidget())
            then(modal);
        else
            std::fprintf(stderr, "no window opened\n");
    });
}

}

int main(int argc, char *argv[])
{
    const char *state = argc > 1 ? argv[1] : "start";
    // Only the program's name goes on: the state is no option of the game's.
    int gameArgc = 1;
    return runGame(gameArgc, argv, [state](Form1 &form) {
        QTimer::singleShot(500, &form, [&form, state] {
            if (std::strcmp(state, "start") == 0) {
                ready();
            } else if (std::strcmp(state, "playing") == 0) {
                form.mfnClick();
                QTimer::singleShot(300, &form, [&form] {
                    moveOneTile(form);
                    ready();
                });
            } else if (std::strcmp(state, "solved") == 0 || std::strcmp(state, "newrecord") == 0) {
                const bool leaveOpen = std::strcmp(state, "newrecord") == 0;
                form.mfnClick();
                form.module().session.setBoard(oneMoveFromSolved());
                QTimer::singleShot(300, &form, [&form, leaveOpen] {
                    whenModalOpen([leaveOpen](QWidget *entry) {
                        if (leaveOpen) {
                            ready();
                            return;
                        }
                        // OK, the new-record window's only way out; the records window
                        // that it opens is closed in turn.
                        if (auto *ok = entry->findChild<QPushButton *>())
                            ok->click();
                    });
                    form.MoveTile(15);
                    if (leaveOpen)
                        return;
                    QTimer::singleShot(300, &form, [&form] {
                        for (QWidget *window : QApplication::topLevelWidgets()) {
                            if (window != &form && window->isVisible())
                                window->close();
                        }
                        QTimer::singleShot(300, &form, [&form] {
                            if (form.module().session.isLocked() && QApplication::activeModalWidget() == nullptr)
                                ready();
                            else
                                std::fprintf(stderr, "not solved\n");
                        });
                    });
                });
            } else if (std::strcmp(state, "records") == 0) {
                whenModalOpen([](QWidget *) { ready(); });
                form.morClick();
            } else {
                std::fprintf(stderr, "no such state: %s\n", state);
                QApplication::exit(2);
            }
        });
    });
}
