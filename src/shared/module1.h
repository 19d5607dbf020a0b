#pragma once

#include "game/session.h"
#include "palette/shading.h"
#include "records/loadrecords.h"

#include <QString>

#include <array>
#include <cstdint>

class QWidget;

// What every window of the game shares: the variables, all zero or empty at start, and
// the routines that more than one window calls. The main window owns the one Module1 of
// the program and hands it to the windows it opens.
class Module1
{
public:
    explicit Module1(Game::Random random);
    Module1(const Module1 &) = delete;
    Module1 &operator=(const Module1 &) = delete;

    // The game under way: board, lock, clock. It is the only writer of GameTime.
    Game::Session session;
    std::int16_t GameTime() const { return session.gameTime(); }

    std::int16_t SoundOn = 0;
    std::int16_t CodePos = 0;
    // The records as LoadRecords last read them, best first; RecName(1) is the best.
    Records::Table Rec;
    const QString &RecName(int i) const { return Rec[i - 1].name; }
    std::int16_t RecTime(int i) const { return Rec[i - 1].time; }
    QString NewRecName;

    // Reads best.pib into the records, with its recovery; messages open over parent.
    // A new record that could not be saved stays in them until best.pib changes.
    void LoadRecords(QWidget *parent);
    // Puts the new record into best.pib and into the records.
    void SaveNewRecord(QWidget *parent, const Records::Record &entry6);

private:
    Records::Keeper m_recordsKeeper;

public:
    // The colours the main window paints its board and displays with.
    struct BoardColours
    {
        std::array<Palette::TileColours, 16> cells;
        Palette::Rgb fon1;
        Palette::Rgb fon2;
    };

    // The move sound. Only resource 5 exists.
    static void PlaySoundRes(std::int16_t n);
    // A game starts: the move sound is made ready, so the game's first move is heard at once.
    static void PrepareSoundRes(std::int16_t n);
    // Copies what the palette window's sample tile shows onto every cell frame and both
    // display backgrounds.
    static void ApplyPalette(const Palette::TileColours &sample, BoardColours &board);
    // Dialog windows 2 to 6 open 1100 twips right of and 1050 twips below the top-left
    // corner of the main window, their parent; any other number places nothing.
    static void PlaceDialog(QWidget *dialog, std::int16_t number);
};
