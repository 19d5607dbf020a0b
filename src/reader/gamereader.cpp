#include "reader/gamereader.h"

#include "controls/boardview.h"
#include "reader/boardreader.h"
#include "reader/menureader.h"
#include "reader/news.h"
#include "reader/reader.h"
#include "reader/sayings.h"

#include <QKeyEvent>
#include <QTimer>

#include <optional>

namespace Reader {
namespace {

// The keys that read the board aloud and move no tile: a row (0 to 3), the whole board,
// the game's time. Only the main keys: the keypad's are the reader's own review keys.
enum class Reading { Row1, Row2, Row3, Row4, Board, Time };

std::optional<Reading> readingOf(const QKeyEvent &event)
{
    if (event.modifiers() != Qt::NoModifier)
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_1: return Reading::Row1;
    case Qt::Key_2: return Reading::Row2;
    case Qt::Key_3: return Reading::Row3;
    case Qt::Key_4: return Reading::Row4;
    case Qt::Key_Space: return Reading::Board;
    case Qt::Key_0: return Reading::Time;
    default: return std::nullopt;
    }
}

}

GameReader::GameReader(BoardView *board, const Game::Session &session, QMenuBar *bar)
    : m_board(board), m_session(session)
{
    installFactory();
    if (bar)
        keepHiddenMenusOffTheBar(bar);
    m_session.addObserver(this);
    // Only looks: the window still gets every key (a digit counts towards the developer's
    // code as well).
    board->installEventFilter(this);
}

GameReader::~GameReader()
{
    m_session.removeObserver(this);
}

void GameReader::boardChanged()
{
    if (anyoneListens())
        announceBoardChanges(m_board);
}

void GameReader::lockChanged()
{
    if (anyoneListens())
        announceBoardChanges(m_board);
}

void GameReader::pressed(const Game::Press &press)
{
    switch (press.result) {
    case Game::MoveResult::Locked:
        sayOn(m_board, locked());
        break;
    case Game::MoveResult::NotMoved:
        sayOn(m_board, noMove());
        break;
    case Game::MoveResult::Moved:
        // The hint's move is told with how far home still is; the player's own takes the
        // reader to the tile, which says where it stands.
        if (press.hand == Game::Hand::Hint)
            sayOn(m_board, hinted(m_session.board(), press.tile, press.movesLeft));
        else
            leadTo(m_board, m_session.board().cellOf(press.tile));
        break;
    case Game::MoveResult::Solved:
        leadTo(m_board, m_session.board().cellOf(press.tile));
        // Heard before the windows that follow speak, whichever of them comes first, and
        // said on the board when none comes. They open as the press returns, before the
        // event loop turns again; a window that comes up then has taken the sentence.
        m_end = std::make_unique<SaidBeforeNextWindow>(m_board, solved(m_session.gameTime(), m_session.hintUsed()));
        QTimer::singleShot(0, this, [this] { m_end.reset(); });
        break;
    }
}

void GameReader::started(Game::Start how)
{
    sayOn(m_board, how == Game::Start::Dealt ? newGame(m_session.board()) : gameStarted(m_session.board()));
}

bool GameReader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_board && event->type() == QEvent::KeyPress) {
        if (const auto reading = readingOf(*static_cast<QKeyEvent *>(event))) {
            if (*reading == Reading::Board)
                sayOn(m_board, wholeBoard(m_session.board()));
            else if (*reading == Reading::Time)
                sayOn(m_board, time(m_session.gameTime(), m_session.clockRuns()));
            else
                sayOn(m_board, row(m_session.board(), int(*reading)));
        }
    }
    return QObject::eventFilter(watched, event);
}

void GameReaderGone::operator()(GameReader *reader) const
{
    delete reader;
}

Attached followGame(BoardView *board, const Game::Session &session, QMenuBar *bar)
{
    return Attached(new GameReader(board, session, bar));
}

}
