#include "controls/swatchstrip.h"

#include "desktop/twips.h"
#include "controls/controls.h"

#include <QBitmap>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cstdlib>

namespace Xpm {
#include "cursors/eyedropper.xpm"
}

SwatchStrip::SwatchStrip(const Contents &contents, QWidget *parent) : QWidget(parent), m_contents(contents)
{
    setCursor(eyedropper());
    // The keyboard reaches the strip, the mouse does not move it there.
    setFocusPolicy(Qt::TabFocus);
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
    if (showsCursor()) {
        // A box over the swatch and its neighbours, black with white inside, so it shows
        // on every colour of the strip; the swatch itself keeps its colour.
        const QRect r = swatchRect(m_current);
        const QRect box(r.left() - 2, r.top() + 1, r.width() + 4, r.height() - 2);
        p.setPen(Qt::black);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setPen(Qt::white);
        p.drawRect(box.adjusted(1, 1, -2, -2));
        p.fillRect(r.adjusted(0, 2, 0, -2), Palette::compose(m_contents.colours[m_current]));
    }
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

void SwatchStrip::setCurrent(int i)
{
    if (i < 0 || i >= m_contents.count)
        return;
    m_current = i;
    m_rowLeft = -1;
    update();
}

int SwatchStrip::otherRow(int i) const
{
    const QPoint centre = swatchRect(i).center();
    int nearest = i;
    int distance = 0;
    for (int j = 0; j < m_contents.count; ++j) {
        if (swatchRect(j).top() == swatchRect(i).top())
            continue;
        const int d = std::abs(swatchRect(j).center().x() - centre.x());
        if (nearest == i || d < distance) {
            nearest = j;
            distance = d;
        }
    }
    return nearest;
}

void SwatchStrip::keyPressEvent(QKeyEvent *event)
{
    const int i = m_current;
    const auto sameRow = [&](int j) {
        return j >= 0 && j < m_contents.count && swatchRect(j).top() == swatchRect(i).top();
    };
    int next = i;
    int rowLeft = -1;
    switch (event->key()) {
    case Qt::Key_Left: next = sameRow(i - 1) ? i - 1 : i; break;
    case Qt::Key_Right: next = sameRow(i + 1) ? i + 1 : i; break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The rows' swatches stand at different places, so the nearest one across is not
        // always the one that was left: straight back across is back where the player was.
        next = m_rowLeft >= 0 ? m_rowLeft : otherRow(i);
        rowLeft = i;
        break;
    case Qt::Key_Home: while (sameRow(next - 1)) --next; break;
    case Qt::Key_End: while (sameRow(next + 1)) ++next; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_keyboardUsed = true;
        update();
        emit mouseDown(i);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    m_keyboardUsed = true;
    setCurrent(next);
    m_rowLeft = rowLeft;
    emit currentMoved(m_current);
}

void SwatchStrip::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void SwatchStrip::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}
