#pragma once

#include "palette/shading.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class QWidget;

// What every window of the game shares: the module variables, all zero or empty at
// start, and the routines that more than one window calls.
namespace Module1 {

inline std::int16_t GameTime = 0;
inline std::int16_t SoundOn = 0;
inline std::int16_t CodePos = 0;
inline std::array<QString, 5> RecName;
inline std::array<std::int16_t, 5> RecTime{};
inline QString NewRecName;
inline QByteArray SoundBuf;

// The colours the main window paints its board and displays with.
struct BoardColours
{
    std::array<Palette::TileColours, 16> cells;
    Palette::Rgb fon1;
    Palette::Rgb fon2;
};

// The move sound. Only resource 5 exists.
void PlaySoundRes(std::int16_t n);
// A game starts: the move sound is made ready, so the game's first move is heard at once.
void PrepareSoundRes(std::int16_t n);

// Copies what the palette window's sample tile shows onto every cell frame and both
// display backgrounds.
void ApplyPalette(const Palette::TileColours &sample, BoardColours &board);

// Dialog windows 2 to 6 open 1100 twips right of and 1050 twips below the main
// window's top-left corner; any other number places nothing.
void PlaceDialog(QWidget *dialog, std::int16_t number);

// The main window, for PlaceDialog and for dialogs that need a parent.
void setMainWindow(QWidget *window);
QWidget *mainWindow();

// Everything back to the zero start, as for a new process (the tests use it).
void reset();

}
