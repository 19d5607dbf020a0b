#pragma once

#include "palette/shading.h"

#include <QImage>
#include <QWidget>

#include <array>

// Frame2 of the main window: the black case of the clock, fon1 behind it and the three
// digit pictures i1, i2, i3 over fon1.
class ClockDisplay : public QWidget
{
    Q_OBJECT
public:
    explicit ClockDisplay(QWidget *parent = nullptr);

    // Shows a three-digit text, "000" to "999".
    void showText(const QString &text);
    // The three digits on show.
    QString text() const;
    void setBackground(Palette::Rgb fon1);
    Palette::Rgb background() const { return m_fon1; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<QImage, 10> m_digits; // Im10, im1 ... Im9: the store the display copies from
    std::array<int, 3> m_shown{0, 0, 0};
    Palette::Rgb m_fon1;
};
