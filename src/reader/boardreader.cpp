#include "reader/boardreader.h"

#include "controls/boardview.h"
#include "game/board.h"
#include "reader/news.h"
#include "reader/sayings.h"

#include <array>

namespace Reader {
namespace {

// One cell of the board. The cells stay where they are and the tiles pass through them,
// so a reader keeps its place on the board and hears the new tile's number there.
class CellInterface : public Pressable<ActingPartOf<BoardView>>
{
public:
    CellInterface(BoardView *view, int n) : Pressable(view), m_n(n) {}

    QString text(QAccessible::Text t) const override
    {
        if (!m_owner)
            return {};
        switch (t) {
        case QAccessible::Name: return Sayings::pieceName(m_owner->pieceInCell(m_n));
        case QAccessible::Description: return Sayings::cellPlace(m_n);
        default: return {};
        }
    }

    QRect rect() const override
    {
        if (!m_owner)
            return {};
        const QRect r = m_owner->cellRect(m_n);
        return {m_owner->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_owner || !m_owner->isVisible()) {
            s.invisible = true;
            return s;
        }
        // A locked board takes no click; the reader says so.
        s.disabled = m_owner->isLocked();
        s.focusable = true;
        const KeyboardPlaces *board = placesOf(m_owner);
        s.focused = board && board->isCurrent(m_n);
        return s;
    }

protected:
    // The blank takes no click, so it offers nothing to press.
    bool canPress() const override { return tile() != 0; }
    // The press is a click on the tile; the window takes it from the event loop, so
    // the reader's request is answered before a move that ends the game opens a window.
    void press() override { m_owner->click(tile()); }

private:
    int tile() const
    {
        const int piece = m_owner ? m_owner->pieceInCell(m_n) : 0;
        return piece == Game::blank ? 0 : piece;
    }

    int m_n;
};

// The board: its sixteen cells in reading order, row by row. The lock over them is no
// control of its own for the reader; the cells tell it. The board has the keyboard, and
// the reader stands on it, on the cell of the tile that moved last, or on what it said.
class BoardInterface : public KeyboardPlaces
{
public:
    explicit BoardInterface(BoardView *view) : KeyboardPlaces(view, QAccessible::Grouping)
    {
        for (int n = 0; n < Game::cellCount; ++n) {
            auto *cell = new CellInterface(view, n);
            addItem(cell);
            m_names[n] = cell->text(QAccessible::Name);
        }
        m_locked = view->isLocked();
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return Sayings::boardName();
        case QAccessible::Description: return Sayings::boardHelp();
        default: return QAccessibleWidget::text(t);
        }
    }

    void announceChanges()
    {
        const bool locked = static_cast<BoardView *>(widget())->isLocked();
        const bool lockChanged = locked != m_locked;
        m_locked = locked;
        for (int n = 0; n < Game::cellCount; ++n) {
            QAccessibleInterface *cell = item(n);
            const QString name = cell->text(QAccessible::Name);
            if (name != m_names[n]) {
                m_names[n] = name;
                QAccessibleEvent event(cell, QAccessible::NameChanged);
                tell(&event);
            }
            if (lockChanged) {
                QAccessible::State changed;
                changed.disabled = true;
                QAccessibleStateChangeEvent event(cell, changed);
                tell(&event);
            }
        }
    }

private:
    std::array<QString, Game::cellCount> m_names;
    bool m_locked = false;
};

}

QAccessibleInterface *boardInterface(BoardView *view)
{
    return new BoardInterface(view);
}

void announceBoardChanges(BoardView *view)
{
    if (auto *board = dynamic_cast<BoardInterface *>(placesOf(view)))
        board->announceChanges();
}

}
