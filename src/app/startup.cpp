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

#include <dlfcn.h>

#include <memory>
#include <thread>

namespace {

// Fontconfig reads its configuration and its caches (about 3 ms) the first time Qt asks
// it for a font, when the window's menu bar is built. Read on a thread started before
// the display is connected, they are ready by then: the reading overlaps the connection
// and the loading of the platform's libraries. Fontconfig keeps one configuration for
// the process, whichever thread asks first. The library is the one Qt is linked with,
// found among those already loaded; without it the thread does nothing.
std::jthread readFontConfiguration()
{
    return std::jthread([] {
        using Init = int (*)();
        if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
            init();
    });
}

}

int runGame(int argc, char *argv[], const std::function<void(Form1 &)> &onShown)
{
    if (const auto status = CommandLine::answerInTerminal(argc, argv))
        return *status;
    PlatformChoice::Arguments arguments(argc, argv);
    auto displayWatch = std::make_unique<CommandLine::DisplayWatch>(argc, argv);
    std::jthread fontConfiguration = readFontConfiguration();
    QApplication app(arguments.count(), arguments.values());
    // Done by now; no thread of it is left at rest.
    fontConfiguration.join();
    displayWatch.reset();
    // Asks the X server what the window's placing needs while the window is being built.
    Centring::Placer placer;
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
    placer.centre(form1);
    form1->show();
    if (onShown)
        onShown(*form1);
    const std::unique_ptr<QuitSignals> quitSignals = endOnQuitSignals(*form1);

    const int result = app.exec();
    Platform::install(nullptr);
    return result;
}
