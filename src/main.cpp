#include "toolkit/platform.h"
#include "windows/form1.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sdvigayka"));
    QApplication::setApplicationDisplayName(QStringLiteral("Сдвигайка"));

    QtPlatform platform;
    Platform::install(&platform);

    auto *form1 = new Form1;
    form1->adjustSize();
    const QRect screen = form1->screen()->availableGeometry();
    form1->move(screen.center() - form1->rect().center());
    // The sound device is opened once the window stands, so it never delays the first paint.
    QObject::connect(form1, &Form1::firstPainted, form1,
                     [&platform] { platform.prepareSound(QStringLiteral(":/sounds/5.wav")); });
    form1->show();

    const int result = app.exec();
    Platform::install(nullptr);
    return result;
}
