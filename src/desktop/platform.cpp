#include "desktop/platform.h"

#include "desktop/clickmodule.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMessageBox>
#include <QUrl>

#include <memory>
#include <unordered_map>

namespace {
Platform *installed = nullptr;
}

Platform &Platform::get()
{
    // main() installs the desktop, a test its fake; a call before either is a fault of
    // the program's own, not something to paper over with a second, hidden platform.
    if (!installed)
        qFatal("Platform::get() before Platform::install()");
    return *installed;
}

void Platform::install(Platform *platform)
{
    installed = platform;
}

struct QtPlatform::Sounds
{
    std::unordered_map<QString, std::unique_ptr<ClickModule>> clicks;
};

QtPlatform::QtPlatform() : m_sounds(std::make_unique<Sounds>()) {}

// Here, where Sounds is complete, so that the header need not know it.
QtPlatform::~QtPlatform() = default;

void QtPlatform::prepareSound(const QString &resource)
{
    std::unique_ptr<ClickModule> &click = m_sounds->clicks[resource];
    if (!click) {
        // Read once: a damaged or missing image stays silent for the program's life.
        QFile file(resource);
        click = std::make_unique<ClickModule>(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    click->prepare();
}

void QtPlatform::playSound(const QString &resource)
{
    // Every game readies its sound as it starts; this is for a move that comes without.
    if (!m_sounds->clicks.contains(resource))
        prepareSound(resource);
    // A click still sounding is left to end, and without a sound server nothing is heard:
    // the result is all the player would notice, and there is nothing to show for it.
    m_sounds->clicks[resource]->play();
}

void QtPlatform::openUrl(const QString &url)
{
    QDesktopServices::openUrl(QUrl(url));
}

void QtPlatform::information(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

void QtPlatform::beep()
{
    QApplication::beep();
}
