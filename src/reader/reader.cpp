#include "reader/reader.h"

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
#include "reader/sayings.h"
#include "reader/stripreader.h"
#include "shared/module1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QLineEdit>

namespace Reader {
namespace {

QAccessibleInterface *gameControls(const QString &key, QObject *object)
{
    if (key == u"QAction")
        return shortcutItemInterface(static_cast<QAction *>(object));
    if (key == u"BoardView")
        return boardInterface(static_cast<BoardView *>(object));
    if (key == u"SwatchStrip")
        return stripInterface(static_cast<SwatchStrip *>(object));
    if (key == u"ClockDisplay")
        return clockInterface(static_cast<ClockDisplay *>(object));
    if (key == u"NewButton")
        return newButtonInterface(static_cast<NewButton *>(object));
    if (key == u"LinkLabel")
        return linkInterface(static_cast<LinkLabel *>(object));
    if (key == u"QLineEdit")
        return textBoxInterface(static_cast<QLineEdit *>(object));
    // The main window is a plain widget with a menu bar on it; it reads as a window.
    if (key == u"QWidget" && static_cast<QWidget *>(object)->isWindow())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// The toolkit's news, on its way to the desktop's bridge.
void passOn(QAccessibleEvent *event)
{
    if (!passesOn(event))
        return;
    if (QAccessibleInterface *line = leadInPlaceOf(event)) {
        QAccessibleEvent lead(line, QAccessible::Focus);
        passOn(&lead);
        return;
    }
    // With no handler of its own the toolkit gives the news to the bridge; the bridge
    // itself is no public part of the toolkit.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passOn);
}

}

void installFactory()
{
    // The toolkit keeps a factory once, however often it is given.
    QAccessible::installFactory(gameControls);
    QAccessible::installUpdateHandler(passOn);
}

void followStrip(SwatchStrip *strip, Palette::Rgb chosen)
{
    keepChosen(strip, chosen);
    QObject::connect(strip, &SwatchStrip::currentMoved, strip, [strip](int i) { leadTo(strip, i); });
    QObject::connect(strip, &SwatchStrip::mouseDown, strip, [strip](int i) {
        keepChosen(strip, strip->colour(i));
        sayOn(strip, sample(strip->colour(i)));
    });
}

void followRecords(QWidget *button, const Module1 &module)
{
    QStringList names;
    QList<int> times;
    for (int i = 1; i <= 5; ++i) {
        names << module.RecName(i);
        times << module.RecTime(i);
    }
    button->setAccessibleDescription(records(names, times));
}

void followNameBox(QLineEdit *box, const QLabel *request)
{
    // The request after the congratulation, with how the name is confirmed, also when a
    // reader passes over the window itself.
    box->setAccessibleDescription(request->text() + u' ' + nameBoxHelp());
    new OpeningLead(box);
}

}
