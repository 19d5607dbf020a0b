/*
 * Lets the player pick a tile colour from a strip of swatches and see it on a sample tile. The
 * constructor prepares data: the swatches in m_c1 and the current colour in PalRed, PalGreen and
 * PalBlue, from which Raskr derives m_sample. The controls are made later, when the window is
 * polished, and start from that data. A press on the strip changes the three components and runs
 * Raskr again; OK saves the colour and emits m_sample, while the cancel button just rejects the
 * dialog.
 */
#include "windows/form5.h"

#include "palette/settings.h"
#include "shared/module1.h"
#include "desktop/platform.h"
#include "desktop/twips.h"
#include "reader/reader.h"
#include "controls/controls.h"
#include "controls/swatchstrip.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

// In the table below lev lines run down the left, ver along the top, pra down the right and niz
// along the bottom.
enum Side { lev, ver, pra, niz };

struct SampleLine
{
    Side side;
    int outline; // 1 is the outermost, 4 the innermost
    int x1, y1, x2, y2;
};

// The sample tile's outlines, in twips of Frame3.
constexpr SampleLine sampleLines[] = {
    {lev, 1, 0, 720, 0, 0},
    {ver, 1, 825, 10, 0, 10},
    {pra, 1, 840, 10, 840, 730},
    {niz, 1, 0, 730, 855, 730},
    {lev, 2, 10, 25, 10, 710},
    {ver, 2, 15, 30, 820, 30},
    {pra, 2, 825, 25, 825, 725},
    {niz, 2, 15, 715, 830, 715},
    {lev, 3, 25, 60, 25, 710},
    {ver, 3, 30, 45, 805, 45},
    {pra, 3, 810, 40, 810, 710},
    {niz, 3, 30, 700, 820, 700},
    {lev, 4, 40, 685, 40, 50},
    {ver, 4, 45, 60, 790, 60},
    {pra, 4, 795, 60, 795, 695},
    {niz, 4, 45, 690, 810, 690},
};

// Front to back inside Frame3, behind the face Shape1: the outlines overlap at their
// corners, and this order decides which colour a corner shows.
constexpr std::pair<Side, int> outlinesFrontToBack[] = {
    {pra, 4}, {niz, 4}, {ver, 4}, {lev, 4}, {niz, 3}, {pra, 3}, {ver, 3}, {lev, 3},
    {pra, 2}, {niz, 2}, {ver, 2}, {lev, 2}, {pra, 1}, {niz, 1}, {ver, 1}, {lev, 1},
};

// The face spans 55 to 805 across and 80 to 710 down. It is painted last, so it covers whatever
// part of an outline lies beneath it.
constexpr Palette::PlaceTw shape1{55, 80, 750, 630};

// The table has one row for each of the sixteen side and outline pairs that paintEvent asks for;
// the first row is returned for a pair it lacks, so the reference is valid in that case too.
const SampleLine &sampleLine(Side side, int outline)
{
    for (const SampleLine &l : sampleLines) {
        if (l.side == side && l.outline == outline)
            return l;
    }
    return sampleLines[0];
}

Palette::Rgb lineColour(const Palette::TileColours &c, Side side, int outline)
{
    // Outlines count from 1, the colour arrays from 0: outline 4 reads element 3. The outline must
    // be 1 to 4.
    const std::size_t k = outline - 1;
    switch (side) {
    case lev: return c.lev[k];
    case ver: return c.ver[k];
    case pra: return c.pra[k];
    default: return c.niz[k];
    }
}

}

// Frame3, a frame without border: the sample tile, built like a cell of the board.
class SampleTile : public QWidget
{
public:
    SampleTile(QWidget *parent, const Palette::TileColours &colours) : QWidget(parent), m_colours(colours) {}

    void setColours(const Palette::TileColours &colours)
    {
        m_colours = colours;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Controls::buttonFace());
        // The list runs front to back, so it is walked in reverse and later lines cover earlier
        // ones. Within an outline ver is painted after lev, so ver's colour wins where the two
        // share a pixel.
        for (auto it = std::rbegin(outlinesFrontToBack); it != std::rend(outlinesFrontToBack); ++it) {
            const auto [side, outline] = *it;
            const SampleLine &l = sampleLine(side, outline);
            Controls::paintLine(p, Twips::point(l.x1, l.y1), Twips::point(l.x2, l.y2),
                                Palette::compose(lineColour(m_colours, side, outline)));
        }
        p.fillRect(Twips::rect(shape1.left, shape1.top, shape1.width, shape1.height), Palette::compose(m_colours.fill));
    }

private:
    // A copy, so the tile can repaint at any time without asking the window.
    Palette::TileColours m_colours;
};

Form5::Form5(QWidget *parent) : QDialog(parent, Controls::dialogFrame)
{
    // The window as designed, with c1(0) and its hidden captions; the load adds the rest.
    setWindowTitle(QStringLiteral("Палитра"));
    setFixedSize(Twips::size(4815, 1740));
    const Palette::Rgb red = Palette::swatchColour(0);
    setSwatch(0, Palette::firstSwatch, red);

    // The load.
    Module1::PlaceDialog(this, 5);
    // The order matters: placeFrameLines measures from places that setSwatch and buildStrip have
    // laid down. readSettings runs while there is still no sample tile, so it just leaves m_sample
    // ready for makeControls.
    buildStrip();
    placeFrameLines();
    readSettings();
}

bool Form5::event(QEvent *event)
{
    // Qt sends Polish before a window is first shown, so the controls made here appear together
    // with it and need no show() of their own.
    if (event->type() == QEvent::Polish)
        makeControls();
    return QDialog::event(event);
}

void Form5::makeControls()
{
    // A further Polish event must not build a second set of controls.
    if (m_frame1)
        return;
    m_frame1 = new EtchedFrame(this);
    // Made before m_frame2 and the buttons because siblings stack in order of creation. The strip
    // covers the whole frame, so if made last it would lie over them and take their clicks.
    m_strip = new SwatchStrip(m_c1, m_frame1);
    m_frame2 = new EtchedFrame(m_frame1);
    m_frame3 = new SampleTile(m_frame2, m_sample);
    m_command1 = new QPushButton(QStringLiteral("OK"), m_frame1);
    m_command2 = new QPushButton(QStringLiteral("Отмена"), m_frame1);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2->setObjectName(QStringLiteral("Command2"));
    // The frame starts 70 twips above the window and ends at 1745, 5 below the window's height of
    // 1740, so its top and bottom edges fall outside.
    m_frame1->setGeometry(Twips::rect(0, -70, 4815, 1815));
    // Needs the frame's geometry to be set already, since it takes its size from there.
    m_strip->setGeometry(m_frame1->rect());
    m_frame2->setGeometry(Twips::rect(120, 630, 1130, 1080));
    m_frame3->setGeometry(Twips::rect(120, 200, 880, 755));
    m_command1->setGeometry(Twips::rect(2040, 1280, 1215, 375));
    m_command2->setGeometry(Twips::rect(3435, 1280, 1215, 375));
    connect(m_strip, &SwatchStrip::mouseDown, this, &Form5::c1MouseDown);
    // The keyboard starts on the strip, at the colour chosen now when the strip has it.
    for (int i = 0; i < m_c1.count; ++i) {
        // The loop does not stop at a match, so of several swatches with the same colour the last
        // becomes current. With no match setCurrent is not called.
        if (m_c1.colours[i] == Palette::Rgb{PalRed, PalGreen, PalBlue})
            m_strip->setCurrent(i);
    }
    m_strip->setFocus();
    Reader::followStrip(m_strip, {PalRed, PalGreen, PalBlue});
    connect(m_command1, &QPushButton::clicked, this, &Form5::Command1Click);
    connect(m_command2, &QPushButton::clicked, this, &Form5::Command2Click);
}

QWidget *Form5::sampleTile() const
{
    // Before the first show the tile does not exist yet; polishing the window makes the controls,
    // so the caller does not get null.
    ensurePolished();
    return m_frame3;
}

// Stores a swatch twice: as a place and colour for the strip, and as three decimal texts that
// c1MouseDown reads back. The two must agree, so swatches are to be set through here.
void Form5::setSwatch(int i, const Palette::PlaceTw &place, Palette::Rgb colour)
{
    m_c1.places[i] = place;
    m_c1.colours[i] = colour;
    // The count follows the highest index set: index 5 makes it at least 6, and setting a lower
    // index again does not shrink it.
    m_c1.count = std::max(m_c1.count, i + 1);
    m_r1[i] = QString::number(colour.r);
    m_g1[i] = QString::number(colour.g);
    m_b1[i] = QString::number(colour.b);
}

void Form5::buildStrip()
{
    // Starts at 1 because the constructor has already set swatch 0.
    for (int i = 1; i < Palette::swatchCount; ++i)
        setSwatch(i, Palette::swatchPlace(i), Palette::swatchColour(i));
}

void Form5::placeFrameLines()
{
    m_c1.lines = Palette::frameLines(m_c1.places[0], m_c1.places[151], Palette::swatchCount);
}

void Form5::readSettings()
{
    const Palette::Rgb chosen = Palette::readSettings();
    PalRed = std::int16_t(chosen.r);
    PalGreen = std::int16_t(chosen.g);
    PalBlue = std::int16_t(chosen.b);
    Raskr();
}

// Call this after any change to PalRed, PalGreen or PalBlue, or m_sample, which OK sends out,
// would still hold the previous colour. Until the controls are made there is no tile to update.
void Form5::Raskr()
{
    m_sample = Palette::Raskr({PalRed, PalGreen, PalBlue});
    if (m_frame3)
        m_frame3->setColours(m_sample);
}

// The index must be one that setSwatch has filled. The choice changes just this window's sample;
// nothing is saved or sent out before OK.
void Form5::c1MouseDown(int index)
{
    PalRed = std::int16_t(m_r1[index].toInt());
    PalGreen = std::int16_t(m_g1[index].toInt());
    PalBlue = std::int16_t(m_b1[index].toInt());
    Raskr();
}

void Form5::Command1Click()
{
    // The result is empty on success and otherwise holds the reason, which goes into the message
    // below. A failed save does not keep the window open: it still ends in accept().
    const std::optional<QString> failure = Palette::writeSettings({PalRed, PalGreen, PalBlue});
    // The colour is the player's for this run even when it cannot be kept for the next.
    emit sampleChosen(m_sample);
    if (failure) {
        Platform::get().information(this, Platform::messageTitle,
                                    QStringLiteral("Не удалось сохранить цвет: %1.\n"
                                                   "Плитки останутся этого цвета до выхода из игры.")
                                        .arg(*failure));
    }
    accept();
}

void Form5::Command2Click()
{
    // Nothing is written or emitted, so the chosen colour is dropped.
    reject();
}
