#include "game/session.h"

#include "game/clock.h"

#include <algorithm>

namespace Game {

Session::Session(Random random) : m_random(std::move(random)) {}

void Session::addObserver(SessionObserver *observer) const
{
    m_observers.push_back(observer);
}

void Session::removeObserver(SessionObserver *observer) const
{
    std::erase(m_observers, observer);
}

template<typename F> void Session::notify(F f)
{
    // An observer may come or go while it is told (a window closing at the end of a
    // game), so the list is walked as it stood.
    const std::vector<SessionObserver *> observers = m_observers;
    for (SessionObserver *o : observers) {
        if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
            f(*o);
    }
}

MoveResult Session::moveTile(int k)
{
    return press(Press{k, MoveResult::NotMoved});
}

MoveResult Session::hintMove(int k, int movesLeft)
{
    return press(Press{k, MoveResult::NotMoved, Hand::Hint, movesLeft});
}

MoveResult Session::press(Press press)
{
    press.result = slide(press.tile, press.hand);
    notify([&press](SessionObserver &o) { o.pressed(press); });
    return press.result;
}

MoveResult Session::slide(int k, Hand hand)
{
    if (m_locked)
        return MoveResult::Locked;
    if (k == 0)
        return MoveResult::NotMoved;
    if (k < 1 || k >= blank || !m_board.blankBeside(k))
        return afterMoveCheck() ? MoveResult::Solved : MoveResult::NotMoved;
    // Known before the check that may end the game.
    if (hand == Hand::Hint)
        m_hintUsed = true;
    // The click starts before the pieces change place.
    notify([k](SessionObserver &o) { o.tileSliding(k); });
    m_board.swapWithBlank(k);
    notify([](SessionObserver &o) { o.boardChanged(); });
    return afterMoveCheck() ? MoveResult::Solved : MoveResult::Moved;
}

bool Session::afterMoveCheck()
{
    if (!m_board.isSolved())
        return false;
    m_locked = true;
    notify([](SessionObserver &o) { o.lockChanged(); });
    m_clockRuns = false;
    notify([](SessionObserver &o) { o.clockStopped(); });
    return true;
}

void Session::tick()
{
    m_gameTime = Game::tick(m_gameTime);
    notify([](SessionObserver &o) { o.ticked(); });
}

void Session::newGame()
{
    m_gameTime = 0;
    deal(m_board, m_random);
    notify([](SessionObserver &o) { o.boardChanged(); });
    m_locked = false;
    notify([](SessionObserver &o) { o.lockChanged(); });
    startClock();
    notify([](SessionObserver &o) { o.started(Start::Dealt); });
}

void Session::startOnBoard()
{
    m_gameTime = 0;
    m_locked = false;
    notify([](SessionObserver &o) { o.lockChanged(); });
    startClock();
    notify([](SessionObserver &o) { o.started(Start::OnBoard); });
}

void Session::startClock()
{
    // Every game starts without the hint's help.
    m_hintUsed = false;
    // A new game's first second is a whole second, also when the clock was running.
    m_clockRuns = true;
    notify([](SessionObserver &o) { o.clockStarted(); });
}

void Session::switchPace()
{
    m_pace = m_pace == Pace::Normal ? Pace::Fast : Pace::Normal;
    notify([](SessionObserver &o) { o.paceChanged(); });
}

void Session::setBoard(const Board &board)
{
    m_board = board;
    notify([](SessionObserver &o) { o.boardChanged(); });
}

}
