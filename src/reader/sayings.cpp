/*
 * Builds the sentences a reader hears, each from its arguments alone: the functions keep no state,
 * so they may be called in any order. The board's sentences nest: a piece's name goes into a row,
 * the rows into the whole board, and that into the two openings of a game. Counts of moves and
 * seconds share one helper for the Russian word forms. A colour is named by the nearest entry in a
 * table of hues, and the sample's sentence wraps that name.
 */
#include "reader/sayings.h"

#include <QColor>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace Reader {

QString boardName()
{
    return QStringLiteral("Игровое поле");
}

QString boardHelp()
{
    return QStringLiteral("Стрелка сдвигает в пустую клетку соседнюю костяшку в сторону стрелки. "
                          "Пробел читает всё поле, цифры от 1 до 4 — один ряд, ноль — время игры. "
                          "H — ход подсказки по кратчайшему пути. F2 — новая игра.");
}

// Cells count from 0 along the rows and are spoken from 1: cell 15 gives 15 / 4 + 1 = 4 and 15 % 4
// + 1 = 4.
QString cellPlace(int n)
{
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

// The place is looked up on the board given, so the board must already hold the move.
QString moved(const Game::Board &board, int tile)
{
    return QStringLiteral("%1: %2.").arg(tile).arg(cellPlace(board.cellOf(tile)));
}

namespace {

// The form of a word that goes with a count: one, a few (2 to 4) or many, 11 to 14
// counting as many.
const char *formFor(int count, const char *one, const char *few, const char *many)
{
    const int lastTwo = count % 100;
    const int last = count % 10;
    // The teens are tested before the last digit: 12 ends in 2 yet takes the many form, while 22
    // takes the few form and 21 the form for one.
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    return last == 1 ? one : last >= 2 && last <= 4 ? few : many;
}

}

// The verb has one form for few and many, the noun has three; 0 remaining gives "Осталось 0
// ходов".
QString hinted(const Game::Board &board, int tile, int remaining)
{
    // "Остался 1 ход", "Осталось 2 хода", "Осталось 5 ходов".
    return moved(board, tile) + u' '
        + QStringLiteral("%1 %2 %3.")
              .arg(QString::fromUtf8(formFor(remaining, "Остался", "Осталось", "Осталось")))
              .arg(remaining)
              .arg(QString::fromUtf8(formFor(remaining, "ход", "хода", "ходов")));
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

QString gameStarted(const Game::Board &board)
{
    return QStringLiteral("Игра началась. ") + wholeBoard(board);
}

QString seconds(int count)
{
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(formFor(count, "секунда", "секунды", "секунд")));
}

QString time(int count, bool running)
{
    return (running ? QStringLiteral("Время игры: ") : QStringLiteral("Часы стоят: ")) + seconds(count) + u'.';
}

QString solved(int count, bool hintUsed)
{
    if (hintUsed)
        return QStringLiteral("Поле собрано с подсказкой! Время: ") + seconds(count)
            + QStringLiteral(". Рекорд с подсказкой не засчитывается.");
    return QStringLiteral("Поле собрано! Время: ") + seconds(count) + u'.';
}

QString records(const QStringList &names, const QList<int> &times)
{
    QStringList lines;
    // Stops at the shorter list. The name and the time are put in by one call, so a percent sign
    // with a digit inside a name is not taken for a placeholder.
    for (qsizetype i = 0; i < names.size() && i < times.size(); ++i)
        lines << QStringLiteral("%1. %2, %3.").arg(i + 1).arg(names.at(i).trimmed(), seconds(times.at(i)));
    return lines.join(u' ');
}

namespace {

struct HueName
{
    int degrees;
    const char *name;
};

// The colour words a player knows, round the colour circle.
constexpr HueName hueNames[] = {
    {0, "красный"},     {30, "оранжевый"},  {60, "жёлтый"},      {90, "салатовый"},
    {120, "зелёный"},   {150, "изумрудный"}, {180, "бирюзовый"},  {210, "голубой"},
    {240, "синий"},     {270, "фиолетовый"}, {300, "пурпурный"},  {330, "малиновый"},
    {360, "красный"},
};

}

QString colour(Palette::Rgb c)
{
    const QString components = QStringLiteral("%1, %2, %3").arg(c.r).arg(c.g).arg(c.b);
    // QColor is invalid with a component outside 0 to 255, so the name comes from clamped values
    // while the numbers are spoken as given.
    const QColor q(std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255));
    // A grey has no hue (hsvHue gives -1) and would come out as red below. Its components are
    // equal, so one number is enough: "серый 128".
    if (q.hsvSaturation() == 0) {
        const char *word = q.value() == 255 ? "белый" : q.value() == 0 ? "чёрный" : "серый";
        return QString::fromUtf8(word) + u' ' + QString::number(c.r);
    }
    const int hue = q.hsvHue();
    const HueName *best = &hueNames[0];
    // Red stands at both 0 and 360 so that hue 350 finds it 10 degrees away, not crimson at 20. On
    // a tie the earlier entry stays: 345 is crimson.
    for (const HueName &h : hueNames) {
        if (std::abs(h.degrees - hue) < std::abs(best->degrees - hue))
            best = &h;
    }
    return QString::fromUtf8(best->name) + QStringLiteral(": ") + components;
}

QString sample(Palette::Rgb c)
{
    // Ends with a full stop, as the strip's description goes on with its help after it.
    return QStringLiteral("Образец: ") + colour(c) + u'.';
}

QString stripName()
{
    return QStringLiteral("Цвета");
}

QString stripHelp()
{
    return QStringLiteral("Стрелки влево и вправо идут по цветам, вверх и вниз — на другой ряд. "
                          "Пробел или Enter берёт цвет для образца. Tab — к кнопкам OK и Отмена.");
}

QString nameBoxHelp()
{
    return QStringLiteral("Tab — к кнопке ОК, пробел на ней записывает рекорд.");
}

}
