// The floor the game's start-up is measured against: the smallest Qt Widgets program that
// shows one window with a label, built with the same compiler and Qt as the game. Prints
// the same two figures as startup_probe, the same way. With the argument "menu-bar" the
// window also has a menu bar of three menus, to show what a menu bar alone costs.
#include "startupreport.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>

#include <cstring>
#include <memory>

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
    std::unique_ptr<QWidget> window; // goes after the label it may hold
    Label label(QStringLiteral("Сдвигайка"));
    if (argc > 1 && std::strcmp(argv[1], "menu-bar") == 0) {
        window = std::make_unique<QWidget>();
        auto *bar = new QMenuBar(window.get());
        for (const char *menu : {"&Файл", "&Опции", "&Помощь"}) {
            QMenu *m = bar->addMenu(QString::fromUtf8(menu));
            m->addAction(QStringLiteral("&Новая игра"));
            m->addAction(QStringLiteral("&Выход"));
        }
        label.setParent(window.get());
        const int height = bar->heightForWidth(200);
        bar->setGeometry(0, 0, 200, height);
        label.setGeometry(0, height, 200, 40);
        window->setFixedSize(200, height + 40);
        window->show();
    } else {
        label.show();
    }
    StartupReport::residentAfterOneSecond();
    return app.exec();
}
