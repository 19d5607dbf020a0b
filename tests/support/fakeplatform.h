#pragma once

#include "desktop/platform.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QStringList>
#include <QThread>

#include <functional>

// The platform of the tests: it records every request and answers a message box at once.
class FakePlatform final : public Platform
{
public:
    struct Message
    {
        QString title;
        QString text;
    };

    FakePlatform() { install(this); }
    ~FakePlatform() override { install(nullptr); }

    void playSound(const QString &resource) override
    {
        sounds << resource;
        if (onSound)
            onSound();
    }
    void prepareSound(const QString &resource) override { prepared << resource; }
    void openUrl(const QString &url) override { urls << url; }
    void information(QWidget *, const QString &title, const QString &text) override
    {
        messages.push_back({title, text});
        if (onMessage)
            onMessage();
    }
    void beep() override { ++beeps; }
    // The windows go on meanwhile, as on the desktop; the box that tells of a long wait is
    // not shown.
    void waitForOtherCopy(QWidget *, const std::function<bool()> &over) override
    {
        ++waits;
        if (onWait)
            onWait();
        while (!over()) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
    }

    QStringList sounds;
    QStringList prepared;
    QStringList urls;
    QList<Message> messages;
    int beeps = 0;
    int waits = 0;
    // Run at the moment of the request, for a test that needs to look then.
    std::function<void()> onMessage;
    std::function<void()> onSound;
    std::function<void()> onWait;
};
