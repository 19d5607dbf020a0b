#include "windows/swatchstrip.h"

#include "toolkit/twips.h"
#include "windows/controls.h"

#include <QBitmap>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace Xpm {
#include "cursors/eyedropper.xpm"
}

SwatchStrip::SwatchStrip(const Contents &contents, QWidget *parent) : QWidget(parent), m_contents(contents)
{
    setCursor(eyedropper());
    updateMask();
}

QCursor SwatchStrip::eyedropper()
{
    // Built in rather than read from the resources: reading an image file makes Qt look
    // through every image plugin, and the palette window is loaded unseen at start-up.
    static const QCursor cursor(QPixmap(Xpm::eyedropper), 1, 16);
    return cursor;
}

QRect SwatchStrip::swatchRect(int i) const
{
    const Palette::PlaceTw &p = m_contents.places[i];
    return Twips::rect(p.left, p.top, p.width, p.height);
}

void SwatchStrip::updateMask()
{
    // The widget covers the whole frame; only the swatches and their frames are its own,
    // so the sample tile and the buttons beside the strip keep their pointer.
    QRegion region;
    for (int i = 0; i < m_contents.count; ++i)
        region += swatchRect(i);
    for (const Palette::FrameLine &l : m_contents.lines)
        region += QRect(Twips::point(l.x1, l.y1), Twips::point(l.x2, l.y2)).normalized();
    setMask(region);
}

int SwatchStrip::swatchAt(QPoint px) const
{
    for (int i = 0; i < m_contents.count; ++i) {
        if (swatchRect(i).contains(px))
            return i;
    }
    return -1;
}

QPoint SwatchStrip::centreOf(int i) const
{
    // The right of a swatch's two columns: the left one of the first in each row lies
    // under the frame line.
    const QRect r = swatchRect(i);
    return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
}

void SwatchStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int i = 0; i < m_contents.count; ++i)
        p.fillRect(swatchRect(i), Palette::compose(m_contents.colours[i]));
    // The frame lines lie over the swatches they surround.
    const QColor windowText = palette().color(QPalette::WindowText);
    for (const Palette::FrameLine &l : m_contents.lines) {
        Controls::paintLine(p, Twips::point(l.x1, l.y1), Twips::point(l.x2, l.y2),
                            l.ink == Palette::FrameInk::black ? QColor(Qt::black) : windowText);
    }
}

void SwatchStrip::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (const int i = swatchAt(event->position().toPoint()); i >= 0)
        emit mouseDown(i);
}

void SwatchStrip::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Swatches are two pixels wide: a quick second press is usually on a neighbour.
    mousePressEvent(event);
}
