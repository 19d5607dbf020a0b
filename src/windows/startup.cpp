#include "windows/startup.h"

#include "toolkit/platform.h"
#include "windows/form1.h"

#include <QScreen>

Form1 *showMainWindow(QtPlatform &platform)
{
    auto *form1 = new Form1;
    form1->adjustSize();
    const QRect screen = form1->screen()->availableGeometry();
    form1->move(screen.center() - form1->rect().center());
    QObject::connect(form1, &Form1::firstPainted, form1,
                     [&platform] { platform.prepareSound(Platform::moveSound); });
    form1->show();
    return form1;
}
