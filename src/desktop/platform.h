#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// The seam between the game and the desktop: everything that makes a noise, leaves the
// program or stops the player. The game talks to Platform::get(); the tests install a
// fake that records what was asked of it.
class Platform
{
public:
    virtual ~Platform() = default;

    // Starts a WAVE sound from the program's resources and returns at once. A sound
    // that is still playing is not interrupted: the new one is then not heard.
    virtual void playSound(const QString &resource) = 0;
    // A game starts: gets the sound ready, so that its first move is heard at once.
    virtual void prepareSound(const QString &resource) = 0;
    // Opens a web or mail address with the desktop's default program.
    virtual void openUrl(const QString &url) = 0;
    // A modal box with the information icon and one OK button; returns when it is closed.
    virtual void information(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual void beep() = 0;
    // Another copy of the game holds best.pib: the windows go on (they repaint, and input
    // waits) until over() holds, and after a few seconds the player is told what the game
    // waits for, over parent. Returns once over() holds.
    virtual void waitForOtherCopy(QWidget *parent, const std::function<bool()> &over) = 0;

    // The one sound the game makes, and the title of every message it shows.
    static inline const QString moveSound = QStringLiteral(":/sounds/5.wav");
    static inline const QString messageTitle = QStringLiteral("Информация");

    static Platform &get();
    // Takes over the given platform (not owned); nullptr leaves none.
    static void install(Platform *platform);
};

// The real desktop: the game's own sound module, QDesktopServices, QMessageBox.
class QtPlatform final : public Platform
{
public:
    QtPlatform();
    ~QtPlatform() override;

    void prepareSound(const QString &resource) override;
    void playSound(const QString &resource) override;
    void openUrl(const QString &url) override;
    void information(QWidget *parent, const QString &title, const QString &text) override;
    void beep() override;
    void waitForOtherCopy(QWidget *parent, const std::function<bool()> &over) override;

private:
    struct Sounds;
    std::unique_ptr<Sounds> m_sounds;
    QPointer<QMessageBox> m_lastBox;
};
