// The game's own start-up, timed: prints the milliseconds from SDVIG_BENCH_T0 (the
// nanosecond clock the caller read just before starting this process) to the first
// paint of the main window, and the resident memory one second after start.
#include "toolkit/commandline.h"
#include "toolkit/platform.h"
#include "toolkit/platformchoice.h"
#include "windows/form1.h"
#include "windows/startup.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}

int main(int argc, char *argv[])
{
    const char *t0 = std::getenv("SDVIG_BENCH_T0");
    const long long start = t0 ? std::atoll(t0) : nowNs();
    // The same steps as the game's own main().
    if (const auto status = CommandLine::answerInTerminal(argc, argv))
        return *status;
    PlatformChoice::Arguments arguments(argc, argv);
    QApplication app(arguments.count(), arguments.values());
    QApplication::setApplicationName(QStringLiteral("sdvigayka"));
    QtPlatform platform;
    Platform::install(&platform);
    if (const auto status = CommandLine::apply(QApplication::arguments()))
        return *status;
    Form1 *form1 = showMainWindow();
    QObject::connect(form1, &Form1::firstPainted, [start] {
        std::printf("first paint %.1f ms after process start\n", (nowNs() - start) / 1e6);
    });
    QTimer::singleShot(1000, [&app] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmRSS:"))
                    std::printf("resident after 1 s: %s\n", line.mid(6).trimmed().constData());
            }
        }
        app.quit();
    });
    const int result = app.exec();
    Platform::install(nullptr);
    return result;
}
