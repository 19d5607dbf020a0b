#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (the session ends, or someone asks the game to stop), SIGHUP (its terminal has
// gone) and SIGINT (Ctrl+C) become a Qt signal on the user-interface thread, so that the
// game can end the way its menu does instead of being cut off. The system's handler only
// writes the signal's number into a pipe, which is all it may safely do; the event loop
// reads the other end. Once one has come, the three are the system's again, so a second
// one ends the game at once as it always did. A signal the game was started with ignored
// (nohup) stays ignored. One at a time.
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
};
