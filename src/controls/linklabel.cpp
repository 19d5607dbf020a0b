#include "controls/linklabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseDown(event->button());
}

void LinkLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click comes as this event instead of a press: the
    // player who double-clicks a link asks for one page, not two.
    event->accept();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        emit mouseDown(Qt::NoButton);
        break;
    default:
        QLabel::keyPressEvent(event);
    }
}
