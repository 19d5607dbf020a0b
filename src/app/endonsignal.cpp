#include "app/endonsignal.h"

#include "desktop/quitsignals.h"
#include "windows/form1.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

Form1 *ending = nullptr;
bool exitHookPlaced = false;

// hereAndNow: the program ends from inside whatever it was doing, never to return to it.
void keepTheRecord(bool hereAndNow = false)
{
    if (!ending)
        return;
    Module1 &module = ending->module();
    // No window can be shown any more: a failure goes to standard error.
    if (const std::optional<QString> failure = hereAndNow ? module.KeepRecordsBeforeExit() : module.KeepRecords())
        std::fprintf(stderr, "sdvigayka: Не удалось сохранить таблицу рекордов: %s.\n", failure->toUtf8().constData());
}

// exit() called while the game still runs, on its own thread: Qt ending the program when
// its display has gone ("The X11 connection broke"). A return from main has let the
// game go before exit() runs, so this does nothing then.
extern "C" void atExit()
{
    if (!ending || !QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    keepTheRecord(true);
    std::fflush(nullptr);
    ::_exit(0);
}

}

std::unique_ptr<QuitSignals> endOnQuitSignals(Form1 &form1)
{
    auto quit = std::make_unique<QuitSignals>();
    ending = &form1;
    if (!exitHookPlaced)
        exitHookPlaced = std::atexit(atExit) == 0;
    QObject::connect(quit.get(), &QuitSignals::received, &form1, [&form1] {
        keepTheRecord();
        form1.mfvClick();
    });
    // The session manager's end, and anything else that quits the application.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, quit.get(), [] { keepTheRecord(); });
    QObject::connect(quit.get(), &QObject::destroyed, [] { ending = nullptr; });
    return quit;
}
