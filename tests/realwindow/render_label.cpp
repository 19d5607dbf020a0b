// Draws a label of the records window, filled from best.pib in the current folder, as the
// game would draw it, and saves it as a PNG: the real-window test compares it with what
// the running game put on the screen. Prints the label's size as WIDTHxHEIGHT.
// Usage: render_label <label name> <out.png>
#include "records/loadrecords.h"
#include "shared/module1.h"
#include "toolkit/fakeplatform.h"
#include "windows/form3.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    FakePlatform platform;
    Module1 module([] { return 0.0; });
    Form3 records(module, nullptr);
    auto *label = records.findChild<QLabel *>(QString::fromLocal8Bit(argv[1]));
    if (!label)
        return 3;
    records.show();
    const QPixmap picture = label->grab();
    if (!picture.save(QString::fromLocal8Bit(argv[2])))
        return 4;
    std::printf("%dx%d\n", picture.width(), picture.height());
    return 0;
}
