/*
 * Starts the game, runs its event loop and returns the exit status. The command line can end the
 * run early, once before QApplication exists and once after; otherwise the main window is centred
 * and shown.
 */
#include "windows/startup.h"

#include "toolkit/commandline.h"
#include "toolkit/platform.h"
#include "toolkit/platformchoice.h"
#include "toolkit/quitsignals.h"
#include "windows/endonsignal.h"
#include "windows/form1.h"
#include "windows/startupstyle.h"

#include <QApplication>
#include <QScreen>

int runGame(int argc, char *argv[], const std::function<void(Form1 &)> &onShown)
{
    if (const auto status = CommandLine::answerInTerminal(argc, argv))
        return *status;
    // Declared before app, because QApplication refers to the count and values for its whole life.
    PlatformChoice::Arguments arguments(argc, argv);
    QApplication app(arguments.count(), arguments.values());
    QApplication::setApplicationName(QStringLiteral("sdvigayka"));

    QtPlatform platform;
    Platform::install(&platform);
    if (const auto status = CommandLine::apply(QApplication::arguments())) {
        // platform is local to this function, so it is uninstalled on each way out from here.
        Platform::install(nullptr);
        return *status;
    }

    QApplication::setStyle(new StartUpStyle);
    auto *form1 = new Form1;
    const QRect screen = form1->screen()->availableGeometry();
    form1->move(screen.center() - form1->rect().center());
    form1->show();
    if (onShown)
        onShown(*form1);
    const std::unique_ptr<QuitSignals> quitSignals = endOnQuitSignals(*form1);

    const int result = app.exec();
    Platform::install(nullptr);
    return result;
}
