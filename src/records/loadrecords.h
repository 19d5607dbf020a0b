#pragma once

#include "records/recordsfile.h"

#include <QString>

class QWidget;

// Where best.pib meets the shared RecName and RecTime, and the player's messages about it.
namespace Records {

// Reads best.pib into RecName and RecTime. A file that is missing or cannot be read is
// announced, its bytes are kept in best.pib.bak (older copies in best.pib.bak.1 and .2),
// and the default table is written and read in its place, once per call. When even that fails, the player is told the table
// cannot be saved and the game goes on with the default table in memory.
void LoadRecords();

// Puts the new record on its line of best.pib (read again for it) and rewrites the file.
// When that fails the player is told once, and the table with the new record stays the
// game's table, shown by the records window, until the program ends or best.pib is
// changed by someone else.
void SaveNewRecord(QWidget *parent, const Record &entry6);
// A new run of the program starts without such a table.
void forgetUnsavedTable();

// The table as the last LoadRecords left it in RecName and RecTime.
Table tableInMemory();

// Tells the player best.pib could not be saved, why, and what that means for the game.
void reportSaveFailure(QWidget *parent, const QString &reason, const QString &consequence);

}
