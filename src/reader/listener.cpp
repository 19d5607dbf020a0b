/*
 * Routes accessibility events by one process-wide pointer, which tell() reads afresh for each
 * event.
 */
#include "reader/listener.h"

#include <QAccessible>

namespace Reader {
namespace {

Listener listener = nullptr;

}

void setListener(Listener l)
{
    // Null hands the news back to the toolkit.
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

}
