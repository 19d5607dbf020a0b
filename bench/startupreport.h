#pragma once

// What startup_probe and startup_floor print, the same way: the time from the moment
// the caller noted in SDVIG_BENCH_T0 (nanoseconds, read just before it started this
// process) to the first paint, and the resident memory one second after start.
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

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
