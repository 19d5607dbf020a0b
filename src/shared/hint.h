#pragma once

#include "game/session.h"
#include "solver/guide.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

// The hint key's press: the first move of a shortest way home from the board as it stands,
// found off the window's thread so that the window goes on painting and taking keys. One
// press makes one move at most, however often the key is pressed before the answer comes;
// a board that changed meanwhile is asked about again, and a game that ends or starts
// anew drops the press.
class Hint : public QObject, private Game::SessionObserver
{
    Q_OBJECT
public:
    // What the answer does on the window's thread: slide the tile (and say how many moves
    // are left), or, for a board with no way home (a piece off the grid, a board that
    // cannot be solved), what a refused move does.
    struct Answers
    {
        std::function<void(int tile, int remaining)> move;
        std::function<void()> refuse;
    };

    Hint(const Game::Session &session, Answers answers, QObject *parent);
    ~Hint() override;

    void press();
    // Whether a press waits for its answer.
    bool isPending() const { return m_pending; }

private:
    void find();
    void answered(const Game::Board &asked, std::optional<Solver::Hint> hint);
    void clockStarted() override { m_pending = false; }
    void lockChanged() override;

    const Game::Session &m_session;
    Answers m_answers;
    bool m_pending = false;
    // The search runs on a thread of its own, one at a time; only that thread touches
    // the guide while it runs.
    std::thread m_worker;
    bool m_searching = false;
    std::atomic<bool> m_stop{false};
    Solver::Guide m_guide;
};
