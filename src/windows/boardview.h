#pragma once

#include "game/cellframes.h"
#include "game/session.h"
#include "shared/module1.h"

#include <QWidget>

class ClickArea;

// Frame1 of the main window: the sixteen cell frames, the tiles over them and the lock
// over the tiles. It shows the session's board and lock as they change, in the frames
// and colours it is given (repainted on update()), and reports clicks on the tiles.
class BoardView : public QWidget, private Game::SessionObserver
{
    Q_OBJECT
public:
    BoardView(const Game::Session &session, const Game::CellFrames &frames, const Module1::BoardColours &colours,
              QWidget *parent = nullptr);
    ~BoardView() override;

    const Game::Board &board() const { return m_session.board(); }
    bool isLocked() const { return m_session.isLocked(); }

    // The point of the board, in widget pixels, at the middle of a piece's label.
    QPoint centreOf(int piece) const;
    // The piece standing in cell n (0 to 15), 0 before a board is shown; and the
    // rectangle, in widget pixels, of the label standing there.
    int pieceInCell(int n) const;
    QRect cellRect(int n) const;

signals:
    void tileClicked(int tile);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void boardChanged() override;
    void lockChanged() override;
    int tileAt(QPoint px) const;

    const Game::Session &m_session;
    const Game::CellFrames &m_frames;
    const Module1::BoardColours &m_colours;
    // Label1: while shown it takes every click on the board.
    ClickArea *m_lock;
    int m_pressedTile = 0;
};
