#include "reader/news.h"

#include "reader/openinglead.h"

#include <QApplication>
#include <QMenuBar>

namespace Reader {
namespace {

// The lines replaced that a control keeps for a reader still asking after them. Orca 48,
// behind with its news, asks again and again after a place that is gone (the toolkit
// warns of each question); a reader is not behind by as many sentences as this.
constexpr std::size_t retiredLinesKept = 64;

bool isNewsOfWords(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        return true;
    default:
        return false;
    }
}

// The toolkit, going from one open menu to the next (Right or Left in a menu), takes the
// focus from the window's control and gives it back after the next menu has come up,
// and tells of that focus as news, though the keyboard stays in the menu: a reader then
// says the control last and takes the menus for closed. The bar's items and the menus'
// own stand on the bar or in popups; any other control's focus while a menu is open is
// that bounce.
bool isFocusBehindMenu(const QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus || !QApplication::activePopupWidget())
        return false;
    const auto *widget = qobject_cast<QWidget *>(event->object());
    return widget && !qobject_cast<const QMenuBar *>(widget) && widget->window()->windowType() != Qt::Popup;
}

// The toolkit's word that a control's text changed, which a reader can follow only in a
// control that offers it the text.
bool isChangeOfText(QAccessible::Event type)
{
    return type == QAccessible::TextInserted || type == QAccessible::TextRemoved || type == QAccessible::TextUpdated;
}

}

bool passesOn(QAccessibleEvent *event)
{
    if (isFocusBehindMenu(event))
        return false;
    if (isChangeOfText(event->type())) {
        QAccessibleInterface *iface = event->accessibleInterface();
        if (!iface || !iface->textInterface())
            return false;
    }
    if (!isNewsOfWords(event->type()))
        return true;
    const auto *widget = qobject_cast<QWidget *>(event->object());
    return !widget || (widget->isVisible() && !OpeningLead::of(widget));
}

KeyboardPlaces *placesOf(QWidget *widget)
{
    // The cast gives null for a widget whose interface is of another kind, so callers must test
    // the result.
    return widget ? dynamic_cast<KeyboardPlaces *>(QAccessible::queryAccessibleInterface(widget)) : nullptr;
}

void leadTo(QWidget *control, int item)
{
    if (!anyoneListens())
        return;
    if (KeyboardPlaces *places = placesOf(control))
        places->moveTo(item);
}

void sayOn(QWidget *control, const QString &sentence)
{
    if (!anyoneListens())
        return;
    if (KeyboardPlaces *places = placesOf(control))
        places->say(sentence);
}

QRect onScreen(const QWidget *control, const QRect &itemRect)
{
    return control ? QRect(control->mapToGlobal(itemRect.topLeft()), itemRect.size()) : QRect();
}

QAccessible::State itemState(QWidget *control, int item)
{
    QAccessible::State s;
    if (!control || !control->isVisible()) {
        s.invisible = true;
        return s;
    }
    s.focusable = true;
    const KeyboardPlaces *places = placesOf(control);
    s.focused = places && places->isCurrent(item);
    return s;
}

QString NewsLine::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? m_text : QString();
}

QAccessible::State NewsLine::state() const
{
    QAccessible::State s;
    s.focusable = true;
    const KeyboardPlaces *owner = placesOf(m_owner);
    s.focused = !m_retired && owner && owner->isCurrent(owner->itemCount() + m_index);
    return s;
}

KeyboardPlaces::KeyboardPlaces(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
{
    for (int i = 0; i < 2; ++i) {
        m_lines[i] = new NewsLine(widget, i);
        // Registering hands the line to Qt's cache, which deletes it by its id; m_lines only
        // points at it.
        m_lineIds[i] = QAccessible::registerAccessibleInterface(m_lines[i]);
    }
}

KeyboardPlaces::~KeyboardPlaces()
{
    for (QAccessible::Id id : m_items)
        QAccessible::deleteAccessibleInterface(id);
    for (QAccessible::Id id : m_lineIds)
        QAccessible::deleteAccessibleInterface(id);
    for (QAccessible::Id id : m_retired)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessible::State KeyboardPlaces::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // The control gives up the focus while a child has it, so that the two do not both claim it.
    s.focused = s.focused && m_current < 0;
    return s;
}

QAccessibleInterface *KeyboardPlaces::focusChild() const
{
    return hasKeyboard() && m_current >= 0 ? readerPlace(m_current) : nullptr;
}

QAccessibleInterface *KeyboardPlaces::item(int i) const
{
    return i >= 0 && i < itemCount() ? QAccessible::accessibleInterface(m_items[i]) : nullptr;
}

QAccessibleInterface *KeyboardPlaces::readerPlace(int i) const
{
    if (i >= itemCount() && i < childCount())
        return m_lines[i - itemCount()];
    return item(i);
}

QAccessibleInterface *KeyboardPlaces::child(int index) const
{
    return index >= 0 && index < itemCount() ? holderOf(index) : readerPlace(index);
}

int KeyboardPlaces::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < childCount(); ++i) {
        if (this->child(i) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface *KeyboardPlaces::childAt(int x, int y) const
{
    for (int i = 0; i < itemCount(); ++i) {
        QAccessibleInterface *it = item(i);
        if (it && it->rect().contains(x, y))
            return holderOf(i);
    }
    return nullptr;
}

void KeyboardPlaces::moveTo(int i)
{
    if (!hasKeyboard())
        return;
    m_current = i;
    QAccessibleEvent event(i < 0 ? static_cast<QAccessibleInterface *>(this) : readerPlace(i), QAccessible::Focus);
    tell(&event);
}

void KeyboardPlaces::say(const QString &sentence)
{
    if (!hasKeyboard())
        return;
    // Every sentence is a line the reader has never stood on. A reader that has fallen
    // behind passes over the places it was sent to meanwhile, and may still stand on the
    // line before last: on that line a new sentence would be a place it is already on,
    // and it would say nothing. The line it may be reading stays, the one before gives
    // its place to the new one and is kept a while among the lines replaced.
    m_nextLine = 1 - m_nextLine;
    auto *line = new NewsLine(widget(), m_nextLine);
    line->setSentence(sentence);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(line);
    m_lines[m_nextLine]->retire();
    m_retired.push_back(m_lineIds[m_nextLine]);
    if (m_retired.size() > retiredLinesKept) {
        QAccessible::deleteAccessibleInterface(m_retired.front());
        m_retired.pop_front();
    }
    m_lines[m_nextLine] = line;
    m_lineIds[m_nextLine] = id;
    moveTo(itemCount() + m_nextLine);
}

}
