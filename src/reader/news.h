#pragma once

#include "reader/parts.h"
#include "reader/listener.h"

#include <QAccessibleWidget>

#include <array>
#include <deque>
#include <vector>

class QAccessibleEvent;

// How a control of the game's own tells a reader what changed, and leads it over items of
// its own while it has the keyboard.
namespace Reader {

// Whether the toolkit's own news of a control goes on to a reader. A control not shown
// yet tells nothing of its words (name, description, text, caret): what a window sets up
// before it comes up would reach a reader as words out of nowhere ("Никто" before the
// window, the name box's help again after it), and a reader could take a box for its
// place by its news; a reader asks for the words when it comes to the control. Nor does a
// box while it leads the reader to its line, which says them; nothing is typed in it
// meanwhile. Nor does a control's focus while a menu is open: the keyboard is in the menu.
// Nor does a change of text in a control that offers a reader no text: a label that takes
// the keyboard (the About window's texts) or lets its text be selected (a message box's)
// tells of its whole text as new as the toolkit sets it up to do so, and the bridge drops
// that with a warning.
bool passesOn(QAccessibleEvent *event);

class KeyboardPlaces;
KeyboardPlaces *placesOf(QWidget *widget);

// A control of the game's own that has the keyboard (the board, the palette's strip)
// leads a listening reader: to one of its items (a cell, a swatch; -1 for the control
// itself), which the reader then reads, or to a sentence it says.
void leadTo(QWidget *control, int item);
void sayOn(QWidget *control, const QString &sentence);

// An item of a control that leads the reader (a cell, a swatch): where it stands on the
// screen, and the state every such item has: hidden with its control, else one the
// keyboard reaches, focused while the reader stands on it.
QRect onScreen(const QWidget *control, const QRect &itemRect);
QAccessible::State itemState(QWidget *control, int item);

// A line the reader says. Qt passes on no announcement here, and no new name or
// description a reader could say, so a control speaks by putting the reader's place on
// a line of its own that holds the sentence. The reader says an item it is already on
// no second time: each sentence is a new line, and a control keeps the last two. A line
// replaced is no longer among the control's children, but stays a while for a reader
// that still asks after it.
class NewsLine : public PartOf<QWidget>
{
public:
    NewsLine(QWidget *owner, int index) : PartOf(owner), m_index(index) {}

    QString text(QAccessible::Text t) const override;
    void setSentence(const QString &sentence) { m_text = sentence; }
    void retire() { m_retired = true; }
    // Nowhere on the screen: the line is heard, never seen or reviewed.
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override;

private:
    int m_index;
    QString m_text;
    bool m_retired = false;
};

// A control that has the keyboard and leads the reader over items of its own: the
// reader's place is the control itself, one of its items, or one of its two lines.
class KeyboardPlaces : public QAccessibleWidget
{
public:
    KeyboardPlaces(QWidget *widget, QAccessible::Role role);
    ~KeyboardPlaces() override;

    QAccessible::State state() const override;
    QAccessibleInterface *focusChild() const override;

    int itemCount() const { return int(m_items.size()); }
    QAccessibleInterface *item(int i) const;
    // The reader's place i: item i, or one of the lines past the items.
    QAccessibleInterface *readerPlace(int i) const;

    int childCount() const override { return itemCount() + 2; }
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    bool hasKeyboard() const { return widget()->hasFocus(); }
    // Whether the reader stands on child i (-1: on the control itself).
    bool isCurrent(int i) const { return hasKeyboard() && m_current == i; }

    // The reader goes to item i (-1: to the control itself) and reads it.
    void moveTo(int i);
    void say(const QString &sentence);

protected:
    void addItem(QAccessibleInterface *item) { m_items.push_back(QAccessible::registerAccessibleInterface(item)); }
    // What stands among the control's children for item i: the item itself, or a part
    // of the control that holds it.
    virtual QAccessibleInterface *holderOf(int i) const { return item(i); }

private:
    std::vector<QAccessible::Id> m_items;
    std::array<NewsLine *, 2> m_lines{};
    std::array<QAccessible::Id, 2> m_lineIds{};
    std::deque<QAccessible::Id> m_retired;
    int m_current = -1;
    int m_nextLine = 1;
};

}
