// Draws a label of the records window, filled from best.pib in the current folder, as the
// game would draw it, and saves it as a PNG: the real-window test compares it with what
// the running game put on the screen.
// Usage: render_label <label name> <out.png>
#include "records/loadrecords.h"
#include "shared/module1.h"
#include "toolkit/fakeplatform.h"
#include "windows/form3.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    FakePlatform platform;
    Form3 records;
    auto *label = records.findChild<QLabel *>(QString::fromLocal8Bit(argv[1]));
    if (!label)
        return 3;
    records.show();
    return label->grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 4;
}
