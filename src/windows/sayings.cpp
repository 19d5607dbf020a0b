/*
 * Builds the Russian sentences that tell the player what the board holds, where a tile went, how
 * long the game has run and what the records are. The functions keep no state and work only from
 * their arguments. Longer texts are put together from shorter ones: newGame goes through
 * wholeBoard and row down to pieceName, so a change there shows in several messages.
 */
#include "windows/sayings.h"

#include <QStringList>

namespace Sayings {

QString boardName()
{
    return QStringLiteral("Игровое поле");
}

QString boardHelp()
{
    return QStringLiteral("Стрелка сдвигает в пустую клетку соседнюю костяшку в сторону стрелки. "
                          "Пробел читает всё поле, цифры от 1 до 4 — один ряд, ноль — время игры. "
                          "F2 — новая игра.");
}

QString cellPlace(int n)
{
    // Cells are counted from 0 along the rows: cell 6 gives 6 / 4 + 1 = 2 and 6 % 4 + 1 = 3, so
    // row 2, column 3.
    return QStringLiteral("ряд %1, столбец %2").arg(n / 4 + 1).arg(n % 4 + 1);
}

QString pieceName(int piece)
{
    return piece == 0 || piece == Game::blank ? QStringLiteral("пусто") : QString::number(piece);
}

QString row(const Game::Board &board, int r)
{
    QStringList pieces;
    for (int c = 0; c < 4; ++c)
        pieces << pieceName(board.pieceAt(Game::cellOrigin(4 * r + c)));
    return QStringLiteral("Ряд %1: %2.").arg(r + 1).arg(pieces.join(QStringLiteral(", ")));
}

QString wholeBoard(const Game::Board &board)
{
    QStringList rows;
    for (int r = 0; r < 4; ++r)
        rows << row(board, r);
    return rows.join(u' ');
}

QString moved(const Game::Board &board, int tile)
{
    return QStringLiteral("%1: %2.").arg(tile).arg(cellPlace(board.cellOf(tile)));
}

QString noMove()
{
    return QStringLiteral("Хода нет.");
}

QString locked()
{
    return QStringLiteral("Игра не идёт. F2 — новая игра.");
}

QString newGame(const Game::Board &board)
{
    return QStringLiteral("Новая игра. ") + wholeBoard(board);
}

QString seconds(int count)
{
    // Numbers ending in 11 to 14 keep "секунд" whatever their last digit: 21 gives "секунда", but
    // 112 has lastTwo 12 and stays "секунд".
    const int lastTwo = count % 100;
    const int last = count % 10;
    const char *word = "секунд";
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            word = "секунда";
        else if (last >= 2 && last <= 4)
            word = "секунды";
    }
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(word));
}

QString time(int count, bool running)
{
    return (running ? QStringLiteral("Время игры: ") : QStringLiteral("Часы стоят: ")) + seconds(count) + u'.';
}

QString solved(int count)
{
    return QStringLiteral("Поле собрано! Время: ") + seconds(count) + u'.';
}

QString records(const QStringList &names, const QList<int> &times)
{
    QStringList lines;
    // Stops at the end of the shorter list. Name and time go in through one arg call, so a "%3"
    // inside a name is left as it is.
    for (qsizetype i = 0; i < names.size() && i < times.size(); ++i)
        lines << QStringLiteral("%1. %2, %3.").arg(i + 1).arg(names.at(i).trimmed(), seconds(times.at(i)));
    return lines.join(u' ');
}

}
