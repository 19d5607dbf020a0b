#include "windows/startup.h"

#include "windows/form1.h"
#include "windows/startupstyle.h"

#include <QApplication>

#include <QScreen>

Form1 *showMainWindow()
{
    QApplication::setStyle(new StartUpStyle);
    auto *form1 = new Form1;
    form1->adjustSize();
    const QRect screen = form1->screen()->availableGeometry();
    form1->move(screen.center() - form1->rect().center());
    form1->show();
    return form1;
}
