#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (the session ends, or someone asks the game to stop), SIGHUP (its terminal has
// gone) and SIGINT (Ctrl+C) become a Qt signal on the user-interface thread, so that the
// game can end the way its menu does instead of being cut off. The system's handler only
// writes the signal's number into a pipe, which is all it may safely do; the event loop
// reads the other end. Only the first one is told; the handlers stay in place for as long
// as the object lives, so any number of further signals, at any moment of the game's end,
// change nothing. A signal the game was started with ignored (nohup) stays ignored. One
// at a time.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

signals:
    void received(int signalNumber);

private:
    void readPipe();
    QSocketNotifier *m_notifier = nullptr;
    bool m_received = false;
};
