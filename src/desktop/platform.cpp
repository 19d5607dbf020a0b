#include "desktop/platform.h"

#include "desktop/clickmodule.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <unordered_map>

namespace {

Platform *installed = nullptr;

// A wait shorter than this passes as a save of the game's own would; a longer one is told.
constexpr int tellAfterMs = 3000;

// The box that tells of the wait has no button: it goes when the wait is over.
class WaitBox final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    void reject() override {}
};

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

// Here, where Sounds is complete, so that the header need not know it. A box without a
// parent that is still kept goes with the platform, which the application outlives.
QtPlatform::~QtPlatform()
{
    delete m_lastBox;
}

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
    // The box that closed last stays, hidden, until the next one is made (or its parent
    // goes): Orca 48 goes on asking after a box for a second or two once it has closed,
    // and the toolkit answers only while the box is there. Each box is made as
    // QMessageBox::information makes its own, so it looks and behaves as that one does.
    // One still open, which this one comes over, stays with its parent.
    if (m_lastBox && m_lastBox->isHidden())
        delete m_lastBox;
    auto *box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
    m_lastBox = box;
    box->setDefaultButton(box->addButton(QMessageBox::Ok));
    box->exec();
}

void QtPlatform::waitForOtherCopy(QWidget *parent, const std::function<bool()> &over)
{
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (over())
            loop.exit(0);
    });
    QTimer tell;
    tell.setSingleShot(true);
    QObject::connect(&tell, &QTimer::timeout, &loop, [&] { loop.exit(1); });
    poll.start();
    tell.start(tellAfterMs);
    // Meanwhile the windows repaint, and what the player types or clicks waits, as the
    // save it was for is not over.
    if (!over() && loop.exec(QEventLoop::ExcludeUserInputEvents) == 1 && !over()) {
        WaitBox box(QMessageBox::Information, messageTitle,
                    QStringLiteral("Таблицу рекордов сейчас записывает другая копия игры.\r\nПодождите немного."),
                    QMessageBox::NoButton, parent);
        box.setStandardButtons(QMessageBox::NoButton);
        box.setWindowModality(Qt::ApplicationModal);
        QObject::connect(&poll, &QTimer::timeout, &box, [&] {
            if (over())
                box.done(0);
        });
        box.exec();
    }
    // A game on its way out runs no loop any more: the rest is waited for here.
    while (!over())
        QThread::msleep(2);
}

void QtPlatform::beep()
{
    QApplication::beep();
}
