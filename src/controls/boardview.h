#pragma once

#include "game/board.h"
#include "game/cellframes.h"
#include "palette/shading.h"

#include <QWidget>

#include <array>

class ClickArea;

// Frame1 of the main window: the sixteen cell frames, the tiles over them and the lock
// Label1 over the tiles. It shows what the window gives it, and keeps its own copy of
// all of it, and it reports the clicks on the tiles.
class BoardView : public QWidget
{
    Q_OBJECT
public:
    using CellColours = std::array<Palette::TileColours, Game::cellCount>;

    // The board in home order under the lock, on the frames as the window's design
    // holds them, until the window shows otherwise.
    explicit BoardView(QWidget *parent = nullptr);

    const Game::CellFrames &frames() const { return m_frames; }
    void setFrames(const Game::CellFrames &frames);
    const CellColours &cellColours() const { return m_colours; }
    void setCellColours(const CellColours &colours);

    const Game::Board &board() const { return m_board; }
    void showBoard(const Game::Board &board);
    // Label1: while it is shown it lies over every tile and takes every click on them.
    bool isLocked() const;
    void showLock(bool locked);

    // The point of the board, in widget pixels, at the middle of a piece's label.
    QPoint centreOf(int piece) const;
    // The piece standing in cell n (0 to 15); and the rectangle, in widget pixels, of the
    // label standing there.
    int pieceInCell(int n) const;
    QRect cellRect(int n) const;

    // A tile's label is clicked, by the mouse, an arrow key or a screen reader: every way
    // in ends here.
    void click(int tile);

signals:
    void tileClicked(int tile);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int tileAt(QPoint px) const;
    QRect frameBounds(int n) const;

    Game::CellFrames m_frames;
    CellColours m_colours{};
    Game::Board m_board;
    ClickArea *m_label1;
    int m_pressedTile = 0;
};
