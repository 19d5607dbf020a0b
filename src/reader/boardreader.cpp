#include "reader/boardreader.h"

#include "controls/boardview.h"
#include "game/board.h"
#include "reader/news.h"
#include "reader/sayings.h"

#include <QTimer>

#include <array>

namespace Reader {
namespace {

// One cell of the board. The cells stay where they are and the tiles pass through them,
// so a reader keeps its place on the board and hears the new tile's number there. It
// stands in its place on the board (below).
class CellInterface : public Pressable<ActingPartOf<BoardView>>
{
public:
    CellInterface(BoardView *view, int n) : Pressable(view), m_n(n) {}

    void setPlace(QAccessibleInterface *place) { m_place = place; }
    QAccessibleInterface *parent() const override { return m_place; }

    QString text(QAccessible::Text t) const override
    {
        if (!m_owner)
            return {};
        switch (t) {
        case QAccessible::Name: return pieceName(m_owner->pieceInCell(m_n));
        case QAccessible::Description: return cellPlace(m_n);
        default: return {};
        }
    }

    QRect rect() const override { return m_owner ? onScreen(m_owner, m_owner->cellRect(m_n)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Button; }
    // The lock is no state of the cells: at the lock and at the deal all sixteen would
    // change at once, and a reader would fall behind with the news that follows. A
    // locked board offers nothing to press, and a move tried on it says why.
    QAccessible::State state() const override { return itemState(m_owner, m_n); }

protected:
    // The blank takes no click, nor does a locked board, so they offer nothing to press.
    bool canPress() const override { return tile() != 0 && !m_owner->isLocked(); }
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
    QAccessibleInterface *m_place = nullptr;
};

// The words of a cell's place, "ряд 4, столбец 4", which label it: nothing drawn, so
// nowhere on the screen, and nothing flat review finds.
class PlaceLabel : public PartOf<BoardView>
{
public:
    PlaceLabel(BoardView *view, int n, QAccessibleInterface *place) : PartOf(view), m_n(n), m_place(place) {}

    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? cellPlace(m_n) : QString(); }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true;
        return s;
    }
    QAccessibleInterface *parent() const override { return m_place; }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        if (match & QAccessible::Labelled)
            return {{m_place, QAccessible::Labelled}};
        return {};
    }

private:
    int m_n;
    QAccessibleInterface *m_place;
};

// The place of a cell on the board, which holds the cell: a group labelled by its row and
// column. Orca's braille line for a focus begins with the groups around it that are
// labelled, so Orca 43 shows the cell's place there ("ряд 4, столбец 4 12 нажимаемая
// кнопка"): of a button's own words it shows the name alone, never the description (Orca
// 48 shows the description after it, and passes over the group). A voice passes over a
// group with no words of its own, and the cell is heard as before.
class PlaceInterface : public PartOf<BoardView>
{
public:
    explicit PlaceInterface(BoardView *view) : PartOf(view) {}

    void hold(QAccessibleInterface *cell, QAccessibleInterface *label)
    {
        m_cell = cell;
        m_label = label;
    }

    QString text(QAccessible::Text) const override { return {}; }
    // Where its cell is.
    QRect rect() const override { return m_cell ? m_cell->rect() : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_owner || !m_owner->isVisible();
        return s;
    }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? m_cell : index == 1 ? m_label : nullptr;
    }
    int childCount() const override { return 2; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child == m_cell ? 0 : child == m_label ? 1 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        return m_cell && m_cell->rect().contains(x, y) ? m_cell : nullptr;
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        if (match & QAccessible::Label)
            return {{m_label, QAccessible::Label}};
        return {};
    }

private:
    int m_n;
    QAccessibleInterface *m_cell = nullptr;
    QAccessibleInterface *m_label = nullptr;
};

// The board: the places of its sixteen cells in reading order, row by row. The lock over them is no
// control of its own for the reader; the cells tell it. The board has the keyboard, and
// the reader stands on it, on the cell of the tile that moved last, or on what it said.
// It reads as a table, as the palette's strip does: Orca 48 says a panel's description
// twice (as the panel's text and again as its description), and the board's help with it.
class BoardInterface : public KeyboardPlaces
{
public:
    explicit BoardInterface(BoardView *view) : KeyboardPlaces(view, QAccessible::Table)
    {
        for (int n = 0; n < Game::cellCount; ++n) {
            auto *cell = new CellInterface(view, n);
            auto *place = new PlaceInterface(view);
            auto *label = new PlaceLabel(view, n, place);
            place->hold(cell, label);
            cell->setPlace(place);
            addItem(cell);
            m_places[n] = QAccessible::registerAccessibleInterface(place);
            m_labels[n] = QAccessible::registerAccessibleInterface(label);
            m_names[n] = cell->text(QAccessible::Name);
        }
    }
    ~BoardInterface() override
    {
        for (int n = 0; n < Game::cellCount; ++n) {
            QAccessible::deleteAccessibleInterface(m_labels[n]);
            QAccessible::deleteAccessibleInterface(m_places[n]);
        }
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return boardName();
        case QAccessible::Description: return boardHelp();
        default: return QAccessibleWidget::text(t);
        }
    }

    // Only the cells whose tile changed: a move is two names, and the lock none. A
    // reader takes a new name on the place it stands on as news of that place and reads
    // the place again (Orca 43 fails over it instead), before the move has sent it on. So
    // the cell the reader stands on is told once the move has sent the reader on, and
    // every other cell at once, so that the reader knows a cell's new tile before it
    // arrives there.
    void announceChanges()
    {
        for (int n = 0; n < Game::cellCount; ++n) {
            const QString name = item(n)->text(QAccessible::Name);
            if (name == m_names[n])
                continue;
            m_names[n] = name;
            if (isCurrent(n))
                QTimer::singleShot(0, widget(), [this, n] { tellName(n); });
            else
                tellName(n);
        }
    }

protected:
    QAccessibleInterface *holderOf(int n) const override { return QAccessible::accessibleInterface(m_places[n]); }

private:
    void tellName(int n)
    {
        QAccessibleEvent event(item(n), QAccessible::NameChanged);
        tell(&event);
    }

    std::array<QString, Game::cellCount> m_names;
    std::array<QAccessible::Id, Game::cellCount> m_places{};
    std::array<QAccessible::Id, Game::cellCount> m_labels{};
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
