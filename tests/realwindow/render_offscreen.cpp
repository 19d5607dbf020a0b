// Draws what the game would draw off the screen and saves it as a PNG; the real-window
// test compares it with what the running game put on the screen.
//   render_offscreen label <name> <out.png>
//                      a label of the records window, filled from best.pib in the current
//                      folder; prints the label's size as WIDTHxHEIGHT
//   render_offscreen main <out.png>
//                      the main window as the game opens it (the board in home order,
//                      the palette from set.pib in the current folder)
#include "records/loadrecords.h"
#include "shared/module1.h"
#include "support/fakeplatform.h"
#include "windows/form1.h"
#include "windows/form3.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>
#include <cstring>

namespace {

bool save(const QPixmap &picture, const char *file)
{
    return picture.save(QString::fromLocal8Bit(file));
}

}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FakePlatform platform;
    if (argc == 4 && std::strcmp(argv[1], "label") == 0) {
        Module1 module([] { return 0.0; });
        Form3 records(module, nullptr);
        auto *label = records.findChild<QLabel *>(QString::fromLocal8Bit(argv[2]));
        if (!label)
            return 3;
        records.show();
        const QPixmap picture = label->grab();
        if (!save(picture, argv[3]))
            return 4;
        std::printf("%dx%d\n", picture.width(), picture.height());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "main") == 0) {
        Form1 main;
        main.show();
        return save(main.grab(), argv[2]) ? 0 : 4;
    }
    return 2;
}
