// The floor the game's start-up is measured against: the smallest Qt Widgets program that
// shows one window with a label, built with the same compiler and Qt as the game. Prints
// the same two figures as startup_probe, the same way.
#include "startupreport.h"

#include <QApplication>
#include <QLabel>

namespace {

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
            QMetaObject::invokeMethod(this, &StartupReport::firstPainted, Qt::QueuedConnection);
        }
    }

private:
    bool m_painted = false;
};
}

int main(int argc, char *argv[])
{
    StartupReport::processStart();
    QApplication app(argc, argv);
    Label label(QStringLiteral("Сдвигайка"));
    label.show();
    StartupReport::residentAfterOneSecond();
    return app.exec();
}
