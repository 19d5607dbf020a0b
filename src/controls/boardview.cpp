#include "controls/boardview.h"

#include "desktop/twips.h"
#include "controls/controls.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Back to front within one cell frame; the outlines of one kind overlap at the corners.
constexpr Game::LineArray paintOrder[] = {
    Game::lev1, Game::ver1, Game::niz1, Game::pra1, Game::lev2, Game::ver2, Game::niz2, Game::pra2,
    Game::lev3, Game::ver3, Game::pra3, Game::niz3, Game::lev4, Game::ver4, Game::niz4, Game::pra4,
};

// The enum's values are taken in groups of four, in the order lev, ver, pra, niz: value 6 gives 6
// / 4 = 1 and 6 % 4 = 2, so c.ver[2]. Reordering Game::LineArray would mix up the colours.
Palette::Rgb lineColour(const Palette::TileColours &c, Game::LineArray a)
{
    const int k = a % 4;
    switch (a / 4) {
    case 0: return c.lev[k];
    case 1: return c.ver[k];
    case 2: return c.pra[k];
    default: return c.niz[k];
    }
}

QRect pieceRect(Game::Pos p)
{
    return Twips::rect(p.left, p.top, Game::pieceWidth, Game::pieceHeight);
}

QFont tileFont()
{
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPointSizeF(26.25);
    font.setBold(true);
    return font;
}

}

BoardView::BoardView(QWidget *parent)
    : QWidget(parent), m_frames(Game::designFrames()), m_label1(new ClickArea(this))
{
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(Twips::rect(120, 240, 3735, 3255));
    // A painter opened on a widget starts with that widget's font, so paintEvent draws the numbers
    // in this one.
    setFont(tileFont());
}

void BoardView::setFrames(const Game::CellFrames &frames)
{
    m_frames = frames;
    update();
}

void BoardView::setCellColours(const CellColours &colours)
{
    m_colours = colours;
    update();
}

void BoardView::showBoard(const Game::Board &board)
{
    // Only the labels whose piece changed are drawn again: a move changes two, a deal or
    // the developer's start more. Everything a piece shows, its number or the blank's
    // face, lies inside its label.
    QRegion changed;
    for (int k = 1; k <= Game::blank; ++k) {
        if (!(m_board.at(k) == board.at(k))) {
            changed += pieceRect(m_board.at(k));
            changed += pieceRect(board.at(k));
        }
    }
    m_board = board;
    update(changed);
}

bool BoardView::isLocked() const
{
    // Not isVisible(), which is also false while the window itself is not shown.
    return !m_label1->isHidden();
}

void BoardView::showLock(bool locked)
{
    m_label1->setVisible(locked);
}

void BoardView::click(int tile)
{
    emit tileClicked(tile);
}

QPoint BoardView::centreOf(int piece) const
{
    return pieceRect(board().at(piece)).center();
}

int BoardView::pieceInCell(int n) const
{
    return board().pieceAt(Game::cellOrigin(n));
}

QRect BoardView::cellRect(int n) const
{
    return pieceRect(Game::cellOrigin(n));
}

// The pixels a cell's frame covers, its face and its sixteen outlines.
QRect BoardView::frameBounds(int n) const
{
    const Game::Rect &s = m_frames.shape1[n];
    QRect bounds = Twips::rect(s.left, s.top, s.width, s.height);
    for (Game::LineArray a : paintOrder) {
        const Game::Line &l = m_frames.lines[a][n];
        bounds |= QRect(Twips::point(l.x1, l.y1), Twips::point(l.x2, l.y2)).normalized().adjusted(0, 0, 1, 1);
    }
    return bounds;
}

void BoardView::paintEvent(QPaintEvent *event)
{
    // What lies outside the region asked for is not drawn at all, not only clipped: after
    // a move that is all but two labels and the frames under them.
    const QRegion &asked = event->region();
    QPainter p(this);
    p.fillRect(rect(), Controls::buttonFace());
    Controls::paintEtchedBorder(p, rect());

    for (int n = 0; n < Game::cellCount; ++n) {
        if (!asked.intersects(frameBounds(n)))
            continue;
        const Palette::TileColours &colours = m_colours[n];
        const Game::Rect &s = m_frames.shape1[n];
        const auto fill = [&] { p.fillRect(Twips::rect(s.left, s.top, s.width, s.height), Palette::compose(colours.fill)); };
        // Cell 0's outlines lie over its face; every other face covers its inner outlines.
        if (n == 0)
            fill();
        for (Game::LineArray a : paintOrder) {
            const Game::Line &l = m_frames.lines[a][n];
            Controls::paintLine(p, Twips::point(l.x1, l.y1), Twips::point(l.x2, l.y2),
                                Palette::compose(lineColour(colours, a)));
        }
        if (n != 0)
            fill();
    }

    p.fillRect(pieceRect(board().at(Game::blank)), Controls::buttonFace());
    p.setPen(Controls::buttonText());
    for (int k = 1; k < Game::blank; ++k) {
        const QRect label = pieceRect(board().at(k));
        if (asked.intersects(label))
            p.drawText(label, Qt::AlignHCenter | Qt::AlignTop, QString::number(k));
    }
}

int BoardView::tileAt(QPoint px) const
{
    // The blank is a label too, but it takes no click.
    const int piece = board().pieceAt({Twips::fromPx(px.x()), Twips::fromPx(px.y())});
    return piece == Game::blank ? 0 : piece;
}

void BoardView::mousePressEvent(QMouseEvent *event)
{
    // Another button pressed meanwhile stores 0, so the left button's release then gives no click.
    m_pressedTile = event->button() == Qt::LeftButton ? tileAt(event->position().toPoint()) : 0;
}

void BoardView::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressedTile;
    m_pressedTile = 0;
    // A tile's click comes when the button is released over the label it went down on.
    if (event->button() == Qt::LeftButton && pressed && tileAt(event->position().toPoint()) == pressed)
        click(pressed);
}

// Qt sends a double-click event in place of the second press; without this, two quick clicks on a
// tile would count as one.
void BoardView::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}
