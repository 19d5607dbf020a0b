#pragma once

#include <QLabel>

// A label that reports the press of any mouse button, the moment it goes down.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void mouseDown(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // Enter or Space opens the link from the keyboard, as a press of the mouse does.
    void keyPressEvent(QKeyEvent *event) override;
};
