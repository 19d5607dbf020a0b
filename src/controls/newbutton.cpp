#include "controls/newbutton.h"

#include "desktop/twips.h"
#include "controls/controls.h"
#include "controls/pictures.h"

#include <QPainter>

NewButton::NewButton(QWidget *parent)
    : QWidget(parent), m_new1(new ClickArea(this)), m_ima2(Pictures::newNormal()), m_ima3(Pictures::newPressed())
{
    m_new1->setObjectName(QStringLiteral("new1"));
    m_new1->setGeometry(Twips::rect(0, 120, 735, 375));
    // Any button shows the pressed picture; only the click deals.
    connect(m_new1, &ClickArea::mouseDown, this, [this] { showPicture(true); });
    connect(m_new1, &ClickArea::mouseUp, this, [this] { showPicture(false); });
    connect(m_new1, &ClickArea::clicked, this, &NewButton::clicked);
}

void NewButton::setBackground(Palette::Rgb fon2)
{
    m_fon2 = fon2;
    update();
}

QWidget *NewButton::clickArea() const
{
    return m_new1;
}

void NewButton::showPicture(bool pressed)
{
    m_pressed = pressed;
    // Painted at once, so the pressed look is there before a slow handler runs.
    repaint();
}

void NewButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    Controls::paintEtchedBorder(p, rect());
    p.fillRect(Twips::rect(100, 160, 525, 255), Palette::compose(m_fon2));
    p.drawImage(Twips::point(100, 160), m_pressed ? m_ima3 : m_ima2);
}
