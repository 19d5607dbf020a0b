// The floor that readermemory.sh measures the reader's cost against: the smallest Qt
// Widgets program whose keyboard moves as the game's does, a window of sixteen buttons
// named like the board's cells, the focus going from one to the next and back every
// few milliseconds. Prints "ready" once its window is shown, starts the moves once a
// file named "go" stands in the current folder, and prints "done" after the last move.
// With "described", each button also has a description, as each cell of the board has
// its place: two things said at each move, as in the game. With "renamed", a move also
// passes a number from one button to the other, as a tile passes between two cells: two
// name changes and the focus, as many events as a move of the game sends.
// Usage: focus_floor moves interval-ms [described|renamed]
#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void print(const char *what)
{
    std::printf("%s\n", what);
    std::fflush(stdout);
}

}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int intervalMs = argc > 2 ? std::atoi(argv[2]) : 50;
    const bool described = argc > 3 && std::strcmp(argv[3], "described") == 0;
    const bool renamed = argc > 3 && std::strcmp(argv[3], "renamed") == 0;
    QWidget window;
    auto *grid = new QGridLayout(&window);
    QPushButton *cells[16];
    for (int i = 0; i < 16; ++i) {
        cells[i] = new QPushButton(QString::number(i + 1), &window);
        grid->addWidget(cells[i], i / 4, i % 4);
        if (described)
            cells[i]->setAccessibleDescription(QStringLiteral("ряд %1, столбец %2").arg(i / 4 + 1).arg(i % 4 + 1));
    }
    window.show();
    window.activateWindow();
    cells[11]->setFocus();
    int made = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &app, [&] {
        if (made == 0 && !QFileInfo::exists(QStringLiteral("go")))
            return;
        if (made == moves) {
            timer.stop();
            print("done");
            return;
        }
        const int to = made % 2 ? 11 : 15;
        if (renamed) {
            cells[to]->setText(QStringLiteral("12"));
            cells[to == 11 ? 15 : 11]->setText(QString());
        }
        cells[to]->setFocus();
        ++made;
    });
    QTimer::singleShot(500, &app, [&] {
        timer.start(intervalMs);
        print("ready");
    });
    return app.exec();
}
