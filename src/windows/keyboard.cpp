#include "windows/keyboard.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace Keyboard {

std::optional<Game::Arrow> arrowOf(const QKeyEvent &event)
{
    if (event.modifiers() & ~Qt::KeypadModifier)
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Left: return Game::Arrow::Left;
    case Qt::Key_Right: return Game::Arrow::Right;
    case Qt::Key_Up: return Game::Arrow::Up;
    case Qt::Key_Down: return Game::Arrow::Down;
    default: return std::nullopt;
    }
}

bool asksHint(const QKeyEvent &event)
{
    if (event.modifiers() & ~Qt::ShiftModifier)
        return false;
    // The toolkit names a letter key by its capital in the layout in use.
    return event.key() == Qt::Key_H || event.key() == 0x0420;
}

bool opensMenus(const QKeyEvent &event)
{
    return event.key() == Qt::Key_F10 && event.modifiers() == Qt::NoModifier;
}

void openMenus(QMenuBar *bar)
{
    for (QAction *action : bar->actions()) {
        if (action->isVisible() && action->isEnabled() && action->menu()) {
            bar->setActiveAction(action);
            return;
        }
    }
}

namespace {

// Watches every window of the program come and go. Without a window manager (and with
// some) nobody gives the keyboard back to the main window when a dialog goes, and a key
// would then reach no window at all.
class KeyboardKeeper : public QObject
{
public:
    explicit KeyboardKeeper(QWidget *window) : QObject(window), m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show && object == m_window) || (type == QEvent::Hide && isDialog(object))) {
            // Once the event has been dealt with: by then a window that replaces the one
            // that went (the records after the new record) stands on the screen.
            QTimer::singleShot(0, this, &KeyboardKeeper::takeKeyboard);
        }
        return false;
    }

private:
    bool isDialog(QObject *object) const
    {
        if (!object->isWidgetType() || object == m_window)
            return false;
        const auto *widget = static_cast<QWidget *>(object);
        const Qt::WindowType kind = widget->windowType();
        return widget->isWindow() && (kind == Qt::Dialog || kind == Qt::Window || kind == Qt::Sheet);
    }

    void takeKeyboard()
    {
        if (!m_window || !m_window->isVisible() || QApplication::activeModalWidget())
            return;
        for (QWidget *other : QApplication::topLevelWidgets()) {
            if (other != m_window && other->isVisible() && isDialog(other))
                return;
        }
        m_window->activateWindow();
    }

    QPointer<QWidget> m_window;
};

}

void keepKeyboard(QWidget *window)
{
    new KeyboardKeeper(window);
}

}
