/*
 * Gives the command line two chances to end the run, before and after the toolkit starts, then
 * enters the event loop.
 */
#include "toolkit/commandline.h"
#include "toolkit/platform.h"
#include "toolkit/platformchoice.h"
#include "windows/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // A status of 0 ends the run too.
    if (const auto status = CommandLine::answerInTerminal(argc, argv))
        return *status;
    // QApplication keeps referring to these, so they must outlive it.
    PlatformChoice::Arguments arguments(argc, argv);
    QApplication app(arguments.count(), arguments.values());
    QApplication::setApplicationName(QStringLiteral("sdvigayka"));

    QtPlatform platform;
    Platform::install(&platform);
    if (const auto status = CommandLine::apply(QApplication::arguments()))
        return *status;
    showMainWindow();

    const int result = app.exec();
    Platform::install(nullptr);
    return result;
}
