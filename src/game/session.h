#pragma once

#include "game/board.h"
#include "game/deal.h"

#include <cstdint>
#include <vector>

// One game as the player lives it: the board, whether the lock lies over it, the clock's
// count, whether the clock runs and how fast. Every input ends in one of its operations,
// and it tells its observers what changed; it never knows who shows it.
namespace Game {

// The clock's two paces: a second of play, or the developer's quick one.
enum class Pace { Normal, Fast };
constexpr int intervalMs(Pace pace) { return pace == Pace::Normal ? 1000 : 70; }

enum class MoveResult {
    Locked,   // the lock took the click: nothing ran, not even the check
    NotMoved, // the tile was not beside the blank; the check found the board unsolved
    Moved,    // the tile slid; the board is not solved yet
    Solved,   // the check found the board solved: it is locked and the clock stopped
};

// Who moved a tile: the player, or the hint for the player.
enum class Hand { Player, Hint };

// A press on the board as the session took it, whatever came of it. Whoever shows or
// reads the game learns from it what the player's press did; what more there is to know
// of a press goes here too.
struct Press
{
    int tile;           // 1 to 15; 0 for none, an arrow toward the edge
    MoveResult result;
    Hand hand = Hand::Player;
    // After the hint's move: how many moves the shortest way home still takes.
    int movesLeft = 0;
};

// How play began: on a fresh deal, or on the board as it stood.
enum class Start { Dealt, OnBoard };

class SessionObserver
{
public:
    virtual ~SessionObserver() = default;
    // The tile is about to slide into the blank: the moment its click starts.
    virtual void tileSliding(int /*tile*/) {}
    virtual void boardChanged() {}
    virtual void lockChanged() {}
    // The count went up by one tick (a new game sets it to 0 without a tick).
    virtual void ticked() {}
    // The clock runs from now, its first second starting afresh.
    virtual void clockStarted() {}
    virtual void clockStopped() {}
    virtual void paceChanged() {}
    // Every press, after all it changed has been told: a refused one and one the lock
    // took as well.
    virtual void pressed(const Press & /*press*/) {}
    // A game began, after the board, the lock and the clock were told.
    virtual void started(Start /*how*/) {}
};

class Session
{
public:
    explicit Session(Random random);

    void setRandom(Random random) { m_random = std::move(random); }
    // Watching changes nothing of the game, so a read-only view may watch too.
    void addObserver(SessionObserver *observer) const;
    void removeObserver(SessionObserver *observer) const;

    const Board &board() const { return m_board; }
    bool isLocked() const { return m_locked; }
    std::int16_t gameTime() const { return m_gameTime; }
    bool clockRuns() const { return m_clockRuns; }
    Pace pace() const { return m_pace; }

    // A click on tile k: the tile slides when it stands beside the blank, and moved or
    // not the board is checked. A locked board takes no click at all. Tile 0 is a press
    // toward the edge, where no tile stands: refused like a tile away from the blank, but
    // no click on the board, so nothing is checked.
    MoveResult moveTile(int k);
    // The same click, made for the player by the hint, which knows how many moves the
    // shortest way home takes after it.
    MoveResult hintMove(int k, int movesLeft);
    // Whether the hint has moved a tile in this game. A game won with its help is no
    // record, whatever its time.
    bool hintUsed() const { return m_hintUsed; }
    // The check after every click: a solved board is locked and the clock stops.
    // True when that happened.
    bool afterMoveCheck();
    // One beat of the clock; the count stops at its top instead of running over.
    void tick();
    // Deals from the random source, sets the count to 0, lifts the lock and starts the
    // clock afresh.
    void newGame();
    // The same without a deal: play on the board as it stands.
    void startOnBoard();
    // Normal to fast and back.
    void switchPace();
    // Lays out the board by hand, for a developer's start or a test.
    void setBoard(const Board &board);

private:
    MoveResult press(Press press);
    MoveResult slide(int k, Hand hand);
    void startClock();
    template<typename F> void notify(F f);

    Board m_board;
    Random m_random;
    bool m_locked = true;
    std::int16_t m_gameTime = 0;
    bool m_clockRuns = false;
    Pace m_pace = Pace::Normal;
    bool m_hintUsed = false;
    mutable std::vector<SessionObserver *> m_observers;
};

}
