#include "windows/accessibility.h"

#include "game/board.h"
#include "windows/boardview.h"
#include "windows/clockdisplay.h"
#include "windows/form2.h"
#include "windows/newbutton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

#include <array>
#include <vector>

namespace {

const QString blankName = QStringLiteral("пусто");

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

QString cellPlace(int n)
{
    return QStringLiteral("ряд %1, столбец %2").arg(n / 4 + 1).arg(n % 4 + 1);
}

QString pieceName(int piece)
{
    return piece == 0 || piece == Game::blank ? blankName : QString::number(piece);
}

// One cell of the board. The cells stay where they are and the tiles pass through them,
// so a reader keeps its place on the board and hears the new tile's number there.
class CellInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CellInterface(BoardView *view, int n) : m_view(view), m_n(n) {}

    bool isValid() const override { return m_view; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!m_view)
            return {};
        switch (t) {
        case QAccessible::Name: return pieceName(m_view->pieceInCell(m_n));
        case QAccessible::Description: return cellPlace(m_n);
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!m_view)
            return {};
        const QRect r = m_view->cellRect(m_n);
        return {m_view->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_view || !m_view->isVisible())
            s.invisible = true;
        // A locked board takes no click; the reader says so.
        else if (m_view->isLocked())
            s.disabled = true;
        return s;
    }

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
        m_view->click(k);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    int tile() const
    {
        const int piece = m_view ? m_view->pieceInCell(m_n) : 0;
        return piece == Game::blank ? 0 : piece;
    }

    QPointer<BoardView> m_view;
    int m_n;
};

// The board: its sixteen cells in reading order, row by row. The lock over them is no
// control of its own for the reader; the cells tell it.
class BoardInterface : public QAccessibleWidget
{
public:
    explicit BoardInterface(BoardView *view) : QAccessibleWidget(view, QAccessible::Grouping)
    {
        for (int n = 0; n < Game::cellCount; ++n) {
            auto *cell = new CellInterface(view, n);
            m_cells[n] = QAccessible::registerAccessibleInterface(cell);
            m_names[n] = cell->text(QAccessible::Name);
        }
        m_locked = view->isLocked();
    }
    ~BoardInterface() override
    {
        for (QAccessible::Id id : m_cells)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Game::cellCount; }
    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 && index < Game::cellCount ? QAccessible::accessibleInterface(m_cells[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int n = 0; n < Game::cellCount; ++n) {
            if (QAccessible::accessibleInterface(m_cells[n]) == child)
                return n;
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int n = 0; n < Game::cellCount; ++n) {
            QAccessibleInterface *cell = child(n);
            if (cell && cell->rect().contains(x, y))
                return cell;
        }
        return nullptr;
    }

    // Names the cells whose tile has changed, and every cell when the lock has.
    void announceChanges()
    {
        const bool locked = static_cast<BoardView *>(widget())->isLocked();
        const bool lockChanged = locked != m_locked;
        m_locked = locked;
        for (int n = 0; n < Game::cellCount; ++n) {
            QAccessibleInterface *cell = child(n);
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
    std::array<QAccessible::Id, Game::cellCount> m_cells{};
    std::array<QString, Game::cellCount> m_names;
    bool m_locked = false;
};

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

QAccessibleInterface *gameControls(const QString &key, QObject *object)
{
    if (key == u"BoardView")
        return new BoardInterface(static_cast<BoardView *>(object));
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
    if (auto *board = dynamic_cast<BoardInterface *>(QAccessible::queryAccessibleInterface(view)))
        board->announceChanges();
}

void clockChanged(ClockDisplay *clock)
{
    if (!anyoneListens())
        return;
    QAccessibleEvent event(clock, QAccessible::NameChanged);
    tell(&event);
}

}
