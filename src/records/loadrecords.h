#pragma once

#include "records/recordsfile.h"

#include <QString>

class QWidget;

// Reading best.pib as the game does, with the player's messages about it.
namespace Records {

// Reads best.pib. A file that is missing or cannot be read is announced, its bytes are
// kept in best.pib.bak, and the default table is written and read in its place, once per
// call. When even that fails, the player is told the table cannot be saved and the game
// goes on with the default table. Messages open over parent.
Table LoadRecords(QWidget *parent);

// Tells the player best.pib could not be saved, why, and what that means for the game.
void reportSaveFailure(QWidget *parent, const QString &reason, const QString &consequence);

}
