#pragma once

#include "records/recordsfile.h"
#include "files/textfile.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

// Reading best.pib as the game does, and saving a new record into it, with the player's
// messages about both.
namespace Records {

// Reads best.pib. A file that is missing or does not read as a table is announced, its
// bytes are kept in best.pib.bak (older copies in best.pib.bak.1 and .2), and the default
// table is written and read in its place, once per call; should the table have been
// written by the time the player has closed the message (another copy of the game, or
// this one on its way out), that table is taken instead. A file the system refuses to
// read is left as it is, as its bytes cannot be kept: the player is told so, once, and
// the game goes on with the default table. When the default table cannot be written,
// the player is told the table cannot be saved and the game goes on with it all the
// same. Messages open over parent.
Table LoadRecords(QWidget *parent);

// The records of one run of the game. A new record that could not be saved stays the
// game's table, shown by the records window, until the program ends or best.pib is
// changed by someone else; otherwise the file is the table. Such a record is put into
// the file again by every later save, and by saveUnsaved as the game ends. Every save
// reads, changes and replaces best.pib under a TextFile::SaveLock, and replaces only the
// file it read, so two copies of the game in one folder each find the other's record in
// the file. While another copy holds the lock, the windows go on (Platform::waitForOtherCopy).
class Keeper
{
public:
    // LoadRecords, or the table that could not be saved while the file holds the same
    // bytes as then.
    Table load(QWidget *parent);
    // Puts the new record on its line of best.pib (read again for it; should it have gone
    // since, inMemory stands in for it) and rewrites the file. A file that is there but
    // does not read as a table is first kept as for LoadRecords; one that cannot be read
    // at all is left as it is, and the save refused. When the save fails the player is
    // told once. Returns the game's table from now on.
    Table saveNewRecord(QWidget *parent, const Table &inMemory, const Record &entry6);
    // The same as the game ends, with no window: the record goes in only when its time
    // is better than the fifth of the file's table (of the default table where the file
    // is missing or does not read, as LoadRecords would make it), and a failure is given
    // back instead of shown. Returns the reason of a failure.
    std::optional<QString> saveOnTheWayOut(Table &table, const Record &entry6);
    // As the game ends: new records whose save failed are tried once more, into the
    // table the file holds then. Gives the reason when they still cannot be saved; they
    // are not tried again.
    std::optional<QString> saveUnsaved(Table &table);
    // The same where the program ends here and now, from inside whatever it was doing
    // (Qt ending it as its display has gone): a save still waiting for another copy of the
    // game would never go on, so its record is saved here, once, with the others.
    std::optional<QString> saveBeforeExit(Table &table);

    // What stood at best.pib: its bytes, or the system's code for why there were none
    // (ENOENT when it was missing, 0 when it is no file of the game's).
    struct FileState
    {
        std::optional<QByteArray> bytes;
        int error = 0;
        // Which file it was; the same bytes are the same table, whichever file holds them.
        TextFile::FileId id;
        bool operator==(const FileState &other) const;
        // True when the system refused to read a file that is there.
        bool refused() const;
    };
    static FileState readFile();

private:
    struct Outcome
    {
        Table table;
        std::optional<QString> failure;
        QString consequence;
    };
    // entry6 may be nothing: only the records kept from failed saves go in.
    Outcome save(const Table &inMemory, const Record *entry6, bool onTheWayOut, QWidget *parent);

    struct Unsaved
    {
        Table table;
        // What stood at best.pib when the save failed, so that a file changed, put there
        // or taken away since (the developer command deletes it) is read again as usual.
        FileState file;
    };
    std::optional<Unsaved> m_unsaved;
    // The new records that are in m_unsaved's table and not in the file.
    std::vector<Record> m_pending;
    // A save is under way (waiting for the lock, its windows going on).
    bool m_saving = false;
    // The record of the save under way, and whether saveBeforeExit has saved it.
    std::optional<Record> m_inFlight;
    bool m_takenOver = false;
};

// Tells the player best.pib could not be saved, why, and what that means for the game.
void reportSaveFailure(QWidget *parent, const QString &reason, const QString &consequence);

}
