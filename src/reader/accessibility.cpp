#include "reader/accessibility.h"

#include "game/board.h"
#include "controls/boardview.h"
#include "controls/clockdisplay.h"
#include "controls/linklabel.h"
#include "controls/newbutton.h"
#include "reader/sayings.h"
#include "controls/swatchstrip.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <array>
#include <vector>

namespace {

Accessibility::Listener listener = nullptr;

bool anyoneListens()
{
    return listener || QAccessible::isActive();
}

void tell(QAccessibleEvent *event)
{
    if (listener)
        listener(event);
    else
        QAccessible::updateAccessibility(event);
}

using Sayings::cellPlace;
using Sayings::pieceName;

class KeyboardPlaces;
KeyboardPlaces *placesOf(QWidget *widget);

// A part of a control that is no widget of its own: a cell, a line, a swatch. It has no
// children and lives as long as its control.
template<typename Owner>
class PartOf : public QAccessibleInterface
{
public:
    explicit PartOf(Owner *owner) : m_owner(owner) {}

    bool isValid() const override { return m_owner; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_owner ? m_owner->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    QPointer<Owner> m_owner;
};

// One cell of the board. The cells stay where they are and the tiles pass through them,
// so a reader keeps its place on the board and hears the new tile's number there.
class CellInterface : public PartOf<BoardView>, public QAccessibleActionInterface
{
public:
    CellInterface(BoardView *view, int n) : PartOf(view), m_n(n) {}


    QString text(QAccessible::Text t) const override
    {
        if (!m_owner)
            return {};
        switch (t) {
        case QAccessible::Name: return pieceName(m_owner->pieceInCell(m_n));
        case QAccessible::Description: return cellPlace(m_n);
        default: return {};
        }
    }

    QRect rect() const override
    {
        if (!m_owner)
            return {};
        const QRect r = m_owner->cellRect(m_n);
        return {m_owner->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    // The blank takes no click, so it offers nothing to press.
    QStringList actionNames() const override
    {
        return tile() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &name) override
    {
        const int k = tile();
        if (name != pressAction() || !k)
            return;
        // The press is a click on the tile; the window takes it from the event loop, so
        // the reader's request is answered before a move that ends the game opens a window.
        m_owner->click(k);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    int tile() const
    {
        const int piece = m_owner ? m_owner->pieceInCell(m_n) : 0;
        return piece == Game::blank ? 0 : piece;
    }

    int m_n;
};

// A line the reader says. Qt passes on no announcement here, and no new name or
// description a reader could say, so a control speaks by putting the reader's place on
// a line of its own that holds the sentence. The reader says an item it is already on
// no second time: a control keeps two lines and speaks on each in turn.
class NewsLine : public PartOf<QWidget>
{
public:
    NewsLine(QWidget *owner, int index) : PartOf(owner), m_index(index) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        m_read = true;
        return m_text;
    }
    void setSentence(const QString &sentence) { m_text = sentence; }
    // Whether anyone has asked for the sentence since this was last cleared.
    bool wasRead() const { return m_read; }
    void clearRead() { m_read = false; }
    // Nowhere on the screen: the line is heard, never seen or reviewed.
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override;

private:
    int m_index;
    QString m_text;
    mutable bool m_read = false;
};

// A control that has the keyboard and leads the reader over items of its own: the
// reader's place is the control itself, one of its items, or one of its two lines.
class KeyboardPlaces : public QAccessibleWidget
{
public:
    KeyboardPlaces(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
    {
        for (int i = 0; i < 2; ++i) {
            m_lines[i] = new NewsLine(widget, i);
            m_lineIds[i] = QAccessible::registerAccessibleInterface(m_lines[i]);
        }
    }
    ~KeyboardPlaces() override
    {
        for (QAccessible::Id id : m_items)
            QAccessible::deleteAccessibleInterface(id);
        for (QAccessible::Id id : m_lineIds)
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = s.focused && m_current < 0;
        return s;
    }
    QAccessibleInterface *focusChild() const override
    {
        return hasKeyboard() && m_current >= 0 ? child(m_current) : nullptr;
    }

    int itemCount() const { return int(m_items.size()); }
    QAccessibleInterface *item(int i) const
    {
        return i >= 0 && i < itemCount() ? QAccessible::accessibleInterface(m_items[i]) : nullptr;
    }

    int childCount() const override { return itemCount() + 2; }
    QAccessibleInterface *child(int index) const override
    {
        if (index >= itemCount() && index < childCount())
            return m_lines[index - itemCount()];
        return item(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < itemCount(); ++i) {
            QAccessibleInterface *it = item(i);
            if (it && it->rect().contains(x, y))
                return it;
        }
        return nullptr;
    }

    bool hasKeyboard() const { return widget()->hasFocus(); }
    // Whether the reader stands on child i (-1: on the control itself).
    bool isCurrent(int i) const { return hasKeyboard() && m_current == i; }

    // The reader goes to item i (-1: to the control itself) and reads it.
    void moveTo(int i)
    {
        if (!hasKeyboard())
            return;
        m_current = i;
        QAccessibleEvent event(i < 0 ? static_cast<QAccessibleInterface *>(this) : child(i), QAccessible::Focus);
        tell(&event);
    }
    void say(const QString &sentence)
    {
        if (!hasKeyboard())
            return;
        m_nextLine = 1 - m_nextLine;
        NewsLine *line = m_lines[m_nextLine];
        line->setSentence(sentence);
        QAccessibleEvent named(line, QAccessible::NameChanged);
        tell(&named);
        moveTo(itemCount() + m_nextLine);
        line->clearRead();
    }
    // Whether the reader has read the last sentence said.
    bool lastSentenceRead() const { return m_lines[m_nextLine]->wasRead(); }

protected:
    void addItem(QAccessibleInterface *item) { m_items.push_back(QAccessible::registerAccessibleInterface(item)); }

private:
    std::vector<QAccessible::Id> m_items;
    std::array<NewsLine *, 2> m_lines{};
    std::array<QAccessible::Id, 2> m_lineIds{};
    int m_current = -1;
    int m_nextLine = 1;
};

KeyboardPlaces *placesOf(QWidget *widget)
{
    return widget ? dynamic_cast<KeyboardPlaces *>(QAccessible::queryAccessibleInterface(widget)) : nullptr;
}

QAccessible::State NewsLine::state() const
{
    QAccessible::State s;
    s.focusable = true;
    const KeyboardPlaces *owner = placesOf(m_owner);
    s.focused = owner && owner->isCurrent(owner->itemCount() + m_index);
    return s;
}

// The board: its sixteen cells in reading order, row by row. The lock over them is no
// control of its own for the reader; the cells tell it. The board has the keyboard, and
// the reader stands on it, on the cell of the tile that moved last, or on what it said.
class BoardInterface : public KeyboardPlaces
{
public:
    explicit BoardInterface(BoardView *view) : KeyboardPlaces(view, QAccessible::Grouping)
    {
        for (int n = 0; n < Game::cellCount; ++n) {
            auto *cell = new CellInterface(view, n);
            addItem(cell);
            m_names[n] = cell->text(QAccessible::Name);
        }
        m_locked = view->isLocked();
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return Sayings::boardName();
        case QAccessible::Description: return Sayings::boardHelp();
        default: return QAccessibleWidget::text(t);
        }
    }

    // Names the cells whose tile has changed, and every cell when the lock has.
    void announceChanges()
    {
        const bool locked = static_cast<BoardView *>(widget())->isLocked();
        const bool lockChanged = locked != m_locked;
        m_locked = locked;
        for (int n = 0; n < Game::cellCount; ++n) {
            QAccessibleInterface *cell = item(n);
            const QString name = cell->text(QAccessible::Name);
            if (name != m_names[n]) {
                m_names[n] = name;
                QAccessibleEvent event(cell, QAccessible::NameChanged);
                tell(&event);
            }
            if (lockChanged) {
                QAccessible::State changed;
                changed.disabled = true;
                QAccessibleStateChangeEvent event(cell, changed);
                tell(&event);
            }
        }
    }

private:
    std::array<QString, Game::cellCount> m_names;
    bool m_locked = false;
};

QAccessible::State CellInterface::state() const
{
    QAccessible::State s;
    if (!m_owner || !m_owner->isVisible()) {
        s.invisible = true;
        return s;
    }
    // A locked board takes no click; the reader says so.
    s.disabled = m_owner->isLocked();
    s.focusable = true;
    const KeyboardPlaces *board = placesOf(m_owner);
    s.focused = board && board->isCurrent(m_n);
    return s;
}

// A swatch of the palette's strip, read by its colour; pressing it picks it.
class SwatchInterface : public PartOf<SwatchStrip>, public QAccessibleActionInterface
{
public:
    SwatchInterface(SwatchStrip *strip, int i) : PartOf(strip), m_i(i) {}

    QString text(QAccessible::Text t) const override
    {
        return m_owner && t == QAccessible::Name ? Sayings::colour(m_owner->colour(m_i)) : QString();
    }
    QRect rect() const override
    {
        if (!m_owner)
            return {};
        const QRect r = m_owner->swatchRect(m_i);
        return {m_owner->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && m_owner)
            emit m_owner->mouseDown(m_i);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    int m_i;
};

// The palette's strip: its swatches, the reader's place on them following the keyboard.
class StripInterface : public KeyboardPlaces
{
public:
    explicit StripInterface(SwatchStrip *strip) : KeyboardPlaces(strip, QAccessible::List)
    {
        for (int i = 0; i < strip->count(); ++i)
            addItem(new SwatchInterface(strip, i));
    }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return Sayings::stripName();
        case QAccessible::Description: return Sayings::stripHelp();
        default: return QAccessibleWidget::text(t);
        }
    }
};

QAccessible::State SwatchInterface::state() const
{
    QAccessible::State s;
    if (!m_owner || !m_owner->isVisible()) {
        s.invisible = true;
        return s;
    }
    s.focusable = true;
    s.selectable = true;
    s.selected = m_owner->current() == m_i;
    const KeyboardPlaces *strip = placesOf(m_owner);
    s.focused = strip && strip->isCurrent(m_i);
    return s;
}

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
class NewButtonInterface : public QAccessibleWidget
{
public:
    explicit NewButtonInterface(NewButton *button) : QAccessibleWidget(button, QAccessible::Button) {}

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

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            emit static_cast<NewButton *>(widget())->clicked();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// A link of the About window; pressing it opens what the link shows, as the mouse does.
class LinkInterface : public QAccessibleWidget
{
public:
    explicit LinkInterface(LinkLabel *label) : QAccessibleWidget(label, QAccessible::Link) {}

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
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            emit static_cast<LinkLabel *>(widget())->mouseDown(Qt::LeftButton);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// A menu item with a shortcut key: read as the toolkit reads any menu item, and with
// its key, which the toolkit does not pass on.
class ShortcutItemInterface : public PartOf<QWidget>, public QAccessibleActionInterface
{
public:
    ShortcutItemInterface(QAction *action, QWidget *owner) : PartOf(owner), m_action(action) {}

    bool isValid() const override { return m_action && m_owner; }
    QObject *object() const override { return m_action; }
    QString text(QAccessible::Text t) const override
    {
        if (!m_action)
            return {};
        switch (t) {
        case QAccessible::Name: {
            QString name = m_action->text();
            name.remove(u'&');
            return name;
        }
        case QAccessible::Accelerator: return m_action->shortcut().toString(QKeySequence::NativeText);
        default: return {};
        }
    }
    QRect rect() const override
    {
        auto *menu = qobject_cast<QMenu *>(m_owner);
        if (!menu || !m_action)
            return {};
        const QRect r = menu->actionGeometry(m_action);
        return r.translated(menu->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        auto *menu = qobject_cast<QMenu *>(m_owner);
        if (!m_action || !menu)
            return s;
        s.invisible = !menu->isVisible() || !m_action->isVisible();
        s.focusable = true;
        s.focused = menu->activeAction() == m_action;
        s.disabled = !m_action->isEnabled();
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        if (menu->style()->styleHint(QStyle::SH_Menu_MouseTracking))
            s.hotTracked = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && m_action && m_action->isEnabled())
            m_action->trigger();
    }
    // Read as the mnemonic, the path to the item and the key that runs it; a reader says
    // the last.
    QStringList keyBindingsForAction(const QString &) const override
    {
        if (!m_action)
            return {};
        return {QString(), QString(), m_action->shortcut().toString(QKeySequence::NativeText)};
    }

private:
    QPointer<QAction> m_action;
};

QAccessibleInterface *gameControls(const QString &key, QObject *object)
{
    if (key == u"QAction") {
        auto *action = static_cast<QAction *>(object);
        if (action->shortcut().isEmpty() || action->menu())
            return nullptr;
        for (QObject *owner : action->associatedObjects()) {
            if (auto *menu = qobject_cast<QMenu *>(owner))
                return new ShortcutItemInterface(action, menu);
        }
        return nullptr;
    }
    if (key == u"BoardView")
        return new BoardInterface(static_cast<BoardView *>(object));
    if (key == u"SwatchStrip")
        return new StripInterface(static_cast<SwatchStrip *>(object));
    if (key == u"ClockDisplay")
        return new ClockInterface(static_cast<ClockDisplay *>(object));
    if (key == u"NewButton")
        return new NewButtonInterface(static_cast<NewButton *>(object));
    if (key == u"LinkLabel")
        return new LinkInterface(static_cast<LinkLabel *>(object));
    // The main window is a plain widget with a menu bar on it; it reads as a window.
    if (key == u"QWidget" && static_cast<QWidget *>(object)->isWindow())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// The toolkit offers a reader every menu of a bar, the hidden ones too; a menu that is
// not on the bar it cannot offer. So a hidden menu leaves the bar and comes back to its
// own place when it is shown; to the eye and the hand the bar is as before.
class HiddenMenusOffTheBar : public QObject
{
public:
    explicit HiddenMenusOffTheBar(QMenuBar *bar) : QObject(bar), m_bar(bar)
    {
        const auto actions = bar->actions();
        for (QAction *action : actions) {
            m_order.push_back(action);
            connect(action, &QAction::visibleChanged, this, &HiddenMenusOffTheBar::sync);
        }
        sync();
    }

private:
    void sync()
    {
        QAction *after = nullptr; // the next action on the bar, going backwards
        for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
            QAction *action = *it;
            if (!action)
                continue;
            const bool onBar = m_bar->actions().contains(action);
            if (action->isVisible() && !onBar)
                m_bar->insertAction(after, action);
            else if (!action->isVisible() && onBar)
                m_bar->removeAction(action);
            if (action->isVisible())
                after = action;
        }
    }

    QMenuBar *m_bar;
    std::vector<QPointer<QAction>> m_order;
};

}

namespace Accessibility {

void installFactory()
{
    // The toolkit keeps a factory once, however often it is given.
    QAccessible::installFactory(gameControls);
}

void install(QMenuBar *bar)
{
    installFactory();
    if (bar)
        new HiddenMenusOffTheBar(bar);
}

void setListener(Listener l)
{
    listener = l;
}

void boardChanged(BoardView *view)
{
    if (!anyoneListens())
        return;
    if (auto *board = dynamic_cast<BoardInterface *>(placesOf(view)))
        board->announceChanges();
}

void moveTo(QWidget *control, int item)
{
    if (!anyoneListens())
        return;
    if (KeyboardPlaces *places = placesOf(control))
        places->moveTo(item);
}

void say(QWidget *control, const QString &sentence)
{
    if (!anyoneListens())
        return;
    if (KeyboardPlaces *places = placesOf(control))
        places->say(sentence);
}

void letReaderSpeak(QWidget *control)
{
    // A reader that finds a new window before it has taken up the sentence drops the
    // sentence. So a window that would follow it waits until the reader has read it,
    // a moment at most; the player's keys wait meanwhile, and go where they would
    // have gone.
    KeyboardPlaces *places = placesOf(control);
    if (listener || !QAccessible::isActive() || !places || !places->hasKeyboard())
        return;
    constexpr int atMostMs = 2000;
    constexpr int afterReadMs = 150;
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    while (!places->lastSentenceRead() && waited.elapsed() < atMostMs)
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 50);
    QTimer::singleShot(afterReadMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void clockChanged(ClockDisplay *clock)
{
    if (!anyoneListens())
        return;
    QAccessibleEvent event(clock, QAccessible::NameChanged);
    tell(&event);
}

}
