// The floor the game's start-up is measured against: the smallest Qt Widgets program that
// shows one window with a label, built with the same compiler and Qt as the game. Prints
// the same two figures as startup_probe, the same way.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

long long start = 0;

class Label : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (!m_painted) {
            m_painted = true;
            // Told from the event loop, as the game tells its first paint.
            QMetaObject::invokeMethod(this, [] {
                std::printf("first paint %.1f ms after process start\n", (nowNs() - start) / 1e6);
            }, Qt::QueuedConnection);
        }
    }

private:
    bool m_painted = false;
};
}

int main(int argc, char *argv[])
{
    const char *t0 = std::getenv("SDVIG_BENCH_T0");
    start = t0 ? std::atoll(t0) : nowNs();
    QApplication app(argc, argv);
    Label label(QStringLiteral("Сдвигайка"));
    label.show();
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
    return app.exec();
}
