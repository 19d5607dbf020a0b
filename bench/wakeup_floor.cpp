// The floor the game's wake-ups are counted against: the smallest Qt Widgets program that
// shows one window with a label counting the seconds, as the game's clock does while a
// game runs, built with the same compiler and Qt. With the argument "still" the label
// does not count; with "caret" the window holds a text box with the focus instead, its
// caret blinking as in the game's new-record window. Prints "ready" once its window is
// shown, as wakeup_probe does.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool still = argc > 1 && std::strcmp(argv[1], "still") == 0;
    const bool caret = argc > 1 && std::strcmp(argv[1], "caret") == 0;
    QLabel label(QStringLiteral("000"));
    QLineEdit text(QStringLiteral("Никто"));
    if (caret) {
        text.resize(200, 40);
        text.show();
        text.setFocus();
        text.activateWindow();
    } else {
        label.resize(200, 40);
        label.show();
    }
    int seconds = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &label, [&] { label.setText(QString::number(++seconds).rightJustified(3, u'0')); });
    QTimer::singleShot(500, [&] {
        if (!still && !caret)
            tick.start(1000);
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return app.exec();
}
