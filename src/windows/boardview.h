#pragma once

#include "game/board.h"
#include "game/cellframes.h"
#include "shared/module1.h"

#include <QWidget>

class ClickArea;

// Frame1 of the main window: the sixteen cell frames, the tiles over them and the lock
// over the tiles. It shows the board it is given and reports clicks on the tiles.
class BoardView : public QWidget
{
    Q_OBJECT
public:
    explicit BoardView(QWidget *parent = nullptr);

    void display(const Game::Board &board, const Game::CellFrames &frames, const Module1::BoardColours &colours);

    // Label1: while shown it takes every click on the board.
    void setLocked(bool locked);
    bool isLocked() const;
    QWidget *lock() const;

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
    int tileAt(QPoint px) const;

    const Game::Board *m_board = nullptr;
    const Game::CellFrames *m_frames = nullptr;
    const Module1::BoardColours *m_colours = nullptr;
    ClickArea *m_lock;
    int m_pressedTile = 0;
};
