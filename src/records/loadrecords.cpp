#include "records/loadrecords.h"

#include "records/damagedcopy.h"
#include "desktop/platform.h"
#include "files/cp1251.h"
#include "files/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace Records {

namespace {

const QString lineEnd = QLatin1String(TextFile::lineEnd);
const QString aboutTheFile = QStringLiteral("Информация: файл лучших результатов Best.pib");

// Under the lock: a table written since the lost-file message was shown is the table;
// otherwise the damaged file is kept and the default table written and read.
std::optional<Table> recover(QWidget *parent, QString &failure)
{
    const TextFile::SaveLock::Wait wait = [parent](const std::function<bool()> &over) {
        Platform::get().waitForOtherCopy(parent, over);
    };
    for (int attempt = 1;; ++attempt) {
        const TextFile::SaveLock lock(fileName, wait);
        const Keeper::FileState before = Keeper::readFile();
        if (const std::optional<Table> table = before.bytes ? parseRecords(*before.bytes) : std::nullopt)
            return table;
        if (std::optional<QString> notKept = keepDamagedCopy()) {
            failure = *notKept;
            return std::nullopt;
        }
        const TextFile::Expected expected{before.id, before.bytes};
        bool changed = false;
        if (std::optional<QString> notWritten = TextFile::replace(fileName, defaultBytes(), &expected, &changed)) {
            // Another copy's table came in meanwhile: that one is read.
            if (changed && attempt < 10)
                continue;
            failure = *notWritten;
            return std::nullopt;
        }
        break;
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

// Why no default table can take best.pib's place, where that is plain before anything is
// tried: something that is no file stands under the name (a folder, a pipe, a device), or
// the file is missing and its folder takes no new file. A full disk only shows as the
// table is written.
std::optional<QString> noNewFile()
{
    const QByteArray name = QFile::encodeName(fileName);
    struct stat st;
    if (::stat(name.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return QStringLiteral("не читается: ") + TextFile::failureText(EISDIR, fileName, TextFile::About::Folder);
        if (!S_ISREG(st.st_mode))
            return QStringLiteral("не читается: %1 — не обычный файл").arg(fileName);
        return std::nullopt;
    }
    if (errno != ENOENT)
        return std::nullopt;
    // Missing, or a link to a file that is missing: the folder the new file would go in.
    QFileInfo target(fileName);
    for (int hops = 0; hops < 40 && target.isSymLink(); ++hops)
        target.setFile(target.symLinkTarget());
    const QString folder = target.absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
        return std::nullopt;
    const int error = errno;
    const QString lead = QStringLiteral("не найден, а новый создать нельзя: ");
    if ((error == ENOENT || error == ENOTDIR) && QFileInfo(fileName).isSymLink())
        return lead + QStringLiteral("%1 — ссылка на %2, а этой папки нет").arg(fileName, QDir::toNativeSeparators(target.filePath()));
    return lead + TextFile::failureText(error, fileName, TextFile::About::Folder);
}

}

bool Keeper::FileState::refused() const
{
    return !bytes && error != 0 && error != ENOENT;
}

bool Keeper::FileState::operator==(const FileState &other) const
{
    return bytes == other.bytes && error == other.error;
}

Keeper::FileState Keeper::readFile()
{
    FileState state;
    state.bytes = TextFile::read(fileName, &state.error, &state.id);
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
    // Where no new file can be made, a word of one would not be true.
    if (const std::optional<QString> why = noNewFile()) {
        Platform::get().information(parent, Platform::messageTitle,
                                    aboutTheFile + lineEnd + *why
                                        + QStringLiteral(". Пока что в игре действует таблица по умолчанию."));
        return defaultTable();
    }
    Platform::get().information(parent, Platform::messageTitle,
                                aboutTheFile + lineEnd + QStringLiteral("был утерен. Будет создан новый файл."));
    QString failure;
    if (const std::optional<Table> table = recover(parent, failure))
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

Keeper::Outcome Keeper::save(const Table &inMemory, const Record *entry6, bool onTheWayOut, QWidget *parent)
{
    if (m_saving)
        return {inMemory, std::nullopt, {}};
    m_saving = true;
    m_takenOver = false;
    m_inFlight = entry6 ? std::optional<Record>(*entry6) : std::nullopt;
    const auto done = qScopeGuard([this] {
        m_saving = false;
        m_inFlight.reset();
    });
    // The game's windows go on while another copy holds the lock; on the way out there
    // are none to keep going.
    TextFile::SaveLock::Wait wait;
    if (!onTheWayOut)
        wait = [parent](const std::function<bool()> &over) { Platform::get().waitForOtherCopy(parent, over); };
    for (int attempt = 1;; ++attempt) {
        // From the reading to the replace no other copy of the game may save, or one of
        // the two records would be lost.
        const TextFile::SaveLock lock(fileName, wait);
        // The program ended while this save waited, and saved its record then.
        if (m_takenOver)
            return {inMemory, std::nullopt, {}};
        const FileState before = readFile();
        const std::optional<Table> onDisk = before.bytes ? parseRecords(*before.bytes) : std::nullopt;
        const bool asLeft = m_unsaved && m_unsaved->file == before;
        // A table that could not be saved before goes on from memory while the file is as
        // it was then.
        Table base = asLeft ? m_unsaved->table : onDisk.value_or(inMemory);
        // On the way out the lost-file recovery may not have run yet: it would have made
        // the default table.
        if (onTheWayOut && !onDisk && !before.refused() && !asLeft)
            base = defaultTable();
        // Records whose save failed go into whatever table the file holds now.
        Table table = base;
        if (!asLeft) {
            for (const Record &pending : m_pending) {
                if (std::find(table.begin(), table.end(), pending) == table.end())
                    table = insertRecord(table, pending);
            }
        }
        const bool entering = entry6 && !(onTheWayOut && entry6->time >= table[4].time);
        if (entering)
            table = insertRecord(table, *entry6);
        // On the way out a time that is no record, with nothing else to save, writes nothing.
        if (!entering && m_pending.empty())
            return {base, std::nullopt, {}};
        // Records kept from a failed save that the file holds by now, or that are no
        // records any more.
        if (!entering && onDisk && table == *onDisk) {
            m_pending.clear();
            m_unsaved.reset();
            return {table, std::nullopt, {}};
        }
        // A file that is there but was not read now is kept before it is written over, or,
        // when that cannot be done, left alone.
        std::optional<QString> failure = onDisk ? std::nullopt : keepDamagedCopy();
        bool changed = false;
        if (!failure) {
            const TextFile::Expected expected{before.id, before.bytes};
            failure = TextFile::replace(fileName, recordLines(table), &expected, &changed);
        }
        // Another copy saved in between (one that gave up waiting for this one): its
        // table is read again and the records go in on top of it.
        if (changed && attempt < 10)
            continue;
        if (!failure) {
            m_pending.clear();
            m_unsaved.reset();
            return {table, std::nullopt, {}};
        }
        if (entry6)
            m_pending.push_back(*entry6);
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
}

Table Keeper::saveNewRecord(QWidget *parent, const Table &inMemory, const Record &entry6)
{
    const Outcome outcome = save(inMemory, &entry6, false, parent);
    // Shown after the lock has gone, so that no other copy waits for the player.
    if (outcome.failure)
        reportSaveFailure(parent, *outcome.failure, outcome.consequence);
    return outcome.table;
}

std::optional<QString> Keeper::saveOnTheWayOut(Table &table, const Record &entry6)
{
    Outcome outcome = save(table, &entry6, true, nullptr);
    table = outcome.table;
    // The game is ending: a record that could not be saved now is not tried again.
    if (outcome.failure)
        m_pending.clear();
    return outcome.failure;
}

std::optional<QString> Keeper::saveUnsaved(Table &table)
{
    // A save under way (this one was asked for while it waited) takes them along.
    if (m_pending.empty() || m_saving)
        return std::nullopt;
    Outcome outcome = save(table, nullptr, true, nullptr);
    table = outcome.table;
    // Tried once more as the game ends: what still cannot be saved is told, and gone.
    m_pending.clear();
    return outcome.failure;
}

std::optional<QString> Keeper::saveBeforeExit(Table &table)
{
    if (!m_saving)
        return saveUnsaved(table);
    // A save that waits for another copy never goes on: its record is saved here.
    const std::optional<Record> inFlight = m_inFlight;
    TextFile::SaveLock::abandonWaiting();
    m_saving = false;
    const std::optional<QString> failure = inFlight ? saveOnTheWayOut(table, *inFlight) : saveUnsaved(table);
    // Should the waiting save go on after all, it has nothing left to do.
    m_takenOver = true;
    return failure;
}

void reportSaveFailure(QWidget *parent, const QString &reason, const QString &consequence)
{
    Platform::get().information(parent, Platform::messageTitle,
                                QStringLiteral("Не удалось сохранить таблицу рекордов: ") + reason + u'.' + lineEnd + consequence);
}

}
