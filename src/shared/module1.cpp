#include "shared/module1.h"

#include "toolkit/platform.h"
#include "toolkit/twips.h"

#include <QFile>
#include <QPointer>
#include <QWidget>

namespace Module1 {

namespace {
QPointer<QWidget> theMainWindow;
const QString soundResource = QStringLiteral(":/sounds/5.wav");
}

void PlaySoundRes(std::int16_t n)
{
    if (n != 5)
        return;
    // Loaded once and kept: a playing click reads these bytes to its end.
    if (SoundBuf.isEmpty()) {
        QFile resource(soundResource);
        if (resource.open(QIODevice::ReadOnly))
            SoundBuf = resource.readAll();
    }
    Platform::get().playSound(soundResource);
}

void PrepareSoundRes(std::int16_t n)
{
    if (n == 5)
        Platform::get().prepareSound(soundResource);
}

void ApplyPalette(const Palette::TileColours &sample, BoardColours &board)
{
    board.cells.fill(sample);
    board.fon1 = sample.chosen;
    board.fon2 = sample.chosen;
}

void PlaceDialog(QWidget *dialog, std::int16_t number)
{
    if (number < 2 || number > 6 || !dialog || !theMainWindow)
        return;
    const QPoint main = theMainWindow->pos();
    dialog->move(Twips::point(Twips::fromPx(main.x()) + 1100, Twips::fromPx(main.y()) + 1050));
}

void setMainWindow(QWidget *window)
{
    theMainWindow = window;
}

QWidget *mainWindow()
{
    return theMainWindow;
}

void reset()
{
    GameTime = 0;
    SoundOn = 0;
    CodePos = 0;
    RecName = {};
    RecTime = {};
    NewRecName.clear();
    SoundBuf.clear();
}

}
