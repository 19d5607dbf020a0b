#pragma once

#include "game/session.h"
#include "reader/firstwindow.h"

#include <QObject>
#include <QPointer>

#include <memory>

class BoardView;
class QMenuBar;

namespace Reader {

// What the main window's reader hears, and when: it watches the session as the window
// does, and the keys pressed on the board. The window shows the game and forwards the
// player's presses to the session; the session reports each press with what came of it,
// and this says it.
class GameReader : public QObject, private Game::SessionObserver
{
public:
    GameReader(BoardView *board, const Game::Session &session, QMenuBar *bar);
    ~GameReader() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void boardChanged() override;
    void lockChanged() override;
    void pressed(const Game::Press &press) override;
    void started(Game::Start how) override;

    QPointer<BoardView> m_board;
    const Game::Session &m_session;
    // The end of a game, waiting for the window that follows it.
    std::unique_ptr<SaidBeforeNextWindow> m_end;
};

}
