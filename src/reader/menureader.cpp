#include "reader/menureader.h"

#include "reader/parts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

#include <vector>

namespace Reader {
namespace {

// A menu item with a shortcut key: read as the toolkit reads any menu item, and with
// its key, which the toolkit does not pass on.
class ShortcutItemInterface : public Pressable<ActingPartOf<QWidget>>
{
public:
    ShortcutItemInterface(QAction *action, QWidget *owner) : Pressable(owner), m_action(action) {}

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
        case QAccessible::Description: return isFirst() ? menuTitle() : QString();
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

    // Read as the mnemonic, the path to the item and the key that runs it; a reader says
    // the last.
    QStringList keyBindingsForAction(const QString &) const override
    {
        if (!m_action)
            return {};
        return {QString(), QString(), m_action->shortcut().toString(QKeySequence::NativeText)};
    }

protected:
    bool canPress() const override { return m_action && m_action->isEnabled(); }
    void press() override { m_action->trigger(); }

private:
    // Going from one open menu to the next (Right, Left), a reader says the next menu's
    // first item alone: the bar's word of the menu itself comes just before and is passed
    // over for the item's, and a menu names no place a reader says on the way. So the
    // first item tells its menu's name after its own words.
    bool isFirst() const
    {
        auto *menu = qobject_cast<QMenu *>(m_owner);
        if (!menu)
            return false;
        const auto actions = menu->actions();
        for (QAction *a : actions) {
            if (a->isVisible() && !a->isSeparator())
                return a == m_action;
        }
        return false;
    }
    QString menuTitle() const
    {
        QString title = static_cast<QMenu *>(m_owner.data())->title();
        return title.remove(u'&');
    }

    QPointer<QAction> m_action;
};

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

QAccessibleInterface *shortcutItemInterface(QAction *action)
{
    if (action->shortcut().isEmpty() || action->menu())
        return nullptr;
    for (QObject *owner : action->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(owner))
            return new ShortcutItemInterface(action, menu);
    }
    return nullptr;
}

void keepHiddenMenusOffTheBar(QMenuBar *bar)
{
    new HiddenMenusOffTheBar(bar);
}

}
