#pragma once

#include <QWidget>

// A window of the game that has closed stays, hidden, until the next window of its kind
// opens over the same owner, or the owner goes. Orca 48 goes on asking after a window for
// a second or two once it has closed, and the toolkit answers only while the window is
// there: for one that is gone it logs a warning at each question, and Orca, never told
// that the window is gone, asks again at each event (docs/reader.md). Each window is
// still made anew each time, so it opens as it always has; a closed one shows nothing
// and keeps nothing anyone reads.
namespace ClosedWindows {

// Lets the closed windows of the kind over owner go, before the next of the kind is made:
// its own load may close one still open, which then stays in their place.
template <class Window>
void forget(QWidget *owner)
{
    for (Window *window : owner->findChildren<Window *>(Qt::FindDirectChildrenOnly)) {
        if (window->isHidden())
            delete window;
    }
}

}
