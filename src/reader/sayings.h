#pragma once

#include "game/board.h"
#include "palette/shading.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a screen reader says of the game, in the words a player hears: every sentence
// of the game's is here.
namespace Reader {

// The board as a control: what it is and how it is played.
QString boardName();
QString boardHelp();

// "ряд 2, столбец 3" for cell 6.
QString cellPlace(int n);
// A piece by its number; the blank is "пусто".
QString pieceName(int piece);

// Row r (0 to 3), left to right: "Ряд 1: 5, 1, пусто, 3".
QString row(const Game::Board &board, int r);
// The four rows one after the other.
QString wholeBoard(const Game::Board &board);

// A tile has slid: which and where it stands now.
QString moved(const Game::Board &board, int tile);
// The hint has slid a tile: which, where, and how many moves are left at best.
QString hinted(const Game::Board &board, int tile, int remaining);
// An arrow with no tile on its side of the blank.
QString noMove();
// An arrow while the lock lies over the board.
QString locked();
QString newGame(const Game::Board &board);
// The clock started on the board as it stands, without a deal.
QString gameStarted(const Game::Board &board);

// "45 секунд", with the right form of the word.
QString seconds(int count);
// The clock asked for.
QString time(int count, bool running);
// The last tile has gone home; a game won with the hint's help is no record.
QString solved(int count, bool hintUsed = false);

// A colour of the palette by its name and its red, green and blue: "оранжевый: 255, 150, 0".
QString colour(Palette::Rgb c);
// The palette's sample after a pick.
QString sample(Palette::Rgb c);
QString stripName();
QString stripHelp();
// How a new record is confirmed: Enter in the name box does not do it.
QString nameBoxHelp();

// The records table, best first: "1. Zubrik, 73 секунды. 2. ..."
QString records(const QStringList &names, const QList<int> &times);

}
