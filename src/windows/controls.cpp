/*
 * Paints etched borders, reads button colours from the application palette, and turns mouse events
 * into signals. ClickArea accepts the events it handles, so its parent never gets them. A release
 * emits mouseUp before any clicked.
 */
#include "windows/controls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace Controls {

void paintEtchedBorder(QPainter &painter, const QRect &rect)
{
    painter.save();
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::NoBrush);
    // drawRect with a one-pixel pen covers one pixel more than the width: 10 wide gives grey 0 to
    // 8, white 1 to 9.
    painter.drawRect(rect.adjusted(0, 0, -2, -2));
    painter.setPen(QColor(255, 255, 255));
    painter.drawRect(rect.adjusted(1, 1, -1, -1));
    painter.restore();
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

QColor buttonText()
{
    return QApplication::palette().color(QPalette::ButtonText);
}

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
    // The release comes here even after the pointer has left, so dragging off cancels the click.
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
