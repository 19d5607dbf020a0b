#include "controls/controls.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QRawFont>

#include <QtMath>

#include <algorithm>
#include <cstdint>

namespace Controls {

void paintEtchedBorder(QPainter &painter, const QRect &rect)
{
    const auto box = [&](const QRect &r, const QColor &colour) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
    };
    box(rect.adjusted(1, 1, 0, 0), QColor(255, 255, 255));
    box(rect.adjusted(0, 0, -1, -1), QColor(128, 128, 128));
}

void paintLine(QPainter &painter, QPoint from, QPoint to, const QColor &colour)
{
    if (from == to)
        return;
    // Without the last point, a line from a to b covers [a, b) going forward and
    // (b, a] going back.
    const auto span = [](int a, int b) { return a < b ? std::pair{a, b - a} : std::pair{b + 1, a - b}; };
    if (from.y() == to.y()) {
        const auto [x, w] = span(from.x(), to.x());
        painter.fillRect(QRect(x, from.y(), w, 1), colour);
    } else if (from.x() == to.x()) {
        const auto [y, h] = span(from.y(), to.y());
        painter.fillRect(QRect(from.x(), y, 1, h), colour);
    } else {
        painter.save();
        painter.setPen(QPen(colour, 1));
        painter.drawLine(from, to);
        painter.restore();
    }
}

QFont msSansSerif(qreal points)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans Narrow")});
    font.setPointSizeF(points);
    return font;
}

namespace {

// The ascent a font's hhea table gives, in pixels at the font's size; 0 when the font has
// no such table.
qreal tableAscent(const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray head = raw.fontTable("head");
    if (hhea.size() < 6 || head.size() < 20)
        return 0;
    const auto u16 = [](const QByteArray &table, int at) {
        return std::uint16_t(std::uint8_t(table[at]) << 8 | std::uint8_t(table[at + 1]));
    };
    const int unitsPerEm = u16(head, 18);
    const auto ascender = std::int16_t(u16(hhea, 4));
    return unitsPerEm > 0 ? ascender * raw.pixelSize() / unitsPerEm : 0;
}

// How many whole pixels lower than the toolkit puts it the first baseline stands with the
// table's ascent: never more, so a text never comes lower than it would there.
int baselineLowering(const QFont &font)
{
    return std::max(0, qFloor(tableAscent(font) - QFontMetricsF(font).ascent() + 1.0 / 64));
}

}

void keepTextBaseline(QLabel *label)
{
    const QMargins margins = label->contentsMargins();
    label->setContentsMargins(margins.left(), baselineLowering(label->font()), margins.right(), margins.bottom());
}

QSize textSize(const QLabel *label)
{
    QSize size = label->sizeHint();
    if (baselineLowering(label->font()) > 0)
        size.setHeight(qCeil(tableAscent(label->font()) + QFontMetricsF(label->font()).descent()));
    return size;
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

QColor buttonText()
{
    return QApplication::palette().color(QPalette::ButtonText);
}

QColor inactiveCaption()
{
    return QApplication::palette().color(QPalette::Dark);
}

QColor scrollBar()
{
    return QApplication::palette().color(QPalette::Midlight);
}

}

void EtchedFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Controls::paintEtchedBorder(p, rect());
}

ClickArea::ClickArea(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void ClickArea::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseDown(event->button());
}

void ClickArea::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseUp(event->button());
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second click in quick succession is one more press, as the player meant it.
    mousePressEvent(event);
}

void ClickArea::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}
