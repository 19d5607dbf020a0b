#include "shared/hint.h"

#include "solver/solver.h"

Hint::Hint(const Game::Session &session, Answers answers, QObject *parent)
    : QObject(parent), m_session(session), m_answers(std::move(answers))
{
    m_session.addObserver(this);
}

Hint::~Hint()
{
    m_session.removeObserver(this);
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

void Hint::press()
{
    if (m_pending)
        return;
    m_pending = true;
    if (!m_searching)
        find();
}

void Hint::lockChanged()
{
    if (m_session.isLocked())
        m_pending = false;
}

void Hint::find()
{
    if (m_worker.joinable())
        m_worker.join();
    m_searching = true;
    const Game::Board asked = m_session.board();
    m_worker = std::thread([this, asked] {
        std::optional<Solver::Hint> hint;
        if (const std::optional<Solver::Cells> cells = Solver::cellsOf(asked))
            hint = m_guide.next(*cells, &m_stop);
        // Posted to the window's thread; a Hint that is gone by then has stopped and
        // waited for this thread, and the toolkit drops what was posted to it.
        QMetaObject::invokeMethod(this, [this, asked, hint] { answered(asked, hint); }, Qt::QueuedConnection);
    });
}

void Hint::answered(const Game::Board &asked, std::optional<Solver::Hint> hint)
{
    m_searching = false;
    if (!m_pending)
        return;
    if (!(m_session.board() == asked)) {
        find();
        return;
    }
    m_pending = false;
    if (hint && hint->tile != 0)
        m_answers.move(hint->tile, hint->remaining);
    else
        m_answers.refuse();
}
