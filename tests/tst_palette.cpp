// The tile palette: the colour strip and its pick, the shading of the sample tile,
// set.pib read at start-up and written by OK, and the colours as the board shows them.
#include "palette/settings.h"
#include "palette/shading.h"
#include "palette/swatches.h"
#include "shared/module1.h"
#include "support/testsupport.h"
#include "support/fakeplatform.h"
#include "desktop/twips.h"
#include "controls/boardview.h"
#include "controls/clockdisplay.h"
#include "windows/form1.h"
#include "windows/form5.h"
#include "controls/newbutton.h"
#include "controls/pictures.h"
#include "controls/swatchstrip.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using Palette::Rgb;
using TestSupport::readBytes;
using TestSupport::writeBytes;

Q_DECLARE_METATYPE(Palette::Rgb)

namespace {

const QString setPib = QStringLiteral("set.pib");
const QByteArray absent = QByteArrayLiteral("(no file)");

// A file as the test leaves it: its bytes, or the marker of a file that is not there.
QByteArray fileState()
{
    return QFileInfo::exists(setPib) ? readBytes(setPib) : absent;
}

void putFile(const QByteArray &bytes)
{
    if (bytes != absent)
        writeBytes(setPib, bytes);
}

void pressSwatch(Form5 *form5, int i, Qt::MouseButton button = Qt::LeftButton)
{
    TestSupport::pressAt(form5, form5->strip()->mapTo(form5, form5->strip()->centreOf(i)), button);
}

QColor pixel(const QImage &image, QPoint p)
{
    return image.pixelColor(p);
}

}

class TestPalette : public TestSupport::WindowTest
{
    Q_OBJECT

    std::unique_ptr<Form1> startGame()
    {
        auto form = std::make_unique<Form1>();
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        return form;
    }

    // Opens the palette with F4, lets act look at it and close it, and waits for the
    // command to return. act must close the window, or the test would never go on.
    void withPalette(Form1 &main, const std::function<void(Form5 *)> &act)
    {
        bool seen = false;
        TestSupport::whenModal([&](QWidget *modal) {
            seen = true;
            auto *form5 = qobject_cast<Form5 *>(modal);
            if (!form5) {
                modal->close();
                return;
            }
            act(form5);
            if (form5->isVisible())
                form5->reject();
        });
        main.monClick();
        QVERIFY2(seen, "the palette window did not open");
    }

public:
    TestPalette() : WindowTest(Opens::nothing) {}

private slots:
    void swatchPick_data()
    {
        QTest::addColumn<int>("swatch");
        QTest::addColumn<Rgb>("colour");
        QTest::addColumn<Qt::MouseButton>("button");
        const auto row = [](int i, Rgb c, Qt::MouseButton b) { QTest::addRow("%d", i) << i << c << b; };
        row(0, {255, 0, 0}, Qt::LeftButton);
        row(1, {255, 10, 0}, Qt::RightButton);
        row(25, {255, 250, 0}, Qt::MiddleButton);
        row(26, {245, 255, 0}, Qt::LeftButton);
        row(50, {5, 255, 0}, Qt::RightButton);
        row(51, {0, 255, 10}, Qt::LeftButton);
        row(75, {0, 255, 250}, Qt::LeftButton);
        row(76, {0, 245, 255}, Qt::MiddleButton);
        row(100, {0, 5, 255}, Qt::LeftButton);
        row(101, {10, 0, 255}, Qt::LeftButton);
        row(125, {250, 0, 255}, Qt::RightButton);
        row(126, {255, 0, 245}, Qt::LeftButton);
        row(150, {255, 0, 5}, Qt::LeftButton);
        row(151, {254, 254, 254}, Qt::MiddleButton);
        row(260, {145, 145, 145}, Qt::LeftButton);
    }

    // Whatever button goes down on a swatch, its colour is shown there, its captions
    // hold it, and it becomes the chosen colour of the sample tile; nothing is stored.
    void swatchPick()
    {
        QFETCH(int, swatch);
        QFETCH(Rgb, colour);
        QFETCH(Qt::MouseButton, button);
        Form5 form5;
        form5.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form5));

        QCOMPARE(pixel(form5.strip()->grab().toImage(), form5.strip()->centreOf(swatch)), Palette::compose(colour));
        QCOMPARE(form5.r1(swatch), QString::number(colour.r));
        QCOMPARE(form5.g1(swatch), QString::number(colour.g));
        QCOMPARE(form5.b1(swatch), QString::number(colour.b));
        pressSwatch(&form5, swatch, button);
        QCOMPARE((Rgb{form5.PalRed, form5.PalGreen, form5.PalBlue}), colour);
        QCOMPARE(form5.sample(), Palette::Raskr(colour));
        QCOMPARE(fileState(), absent);
    }

    void shading_data()
    {
        QTest::addColumn<Rgb>("chosen");
        QTest::addColumn<int>("channel"); // 0 red, 1 green, 2 blue
        // Outlines 1 to 4 on the left and top, the face, outlines 4 to 1 on the right and bottom.
        QTest::addColumn<QList<int>>("shades");
        QTest::newRow("default green") << Palette::defaultColour << 1
                                       << QList<int>{255, 232, 209, 185, 162, 139, 116, 93, 70};
        QTest::newRow("swatch 200") << Palette::swatchColour(200) << 0
                                    << QList<int>{205, 186, 168, 149, 130, 112, 93, 75, 56};
        QTest::newRow("swatch 101, red") << Palette::swatchColour(101) << 0
                                         << QList<int>{10, 9, 8, 7, 6, 5, 5, 4, 3};
        QTest::newRow("red of 300") << Rgb{300, 0, 0} << 0
                                    << QList<int>{255, 255, 245, 218, 191, 164, 136, 109, 82};
    }

    void shading()
    {
        QFETCH(Rgb, chosen);
        QFETCH(int, channel);
        QFETCH(QList<int>, shades);
        const Palette::TileColours t = Palette::Raskr(chosen);
        const auto part = [channel](Rgb c) {
            const QColor q = Palette::compose(c);
            return channel == 0 ? q.red() : channel == 1 ? q.green() : q.blue();
        };
        const QList<int> shown{part(t.lev[0]), part(t.lev[1]), part(t.lev[2]), part(t.lev[3]), part(t.fill),
                               part(t.pra[3]), part(t.pra[2]), part(t.pra[1]), part(t.pra[0])};
        QCOMPARE(shown, shades);
        QCOMPARE(t.ver, t.lev);
        QCOMPARE(t.niz, t.pra);
        QCOMPARE(t.chosen, chosen);
    }

    // Across the middle of the sample tile, from the outside in: the four outlines, then
    // the face, which hides the innermost right and bottom outlines.
    void sampleTilePixels()
    {
        writeBytes(setPib, " 200  100  50 \r\n");
        Form5 form5;
        const QImage tile = form5.sampleTile()->grab().toImage();
        const Palette::TileColours t = Palette::Raskr({200, 100, 50});
        const auto c = [](Rgb rgb) { return Palette::compose(rgb); };
        const int midY = Twips::toPx(395), midX = Twips::toPx(420);
        const QList<std::pair<QPoint, QColor>> expected = {
            {{0, midY}, c(t.lev[0])},  {{1, midY}, c(t.lev[1])},  {{2, midY}, c(t.lev[2])},
            {{3, midY}, c(t.lev[3])},  {{4, midY}, c(t.fill)},    {{53, midY}, c(t.fill)},
            {{54, midY}, c(t.pra[2])}, {{55, midY}, c(t.pra[1])}, {{56, midY}, c(t.pra[0])},
            {{midX, 1}, c(t.ver[0])},  {{midX, 2}, c(t.ver[1])},  {{midX, 3}, c(t.ver[2])},
            {{midX, 4}, c(t.ver[3])},  {{midX, 5}, c(t.fill)},    {{midX, 46}, c(t.fill)},
            {{midX, 47}, c(t.niz[2])}, {{midX, 48}, c(t.niz[1])}, {{midX, 49}, c(t.niz[0])},
            // Where a right edge meets a top edge, the right edge lies in front.
            {{55, 2}, c(t.pra[1])},    {{54, 3}, c(t.pra[2])},    {{53, 4}, c(t.pra[3])},
        };
        for (const auto &[at, colour] : expected) {
            if (tile.pixelColor(at) != colour)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is %3, not %4")
                                     .arg(at.x()).arg(at.y()).arg(tile.pixelColor(at).name(), colour.name())));
        }
    }

    void settingsFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Rgb>("colour");
        const Rgb green = Palette::defaultColour;
        QTest::newRow("none") << absent << green;
        QTest::newRow("as written") << QByteArray(" 10  20  30 \r\n") << Rgb{10, 20, 30};
        QTest::newRow("empty") << QByteArray("") << green;
        QTest::newRow("one number") << QByteArray(" 10 \r\n") << green;
        QTest::newRow("two numbers") << QByteArray(" 10  20 \r\n") << green;
        QTest::newRow("a word") << QByteArray(" 10  twenty  30 \r\n") << green;
        QTest::newRow("40000") << QByteArray(" 10  40000  30 \r\n") << green;
        QTest::newRow("32767") << QByteArray(" 10  32767  30 \r\n") << Rgb{10, 32767, 30};
        QTest::newRow("300 kept") << QByteArray(" 300  0  0 \r\n") << Rgb{300, 0, 0};
        QTest::newRow("commas") << QByteArray("10,20,30\r\n") << Rgb{10, 20, 30};
        QTest::newRow("commas and blanks") << QByteArray("10 , 20 ,30") << Rgb{10, 20, 30};
        QTest::newRow("empty field") << QByteArray("10,,20,30\r\n") << green;
        QTest::newRow("three lines") << QByteArray("10\r\n20\r\n30\r\n") << Rgb{10, 20, 30};
        QTest::newRow("extra numbers") << QByteArray(" 10  20  30  40 \r\n 50 \r\n") << Rgb{10, 20, 30};
        QTest::newRow("rubbish after three") << QByteArray("10,20,30 and more") << Rgb{10, 20, 30};
        QTest::newRow("negative") << QByteArray("-10  20  30 \r\n") << green;
        QTest::newRow("fraction") << QByteArray(" 10.5  20  30 \r\n") << green;
    }

    // The start-up's unseen palette window reads set.pib, and the board and both
    // displays take the colour; a file that cannot be read gives the default green and
    // is left as it was.
    void settingsFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(Rgb, colour);
        putFile(file);
        const auto form = startGame();
        for (const Palette::TileColours &cell : TestSupport::shownColours(form.get()).cells)
            QCOMPARE(cell, Palette::Raskr(colour));
        QCOMPARE(TestSupport::shownColours(form.get()).fon1, colour);
        QCOMPARE(TestSupport::shownColours(form.get()).fon2, colour);
        QVERIFY(form->findChildren<Form5 *>().isEmpty());
        QCOMPARE(fileState(), file);
        QVERIFY(m_fresh->platform.messages.isEmpty());
    }

    void settingsLine_data()
    {
        QTest::addColumn<Rgb>("colour");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("default") << Palette::defaultColour
                                 << QByteArray::fromHex("20302020323535202030200D0A");
        QTest::newRow("negative") << Rgb{-5, 300, 7} << QByteArray("-5  300  7 \r\n");
    }

    void settingsLine()
    {
        QFETCH(Rgb, colour);
        QFETCH(QByteArray, line);
        QCOMPARE(Palette::settingsLine(colour), line);
    }

    void okWithoutPick_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("none") << absent << QByteArray(" 0  255  0 \r\n");
        QTest::newRow("as written") << QByteArray(" 10  20  30 \r\n") << QByteArray(" 10  20  30 \r\n");
        QTest::newRow("commas") << QByteArray("10,20,30") << QByteArray(" 10  20  30 \r\n");
        QTest::newRow("three lines and more") << QByteArray("10\r\n20\r\n30\r\n40\r\n")
                                              << QByteArray(" 10  20  30 \r\n");
        QTest::newRow("300 kept") << QByteArray("300,0,0") << QByteArray(" 300  0  0 \r\n");
        QTest::newRow("damaged") << QByteArray("10,twenty,30") << QByteArray(" 0  255  0 \r\n");
    }

    // OK always writes the colour it shows, in the game's own layout, and the board is
    // then exactly what the start-up gave it.
    void okWithoutPick()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, written);
        putFile(file);
        const auto form = startGame();
        const Module1::BoardColours atStart = TestSupport::shownColours(form.get());
        withPalette(*form, [](Form5 *form5) { form5->command1()->click(); });
        QCOMPARE(fileState(), written);
        QCOMPARE(TestSupport::shownColours(form.get()).cells, atStart.cells);
        QCOMPARE(TestSupport::shownColours(form.get()).fon1, atStart.fon1);
        QCOMPARE(TestSupport::shownColours(form.get()).fon2, atStart.fon2);
        QVERIFY(m_fresh->platform.messages.isEmpty());
        QCOMPARE(m_fresh->cwd.files(), QStringList{setPib});
    }

    void pickThenOk()
    {
        writeBytes(setPib, " 10  20  30 \r\n");
        const auto form = startGame();
        withPalette(*form, [](Form5 *form5) {
            pressSwatch(form5, 200);
            form5->command1()->click();
        });
        QCOMPARE(readBytes(setPib), QByteArray(" 205  205  205 \r\n"));
        QCOMPARE(TestSupport::shownColours(form.get()).cells[15], Palette::Raskr({205, 205, 205}));
        QCOMPARE(TestSupport::shownColours(form.get()).fon1, (Rgb{205, 205, 205}));
    }

    // The strip has the keyboard when the window opens, at the stored colour when the
    // strip holds it; the arrows walk a row and cross to the other, Space and Enter pick,
    // and OK stores what was picked.
    void pickByKeyboard()
    {
        writeBytes(setPib, " 255  20  0 \r\n");
        const auto form = startGame();
        withPalette(*form, [](Form5 *form5) {
            SwatchStrip *strip = form5->strip();
            QTRY_COMPARE(QApplication::focusWidget(), strip);
            QCOMPARE(strip->current(), 2);
            const auto key = [&](Qt::Key k) { QTest::keyClick(strip, k); };
            key(Qt::Key_Left);
            key(Qt::Key_Left);
            key(Qt::Key_Left); // no further than the row's start
            QCOMPARE(strip->current(), 0);
            key(Qt::Key_End);
            QCOMPARE(strip->current(), 150);
            key(Qt::Key_Right); // the row ends here
            QCOMPARE(strip->current(), 150);
            key(Qt::Key_Down); // to the grey below, at the same place across
            QCOMPARE(strip->current(), 260);
            key(Qt::Key_Home);
            QCOMPARE(strip->current(), 151);
            key(Qt::Key_Up);
            QCOMPARE(strip->current(), 41); // row 1 at the left edge of row 2
            key(Qt::Key_Down);
            key(Qt::Key_Right);
            QCOMPARE((Rgb{form5->PalRed, form5->PalGreen, form5->PalBlue}), (Rgb{255, 20, 0})); // moving picks nothing
            key(Qt::Key_Space);
            QCOMPARE((Rgb{form5->PalRed, form5->PalGreen, form5->PalBlue}), (Rgb{253, 253, 253}));
            key(Qt::Key_Right);
            key(Qt::Key_Return);
            QCOMPARE((Rgb{form5->PalRed, form5->PalGreen, form5->PalBlue}), (Rgb{252, 252, 252}));
            QCOMPARE(form5->sample(), Palette::Raskr({252, 252, 252}));
            QVERIFY(form5->isVisible()); // Enter picked; it pressed no OK
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), form5->command1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        });
        QCOMPARE(readBytes(setPib), QByteArray(" 252  252  252 \r\n"));
    }

    // Across to the other row and straight back comes back to the swatch left, though the
    // rows' swatches stand at different places; a step along the row in between starts
    // afresh from the nearest across.
    void acrossAndBack_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("across");
        for (const int start : {0, 2, 77, 150, 151, 200, 260}) {
            for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Up})
                QTest::addRow("%d, %s", start, k == Qt::Key_Down ? "Down" : "Up") << start << int(k);
        }
    }
    void acrossAndBack()
    {
        QFETCH(int, start);
        QFETCH(int, across);
        const auto form = startGame();
        withPalette(*form, [&](Form5 *form5) {
            SwatchStrip *strip = form5->strip();
            QTRY_COMPARE(QApplication::focusWidget(), strip);
            strip->setCurrent(start);
            const Qt::Key there = Qt::Key(across);
            const Qt::Key back = there == Qt::Key_Down ? Qt::Key_Up : Qt::Key_Down;
            QTest::keyClick(strip, there);
            const int other = strip->current();
            QVERIFY(strip->swatchRect(other).top() != strip->swatchRect(start).top());
            QTest::keyClick(strip, back);
            QCOMPARE(strip->current(), start);
            QTest::keyClick(strip, there);
            QCOMPARE(strip->current(), other);
        });
    }

    // The strip looks as it always has until its keys are used: then a cursor marks the
    // swatch the keyboard stands on, and only while the strip has the keyboard.
    void cursorOnlyAfterKeys()
    {
        Form5 form5;
        form5.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form5));
        SwatchStrip *strip = form5.strip();
        QTRY_COMPARE(QApplication::focusWidget(), strip);
        const QImage untouched = strip->grab().toImage();
        Form5 unfocused;
        unfocused.strip()->clearFocus();
        QCOMPARE(unfocused.strip()->grab().toImage(), untouched);

        pressSwatch(&form5, 30); // the mouse draws nothing of the keyboard's
        QCOMPARE(strip->grab().toImage(), untouched);
        QTest::keyClick(strip, Qt::Key_Right);
        const QImage marked = strip->grab().toImage();
        QVERIFY(marked != untouched);
        const QRect box = strip->swatchRect(1).adjusted(-2, 0, 2, 0);
        for (int y = 0; y < marked.height(); ++y) {
            for (int x = 0; x < marked.width(); ++x) {
                if (!box.contains(x, y) && marked.pixel(x, y) != untouched.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("the cursor reaches %1, %2").arg(x).arg(y)));
            }
        }
        QCOMPARE(pixel(marked, strip->centreOf(1)), Palette::compose({255, 10, 0}));
        QTest::keyClick(strip, Qt::Key_Tab);
        QCOMPARE(strip->grab().toImage(), untouched);
    }

    void pickThenLeave_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Отмена") << false;
        QTest::newRow("close box") << true;
    }

    // An abandoned pick is forgotten: the file and the board stay, and the window opens
    // again with the stored colour.
    void pickThenLeave()
    {
        QFETCH(bool, closeBox);
        const QByteArray stored(" 10  20  30 \r\n");
        writeBytes(setPib, stored);
        const auto form = startGame();
        const Module1::BoardColours atStart = TestSupport::shownColours(form.get());
        Rgb picked;
        withPalette(*form, [&](Form5 *form5) {
            pressSwatch(form5, 200, Qt::RightButton);
            picked = {form5->PalRed, form5->PalGreen, form5->PalBlue};
            if (closeBox)
                form5->close();
            else
                form5->command2()->click();
        });
        QCOMPARE(picked, (Rgb{205, 205, 205}));
        QCOMPARE(readBytes(setPib), stored);
        QCOMPARE(TestSupport::shownColours(form.get()).cells, atStart.cells);
        QCOMPARE(TestSupport::shownColours(form.get()).fon1, atStart.fon1);

        Rgb reopened;
        Palette::TileColours sample;
        withPalette(*form, [&](Form5 *form5) {
            reopened = {form5->PalRed, form5->PalGreen, form5->PalBlue};
            sample = form5->sample();
            form5->close();
        });
        QCOMPARE(reopened, (Rgb{10, 20, 30}));
        QCOMPARE(sample, Palette::Raskr({10, 20, 30}));
    }

    // The stored colour, as the player sees it: on the frames of the fifteen tiles
    // (the blank hides its own) and through the dots of the clock and the NEW button.
    void storedColourReachesBoard()
    {
        const Rgb chosen{200, 100, 50};
        writeBytes(setPib, Palette::settingsLine(chosen));
        const auto form = startGame();
        const Palette::TileColours t = Palette::Raskr(chosen);

        const QImage board = TestSupport::frame1(form.get())->grab().toImage();
        // Points in cell 0, in board twips, away from the tile's number.
        const QList<std::pair<QPoint, Rgb>> cellPoints = {
            {{120, 600}, t.lev[0]}, {{960, 600}, t.pra[0]}, {{150, 240}, t.ver[0]},
            {{150, 960}, t.niz[0]}, {{190, 610}, t.fill},
        };
        for (int n = 0; n < 15; ++n) {
            for (const auto &[at, colour] : cellPoints) {
                const QPoint px = Twips::point(at.x() + 960 * (n % 4), at.y() + 840 * (n / 4));
                if (board.pixelColor(px) != Palette::compose(colour))
                    QFAIL(qPrintable(QStringLiteral("cell %1 at %2, %3 shows %4")
                                         .arg(n).arg(px.x()).arg(px.y()).arg(board.pixelColor(px).name())));
            }
        }

        // Every dot of a picture lets the display's background show.
        const auto checkDots = [&](QWidget *display, const QImage &picture, QPoint origin) {
            const QImage shown = display->grab().toImage();
            int dots = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    if (picture.pixelColor(x, y).alpha() != 0)
                        continue;
                    ++dots;
                    QCOMPARE(shown.pixelColor(origin + QPoint(x, y)), Palette::compose(chosen));
                }
            }
            QVERIFY(dots > 0);
        };
        for (int left : {120, 285, 455})
            checkDots(TestSupport::frame2(form.get()), Pictures::digit(0), Twips::point(left, 160));
        checkDots(TestSupport::frame3(form.get()), Pictures::newNormal(), Twips::point(100, 160));
    }

    void unwritableSettings_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason"); // empty when the colour is kept after all
        QTest::newRow("set.pib is a folder") << "folder" << "set.pib — это папка";
        QTest::newRow("read-only folder, read-only set.pib") << "read-only file" << "файл set.pib защищён от записи";
        QTest::newRow("read-only folder, no set.pib") << "no file" << "нет прав на запись в папку";
        QTest::newRow("read-only folder, writable set.pib: written where it stands") << "writable file" << "";
    }

    // The player is told, in Russian, the colour could not be kept; the board takes it
    // for this run, and what stood in set.pib's place is left as it was. A writable
    // set.pib in a folder that takes no new file is written where it stands.
    void unwritableSettings()
    {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        if (how != u"folder" && TestSupport::ranAsOrdinaryUser())
            return;
        const QByteArray stored(" 10  20  30 \r\n");
        const QString here = QDir::currentPath();
        if (how == u"folder") {
            QVERIFY(QDir().mkdir(setPib));
        } else {
            if (how != u"no file")
                writeBytes(setPib, stored);
            if (how == u"read-only file")
                QVERIFY(QFile::setPermissions(setPib, QFileDevice::ReadOwner));
            QVERIFY(QFile::setPermissions(here, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            QFile probe(QStringLiteral("probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(here, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                QSKIP("this user may write into a read-only folder");
            }
        }
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(here, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });

        const auto form = startGame();
        withPalette(*form, [](Form5 *form5) {
            pressSwatch(form5, 200);
            form5->command1()->click();
        });
        QCOMPARE(TestSupport::shownColours(form.get()).cells[0], Palette::Raskr({205, 205, 205}));
        QCOMPARE(TestSupport::shownColours(form.get()).fon2, (Rgb{205, 205, 205}));
        if (reason.isEmpty()) {
            QVERIFY(m_fresh->platform.messages.isEmpty());
            QCOMPARE(readBytes(setPib), Palette::settingsLine({205, 205, 205}));
            return;
        }
        QCOMPARE(m_fresh->platform.messages.size(), 1);
        const QString text = m_fresh->platform.messages[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Не удалось сохранить цвет: ") + reason + u'.'), qPrintable(text));
        QVERIFY2(TestSupport::allRussian(text), qPrintable(text));
        QCOMPARE(m_fresh->cwd.files(), how == u"no file" ? QStringList() : QStringList{setPib});
        if (how == u"folder")
            QVERIFY(QFileInfo(setPib).isDir());
        else if (how == u"read-only file")
            QCOMPARE(readBytes(setPib), stored);
    }

    // set.pib as something else than a file: the start-up neither waits nor reads it
    // whole, takes the default green, says nothing and leaves it as it stands.
    void settingsKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Rgb>("colour");
        QTest::newRow("pipe") << "pipe" << Palette::defaultColour;
        QTest::newRow("link to /dev/zero") << "zero" << Palette::defaultColour;
        QTest::newRow("folder") << "folder" << Palette::defaultColour;
        QTest::newRow("300 MB after the colour") << "huge" << Rgb{10, 20, 30};
        QTest::newRow("300 MB of blanks") << "blanks" << Palette::defaultColour;
    }

    void settingsKinds()
    {
        QFETCH(QString, kind);
        QFETCH(Rgb, colour);
        const qint64 huge = 300 << 20;
        if (kind == u"pipe") {
            QCOMPARE(::mkfifo("set.pib", 0600), 0);
        } else if (kind == u"zero") {
            QVERIFY(QFile::link("/dev/zero", setPib));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(setPib));
        } else {
            QFile file(setPib);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kind == u"huge" ? QByteArray(" 10  20  30 \r\n") : QByteArray(4096, ' '));
            QVERIFY(file.resize(huge));
        }
        const QFileInfo before(setPib);
        const auto form = startGame();
        QCOMPARE(TestSupport::shownColours(form.get()).fon1, colour);
        QVERIFY(m_fresh->platform.messages.isEmpty());
        const QFileInfo after(setPib);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.size(), before.size());
        QCOMPARE(m_fresh->cwd.files(), QStringList{setPib});
    }

    void paletteWindow()
    {
        const auto form = startGame();
        form->move(Twips::point(2970, 2640));
        Form5 form5(form.get());
        QCOMPARE(form5.windowTitle(), QStringLiteral("Палитра"));
        QCOMPARE(form5.size(), Twips::size(4815, 1740));
        QCOMPARE(form5.minimumSize(), form5.maximumSize());
        const Qt::WindowFlags flags = form5.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(form5.pos(), Twips::point(4070, 3690));
        QCOMPARE(form5.command1()->text(), QStringLiteral("OK"));
        QCOMPARE(form5.command2()->text(), QStringLiteral("Отмена"));
    }

    // At each move of the keyboard in a dialog a screen reader looks through the dialog's
    // parts for loose labels, but not inside a grid, a tree, a menu or a combo box (Orca
    // does so): the look finds the palette window's few controls, not its 261 swatches,
    // which a reader still finds by their colours.
    void readerLooksPastTheSwatches()
    {
        const auto form = startGame();
        Form5 form5(form.get());
        form5.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form5));
        const QList<QAccessible::Role> passedOver = {QAccessible::Table, QAccessible::Tree, QAccessible::PopupMenu,
                                                     QAccessible::MenuBar, QAccessible::ComboBox};
        int looked = 0;
        std::function<void(QAccessibleInterface *)> look = [&](QAccessibleInterface *iface) {
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface *child = iface->child(i);
                ++looked;
                if (child && !passedOver.contains(child->role()))
                    look(child);
            }
        };
        look(QAccessible::queryAccessibleInterface(&form5));
        QVERIFY2(looked < 20, qPrintable(QString::number(looked)));
        QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(form5.strip());
        QVERIFY(strip->childCount() >= Palette::swatchCount);
        QCOMPARE(strip->child(2)->text(QAccessible::Name), QStringLiteral("красный: 255, 20, 0"));
        QCOMPARE(strip->child(2)->role(), QAccessible::ListItem);
        QVERIFY(!strip->child(2)->rect().isEmpty());
    }

    // The eyedropper shows over the swatches and nowhere else.
    void eyedropperPointer()
    {
        Form5 form5;
        SwatchStrip *strip = form5.strip();
        const QCursor cursor = strip->cursor();
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), QPoint(1, 16));
        const QImage picture = cursor.pixmap().toImage();
        QCOMPARE(picture.size(), QSize(32, 32));
        QVERIFY(picture.pixelColor(1, 16).alpha() == 255);
        QSet<QRgb> colours;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (picture.pixelColor(x, y).alpha() != 0)
                    colours.insert(picture.pixel(x, y));
            }
        }
        QCOMPARE(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));

        const auto under = [&](QPoint px) { return form5.childAt(strip->mapTo(&form5, px)); };
        QCOMPARE(under(strip->centreOf(0)), strip);
        QCOMPARE(under(strip->centreOf(260)), strip);
        QVERIFY(under(Twips::point(3000, 665)) != strip); // between the rows
        QVERIFY(form5.childAt(form5.sampleTile()->mapTo(&form5, QPoint(20, 20))) != strip);
    }

    void frameLines_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("black");
        QTest::addColumn<QLineF>("line");
        QTest::newRow("Line1") << 0 << 1 << true << QLineF(120, 240, 120, 615);
        QTest::newRow("Line2") << 1 << 2 << true << QLineF(120, 240, 4650, 240);
        QTest::newRow("Line4") << 2 << 4 << true << QLineF(120, 615, 4650, 615);
        QTest::newRow("Line3") << 3 << 3 << true << QLineF(4650, 240, 4650, 615);
        QTest::newRow("Line5") << 4 << 5 << false << QLineF(1350, 716.25, 1350, 1091.25);
        QTest::newRow("Line6") << 5 << 6 << false << QLineF(1350, 716.25, 4650, 716.25);
        QTest::newRow("Line8") << 6 << 8 << false << QLineF(1350, 1091.25, 4650, 1091.25);
        QTest::newRow("Line7") << 7 << 7 << false << QLineF(4650, 716.25, 4650, 1091.25);
    }

    // The lines round the strip the load has just built, in the order it places them;
    // row 2 starts at 716.25.
    void frameLines()
    {
        QFETCH(int, order);
        QFETCH(int, number);
        QFETCH(bool, black);
        QFETCH(QLineF, line);
        Form5 form5;
        const Palette::FrameLine &l = form5.strip()->frameLines()[order];
        QCOMPARE(l.number, number);
        QCOMPARE(l.ink == Palette::FrameInk::black, black);
        QCOMPARE(QLineF(l.x1, l.y1, l.x2, l.y2), line);
    }
};

QTEST_MAIN(TestPalette)
#include "tst_palette.moc"
