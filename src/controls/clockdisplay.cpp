#include "controls/clockdisplay.h"

#include "desktop/twips.h"
#include "controls/controls.h"
#include "controls/pictures.h"

#include <QPainter>

namespace {
// Left edges of i1, i2, i3 inside the case; all three at Top 160.
constexpr int digitLeft[3] = {120, 285, 455};
}

ClockDisplay::ClockDisplay(QWidget *parent) : QWidget(parent)
{
    for (int d = 0; d < 10; ++d)
        m_digits[d] = Pictures::digit(d);
}

void ClockDisplay::showText(const QString &text)
{
    // Each place is matched against every digit character; exactly one matches.
    for (int place = 0; place < 3; ++place) {
        for (int d = 0; d < 10; ++d) {
            if (text.at(place) == QChar(u'0' + d))
                m_shown[place] = d;
        }
    }
    update();
}

QString ClockDisplay::text() const
{
    QString digits;
    for (int d : m_shown)
        digits += QChar(u'0' + d);
    return digits;
}

void ClockDisplay::setBackground(Palette::Rgb fon1)
{
    m_fon1 = fon1;
    update();
}

void ClockDisplay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    Controls::paintEtchedBorder(p, rect());
    p.fillRect(Twips::rect(120, 160, 495, 255), Palette::compose(m_fon1));
    for (int place = 0; place < 3; ++place)
        p.drawImage(Twips::point(digitLeft[place], 160), m_digits[m_shown[place]]);
}
