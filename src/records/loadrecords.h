#pragma once

#include "records/recordsfile.h"

#include <QString>

#include <optional>

class QWidget;

// Reading best.pib as the game does, and saving a new record into it, with the player's
// messages about both.
namespace Records {

// Reads best.pib. A file that is missing or cannot be read is announced, its bytes are
// kept in best.pib.bak (older copies in best.pib.bak.1 and .2), and the default table is
// written and read in its place, once per call. A file the system refuses to read is
// left as it is: its bytes cannot be kept. When even that fails, the player is told
// the table cannot be saved and the game goes on with the default table. Messages open
// over parent.
Table LoadRecords(QWidget *parent);

// The records of one run of the game. A new record that could not be saved stays the
// game's table, shown by the records window, until the program ends or best.pib is
// changed by someone else; otherwise the file is the table.
class Keeper
{
public:
    // LoadRecords, or the table that could not be saved while the file is as it was then.
    Table load(QWidget *parent);
    // Puts the new record on its line of best.pib (read again for it; should it have gone
    // since, inMemory stands in for it) and rewrites the file. A file that is there but
    // does not read as a table is first kept as for LoadRecords; one that cannot be read
    // at all is left as it is, and the save refused. When the save fails the player is
    // told once. Returns the game's table from now on.
    Table saveNewRecord(QWidget *parent, const Table &inMemory, const Record &entry6);

private:
    // What stood at best.pib when the save failed, so that a file put there or taken away
    // since (the developer command deletes it) is read again as usual.
    struct FileMark
    {
        bool exists = false;
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long modified = 0;
        bool operator==(const FileMark &) const = default;
    };
    static FileMark markOfFile();

    struct Unsaved
    {
        Table table;
        FileMark file;
    };
    std::optional<Unsaved> m_unsaved;
};

// Tells the player best.pib could not be saved, why, and what that means for the game.
void reportSaveFailure(QWidget *parent, const QString &reason, const QString &consequence);

}
