#include "reader/accessibility.h"

#include "controls/boardview.h"
#include "controls/clockdisplay.h"
#include "controls/linklabel.h"
#include "controls/newbutton.h"
#include "controls/swatchstrip.h"
#include "reader/boardreader.h"
#include "reader/controlreaders.h"
#include "reader/menureader.h"
#include "reader/news.h"
#include "reader/openinglead.h"
#include "reader/stripreader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>

namespace {

QAccessibleInterface *gameControls(const QString &key, QObject *object)
{
    if (key == u"QAction")
        return Reader::shortcutItemInterface(static_cast<QAction *>(object));
    if (key == u"BoardView")
        return Reader::boardInterface(static_cast<BoardView *>(object));
    if (key == u"SwatchStrip")
        return Reader::stripInterface(static_cast<SwatchStrip *>(object));
    if (key == u"ClockDisplay")
        return Reader::clockInterface(static_cast<ClockDisplay *>(object));
    if (key == u"NewButton")
        return Reader::newButtonInterface(static_cast<NewButton *>(object));
    if (key == u"LinkLabel")
        return Reader::linkInterface(static_cast<LinkLabel *>(object));
    if (key == u"QLineEdit")
        return Reader::textBoxInterface(static_cast<QLineEdit *>(object));
    // The main window is a plain widget with a menu bar on it; it reads as a window.
    if (key == u"QWidget" && static_cast<QWidget *>(object)->isWindow())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// The toolkit's news, on its way to the desktop's bridge.
void passOn(QAccessibleEvent *event)
{
    if (!Reader::passesOn(event))
        return;
    if (QAccessibleInterface *line = Reader::leadInPlaceOf(event)) {
        QAccessibleEvent lead(line, QAccessible::Focus);
        passOn(&lead);
        return;
    }
    // With no handler of its own the toolkit gives the news to the bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passOn);
}

}

namespace Accessibility {

void installFactory()
{
    // The toolkit keeps a factory once, however often it is given.
    QAccessible::installFactory(gameControls);
    QAccessible::installUpdateHandler(passOn);
}

void leadOnOpening(QLineEdit *box)
{
    new Reader::OpeningLead(box);
}

void install(QMenuBar *bar)
{
    installFactory();
    if (bar)
        Reader::keepHiddenMenusOffTheBar(bar);
}

void setListener(Listener listener)
{
    Reader::setListener(listener);
}

void boardChanged(BoardView *view)
{
    if (Reader::anyoneListens())
        Reader::announceBoardChanges(view);
}

void moveTo(QWidget *control, int item)
{
    if (!Reader::anyoneListens())
        return;
    if (Reader::KeyboardPlaces *places = Reader::placesOf(control))
        places->moveTo(item);
}

void say(QWidget *control, const QString &sentence)
{
    if (!Reader::anyoneListens())
        return;
    if (Reader::KeyboardPlaces *places = Reader::placesOf(control))
        places->say(sentence);
}

void clockChanged(ClockDisplay *)
{
    // Nothing is sent: the clock's name is read from its digits whenever a reader asks
    // (flat review, the 0 key's sentence), and news each second would wake the reader and
    // the game five times as often while a game runs, for what nobody has asked to hear.
}

}
