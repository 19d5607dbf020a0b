#include "reader/stripreader.h"

#include "controls/swatchstrip.h"
#include "reader/news.h"
#include "reader/sayings.h"

#include <QHash>

namespace Reader {
namespace {

QHash<const SwatchStrip *, Palette::Rgb> &chosenColours()
{
    static QHash<const SwatchStrip *, Palette::Rgb> all;
    return all;
}

// A swatch of the palette's strip, read by its colour; pressing it picks it.
class SwatchInterface : public Pressable<ActingPartOf<SwatchStrip>>
{
public:
    SwatchInterface(SwatchStrip *strip, int i) : Pressable(strip), m_i(i) {}

    QString text(QAccessible::Text t) const override
    {
        return m_owner && t == QAccessible::Name ? colour(m_owner->colour(m_i)) : QString();
    }
    QRect rect() const override { return m_owner ? onScreen(m_owner, m_owner->swatchRect(m_i)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s = itemState(m_owner, m_i);
        if (!s.invisible) {
            s.selectable = true;
            s.selected = m_owner->current() == m_i;
        }
        return s;
    }

protected:
    bool canPress() const override { return m_owner; }
    void press() override { emit m_owner->mouseDown(m_i); }

private:
    int m_i;
};

// The strip reads as a grid, its two rows of swatches, not as a list: at each move of
// the keyboard in a dialog Orca looks through all of the dialog's parts for loose
// labels, but not inside a grid, a tree, a menu or a combo box; through 261 swatches
// that look took over half a second before each colour was heard.
class StripInterface : public KeyboardPlaces
{
public:
    explicit StripInterface(SwatchStrip *strip) : KeyboardPlaces(strip, QAccessible::Table)
    {
        for (int i = 0; i < strip->count(); ++i)
            addItem(new SwatchInterface(strip, i));
    }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return stripName();
        // As the window opens on the strip, a reader hears the colour chosen now, before
        // how the strip is played.
        case QAccessible::Description: {
            const auto chosen = chosenColours().constFind(static_cast<SwatchStrip *>(widget()));
            return chosen == chosenColours().cend() ? stripHelp() : sample(*chosen) + u' ' + stripHelp();
        }
        default: return QAccessibleWidget::text(t);
        }
    }
};

}

QAccessibleInterface *stripInterface(SwatchStrip *strip)
{
    return new StripInterface(strip);
}

void keepChosen(SwatchStrip *strip, Palette::Rgb chosen)
{
    if (!chosenColours().contains(strip))
        QObject::connect(strip, &QObject::destroyed, [strip] { chosenColours().remove(strip); });
    chosenColours().insert(strip, chosen);
}

}
