#pragma once

// What startup_probe and startup_floor print, the same way: the time from the moment
// the caller noted in SDVIG_BENCH_T0 (nanoseconds, read just before it started this
// process) to the first paint, the processor time the program had used by then (all its
// threads), and the resident memory one second after start. With SDVIG_BENCH_END_AT_PAINT
// set the program ends as soon as it has told its first paint, with no memory figure, so
// that a round takes a tenth of a second, not one.
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace StartupReport {

inline long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

inline long long processStart()
{
    static const long long start = [] {
        const char *t0 = std::getenv("SDVIG_BENCH_T0");
        return t0 ? std::atoll(t0) : nowNs();
    }();
    return start;
}

inline void firstPainted()
{
    std::printf("first paint %.2f ms after process start\n", (nowNs() - processStart()) / 1e6);
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("processor time %.3f ms by the first paint\n", cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
    if (std::getenv("SDVIG_BENCH_END_AT_PAINT")) {
        std::fflush(stdout);
        _exit(0);
    }
}

// One second from now: prints the resident memory and ends the program.
inline void residentAfterOneSecond()
{
    QTimer::singleShot(1000, [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmRSS:"))
                    std::printf("resident after 1 s: %s\n", line.mid(6).trimmed().constData());
            }
        }
        QCoreApplication::quit();
    });
}

}
