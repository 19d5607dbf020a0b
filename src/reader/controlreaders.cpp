#include "reader/controlreaders.h"

#include "controls/clockdisplay.h"
#include "controls/linklabel.h"
#include "controls/newbutton.h"
#include "reader/parts.h"

#include <QAccessibleWidget>

namespace Reader {
namespace {

// The clock reads as the digits it shows.
class ClockInterface : public QAccessibleWidget
{
public:
    explicit ClockInterface(ClockDisplay *clock) : QAccessibleWidget(clock, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<ClockDisplay *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// The NEW button. The label that takes the mouse inside it is no control of its own.
class NewButtonInterface : public Pressable<QAccessibleWidget>
{
public:
    explicit NewButtonInterface(NewButton *button) : Pressable(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Новая игра");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

protected:
    void press() override { emit static_cast<NewButton *>(widget())->clicked(); }
};

// A link of the About window; pressing it opens what the link shows, as the mouse does.
class LinkInterface : public Pressable<QAccessibleWidget>
{
public:
    explicit LinkInterface(LinkLabel *label) : Pressable(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<LinkLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }

protected:
    void press() override { emit static_cast<LinkLabel *>(widget())->mouseDown(Qt::LeftButton); }
};

}

QAccessibleInterface *clockInterface(ClockDisplay *clock)
{
    return new ClockInterface(clock);
}

QAccessibleInterface *newButtonInterface(NewButton *button)
{
    return new NewButtonInterface(button);
}

QAccessibleInterface *linkInterface(LinkLabel *label)
{
    return new LinkInterface(label);
}

}
