#include "reader/listener.h"

#include <QAccessible>

namespace Reader {
namespace {

Listener listener = nullptr;

}

void setListener(Listener l)
{
    listener = l;
}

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

void tellGone(QAccessible::Id part)
{
    QAccessibleInterface *iface = QAccessible::accessibleInterface(part);
    if (!iface || !iface->isValid() || !anyoneListens())
        return;
    QAccessibleEvent gone(iface, QAccessible::ObjectDestroyed);
    tell(&gone);
}

void removePart(QAccessible::Id part)
{
    tellGone(part);
    QAccessible::deleteAccessibleInterface(part);
}

}
