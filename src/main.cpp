#include "toolkit/platform.h"
#include "windows/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sdvigayka"));
    QApplication::setApplicationDisplayName(QStringLiteral("Сдвигайка"));

    QtPlatform platform;
    Platform::install(&platform);
    showMainWindow();

    const int result = app.exec();
    Platform::install(nullptr);
    return result;
}
