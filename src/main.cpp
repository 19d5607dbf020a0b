#include "toolkit/platform.h"
#include "toolkit/platformchoice.h"
#include "windows/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    PlatformChoice::Arguments arguments(argc, argv);
    QApplication app(arguments.count(), arguments.values());
    QApplication::setApplicationName(QStringLiteral("sdvigayka"));
    QApplication::setApplicationDisplayName(QStringLiteral("Сдвигайка"));

    QtPlatform platform;
    Platform::install(&platform);
    showMainWindow(platform);

    const int result = app.exec();
    Platform::install(nullptr);
    return result;
}
