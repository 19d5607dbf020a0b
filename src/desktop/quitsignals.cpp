#include "desktop/quitsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int handled[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int count = int(std::size(handled));
// What each signal did when the program started: the first watch reads it, and a later
// one (the tests make many) goes by it, not by the ignoring a watch that ended left.
struct sigaction before[count];
bool beforeRead = false;
bool installed[count] = {};
int pipeEnds[2] = {-1, -1};

extern "C" void onQuitSignal(int number)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a signal that has not been read: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

// Gives back what the signals did before, or, once one of them is ending the game, has
// the rest ignored: a logout sends several, and one that came in while the program winds
// down would still end it by force, with the status of a killed program.
void giveBack(bool ending)
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int i = 0; i < count; ++i) {
        if (installed[i])
            ::sigaction(handled[i], ending ? &ignore : &before[i], nullptr);
        installed[i] = false;
    }
}

}

QuitSignals::QuitSignals(QObject *parent) : QObject(parent)
{
    // Without the pipe the system ends the game as it always did.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readPipe);
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < count; ++i) {
        if (!beforeRead && ::sigaction(handled[i], nullptr, &before[i]) != 0)
            before[i].sa_handler = SIG_IGN;
        if (before[i].sa_handler == SIG_IGN)
            continue;
        installed[i] = ::sigaction(handled[i], &action, nullptr) == 0;
    }
    beforeRead = true;
}

QuitSignals::~QuitSignals()
{
    giveBack(m_received);
    for (int &end : pipeEnds) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

void QuitSignals::readPipe()
{
    unsigned char bytes[64];
    const ssize_t got = ::read(pipeEnds[0], bytes, sizeof bytes);
    if (got <= 0 || m_received)
        return;
    // The handlers stay: a second signal while the game ends (a logout sends SIGHUP and
    // then SIGTERM) must not cut off a save that the first one started.
    m_received = true;
    emit received(bytes[0]);
}
