/*
 * Sends sounds, links, message boxes and beeps through one replaceable object handed out by get().
 * Without an installed one, the first get() makes the Qt one. Sound effects are kept by resource
 * name and reused.
 */
#include "toolkit/platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHash>
#include <QMessageBox>
#include <QSoundEffect>
#include <QUrl>

namespace {
Platform *installed = nullptr;
}

Platform &Platform::get()
{
    if (!installed) {
        static QtPlatform real;
        installed = &real;
    }
    return *installed;
}

void Platform::install(Platform *platform)
{
    // Only the pointer is kept, so the object must outlive its use; after null, get() falls back
    // to the Qt one.
    installed = platform;
}

struct QtPlatform::Sounds
{
    QHash<QString, QSoundEffect *> effects;
};

QtPlatform::QtPlatform() : m_sounds(new Sounds) {}

QtPlatform::~QtPlatform()
{
    qDeleteAll(m_sounds->effects);
    delete m_sounds;
}

void QtPlatform::prepareSound(const QString &resource)
{
    if (m_sounds->effects.contains(resource))
        return;
    auto *effect = new QSoundEffect;
    // A resource :/a.wav becomes qrc:/a.wav, so the name must bring its own colon.
    effect->setSource(QUrl(QStringLiteral("qrc") + resource));
    m_sounds->effects.insert(resource, effect);
}

void QtPlatform::playSound(const QString &resource)
{
    // Without this, value() would give null for a sound not prepared earlier.
    prepareSound(resource);
    QSoundEffect *effect = m_sounds->effects.value(resource);
    // A click still sounding is left to end; without a device the effect never
    // becomes ready and play() stays silent, which is all the player should notice.
    if (effect->isPlaying() || effect->status() == QSoundEffect::Error)
        return;
    effect->play();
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
