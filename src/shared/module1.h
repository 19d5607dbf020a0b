#pragma once

#include "game/session.h"
#include "palette/shading.h"
#include "records/loadrecords.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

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

    // A solved game's time is a record until best.pib says otherwise, from the moment the
    // game ends until the record is saved or found not good enough: whatever ends the
    // program in between (a signal, the session's end, the display gone) saves it first,
    // through KeepRecordBeingNamed. The name is the one in the box as it stands, or the
    // box's first name while there is none.
    static inline const QString firstName = QStringLiteral("Никто");
    void BeginNaming();
    void NameTyped(const QString &name);
    void EndNaming();
    bool IsNaming() const { return m_beingNamed.has_value(); }
    // Saves the record being named, once, with no window: the program is ending. An empty
    // name, which OK refuses, is stored as the box's first name. Gives the reason of a
    // failure, in words.
    std::optional<QString> KeepRecordBeingNamed();
    // As the program ends: the record being named, and records whose save failed, are
    // saved if they can be, each tried once. Gives the reason of a failure, in words.
    std::optional<QString> KeepRecords();
    // The same where the program ends from inside whatever it was doing (the display
    // gone), a save waiting for another copy of the game among it.
    std::optional<QString> KeepRecordsBeforeExit();

private:
    Records::Keeper m_recordsKeeper;
    std::optional<Records::Record> m_beingNamed;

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
