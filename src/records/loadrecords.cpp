#include "records/loadrecords.h"

#include "records/damagedcopy.h"
#include "desktop/platform.h"
#include "files/cp1251.h"
#include "files/textfile.h"

#include <cerrno>

namespace Records {

namespace {

const QString lineEnd = QLatin1String(TextFile::lineEnd);
const QString aboutTheFile = QStringLiteral("Информация: файл лучших результатов Best.pib");

// Under the lock: a table written since the lost-file message was shown is the table;
// otherwise the damaged file is kept and the default table written and read.
std::optional<Table> recover(QString &failure)
{
    const TextFile::FolderLock lock(fileName);
    if (const std::optional<Table> table = ReadRecordsFile())
        return table;
    if (std::optional<QString> notKept = keepDamagedCopy()) {
        failure = *notKept;
        return std::nullopt;
    }
    if (std::optional<QString> notWritten = WriteDefaultRecords()) {
        failure = *notWritten;
        return std::nullopt;
    }
    int error = 0;
    const std::optional<QByteArray> bytes = TextFile::read(fileName, &error);
    if (const std::optional<Table> table = bytes ? parseRecords(*bytes) : std::nullopt)
        return table;
    failure = error == 0 ? QStringLiteral("записанный файл не читается")
                         : QStringLiteral("записанный файл не читается (%1)")
                               .arg(TextFile::failureText(error, fileName, TextFile::About::ReadingFile));
    return std::nullopt;
}

}

bool Keeper::FileState::refused() const
{
    return !bytes && error != 0 && error != ENOENT;
}

Keeper::FileState Keeper::readFile()
{
    FileState state;
    state.bytes = TextFile::read(fileName, &state.error);
    return state;
}

Table LoadRecords(QWidget *parent)
{
    const Keeper::FileState file = Keeper::readFile();
    if (const std::optional<Table> table = file.bytes ? parseRecords(*file.bytes) : std::nullopt)
        return *table;
    // Nothing is made anew where the file could not be read: say only that.
    if (file.refused()) {
        Platform::get().information(
            parent, Platform::messageTitle,
            aboutTheFile + lineEnd
                + QStringLiteral("не читается (%1), он оставлен как был. Пока что в игре действует таблица по умолчанию.")
                      .arg(TextFile::failureText(file.error, fileName, TextFile::About::ReadingFile)));
        return defaultTable();
    }
    Platform::get().information(parent, Platform::messageTitle,
                                aboutTheFile + lineEnd + QStringLiteral("был утерен. Будет создан новый файл."));
    QString failure;
    if (const std::optional<Table> table = recover(failure))
        return *table;
    reportSaveFailure(parent, failure, QStringLiteral("Пока что в игре действует таблица по умолчанию."));
    return defaultTable();
}

Table Keeper::load(QWidget *parent)
{
    if (m_unsaved && m_unsaved->file == readFile())
        return m_unsaved->table;
    m_unsaved.reset();
    return LoadRecords(parent);
}

Keeper::Outcome Keeper::save(const Table &inMemory, const Record &entry6, bool onTheWayOut)
{
    // From the reading to the replace no other copy of the game may save, or one of
    // the two records would be lost.
    const TextFile::FolderLock lock(fileName);
    const FileState before = readFile();
    const std::optional<Table> onDisk = before.bytes ? parseRecords(*before.bytes) : std::nullopt;
    // A table that could not be saved before goes on from memory while the file is as
    // it was then.
    Table base = m_unsaved && m_unsaved->file == before ? m_unsaved->table : onDisk.value_or(inMemory);
    // On the way out the lost-file recovery may not have run yet: it would have made
    // the default table.
    if (onTheWayOut && !onDisk && !before.refused() && !(m_unsaved && m_unsaved->file == before))
        base = defaultTable();
    if (onTheWayOut && entry6.time >= base[4].time)
        return {base, std::nullopt, {}};
    const Table table = insertRecord(base, entry6);
    // A file that is there but was not read now is kept before it is written over, or,
    // when that cannot be done, left alone.
    std::optional<QString> failure = onDisk ? std::nullopt : keepDamagedCopy();
    if (!failure)
        failure = WriteRecords(table);
    if (!failure) {
        m_unsaved.reset();
        return {table, std::nullopt, {}};
    }
    const FileState after = readFile();
    m_unsaved = Unsaved{table, after};
    const QString shown = QStringLiteral("Новый рекорд будет виден в таблице рекордсменов до выхода из игры.");
    // Only the same bytes are the same table: a write in place that stopped half way
    // may leave a file that reads as a table, and not the old one.
    if (!onDisk)
        return {table, failure, shown};
    if (after == before)
        return {table, failure, QStringLiteral("В файле осталась прежняя таблица. ") + shown};
    return {table, failure, QStringLiteral("Файл best.pib мог остаться недописанным. ") + shown};
}

Table Keeper::saveNewRecord(QWidget *parent, const Table &inMemory, const Record &entry6)
{
    const Outcome outcome = save(inMemory, entry6, false);
    // Shown after the lock has gone, so that no other copy waits for the player.
    if (outcome.failure)
        reportSaveFailure(parent, *outcome.failure, outcome.consequence);
    return outcome.table;
}

std::optional<QString> Keeper::saveOnTheWayOut(Table &table, const Record &entry6)
{
    Outcome outcome = save(table, entry6, true);
    table = outcome.table;
    return outcome.failure;
}

void reportSaveFailure(QWidget *parent, const QString &reason, const QString &consequence)
{
    Platform::get().information(parent, Platform::messageTitle,
                                QStringLiteral("Не удалось сохранить таблицу рекордов: ") + reason + u'.' + lineEnd + consequence);
}

}
