#include "app/startup.h"

#include "desktop/centring.h"
#include "app/commandline.h"
#include "desktop/platform.h"
#include "desktop/platformchoice.h"
#include "desktop/quitsignals.h"
#include "reader/reader.h"
#include "app/endonsignal.h"
#include "windows/form1.h"
#include "app/startupstyle.h"

#include <QApplication>

#include <memory>

int runGame(int argc, char *argv[], const std::function<void(Form1 &)> &onShown)
{
    if (const auto status = CommandLine::answerInTerminal(argc, argv))
        return *status;
    PlatformChoice::Arguments arguments(argc, argv);
    auto displayWatch = std::make_unique<CommandLine::DisplayWatch>(argc, argv);
    QApplication app(arguments.count(), arguments.values());
    displayWatch.reset();
    QApplication::setApplicationName(QStringLiteral("sdvigayka"));
    // The desktop entry's name: on Wayland the window's app id, by which the shell finds
    // the entry's name and icon for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.sdvig.sdvigayka"));
    // Before the first widget, so that every window reads to a screen reader as what it is.
    Reader::installFactory();

    QtPlatform platform;
    Platform::install(&platform);
    if (const auto status = CommandLine::apply(QApplication::arguments())) {
        Platform::install(nullptr);
        return *status;
    }

    QApplication::setStyle(new StartUpStyle);
    auto *form1 = new Form1;
    Centring::centreOnScreen(form1);
    form1->show();
    if (onShown)
        onShown(*form1);
    const std::unique_ptr<QuitSignals> quitSignals = endOnQuitSignals(*form1);

    const int result = app.exec();
    Platform::install(nullptr);
    return result;
}
