#pragma once

#include "palette/shading.h"

#include <QByteArray>
#include <QString>

#include <optional>

// set.pib, the one setting the game keeps between runs: the chosen tile colour, as one
// line of three numbers, each with a blank before (a minus for a negative value) and a
// blank after, ended by CR LF.
namespace Palette {

inline constexpr char settingsNameText[] = "set.pib";
QString settingsPath();

// The three components as they stand in the file, or nothing when it does not hold
// three whole numbers from 0 to 32767. Fields end at a blank, a comma or a line end;
// whatever follows the third is not looked at.
std::optional<Rgb> parseSettings(const QByteArray &bytes);

// The colour set.pib holds, or the default green when it is missing or damaged. Never
// creates the file.
Rgb readSettings();

QByteArray settingsLine(Rgb colour);

// Replaces set.pib in one step, so a failed write leaves the old file whole. On
// failure returns the reason, in words.
std::optional<QString> writeSettings(Rgb colour);

}
