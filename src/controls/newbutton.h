#pragma once

#include "palette/shading.h"

#include <QImage>
#include <QWidget>

class ClickArea;

// Frame3 of the main window: the NEW button. new1 takes the mouse; ima1 shows the
// normal or the pressed picture over fon2.
class NewButton : public QWidget
{
    Q_OBJECT
public:
    explicit NewButton(QWidget *parent = nullptr);

    void setBackground(Palette::Rgb fon2);
    Palette::Rgb background() const { return m_fon2; }
    bool isPressed() const { return m_pressed; }
    QWidget *clickArea() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showPicture(bool pressed);

    ClickArea *m_new1;
    QImage m_ima2; // normal
    QImage m_ima3; // pressed
    bool m_pressed = false;
    Palette::Rgb m_fon2;
};
