#include "records/loadrecords.h"

#include "records/damagedcopy.h"
#include "toolkit/platform.h"
#include "toolkit/textfile.h"

#include <QFile>

#include <cstdint>

#include <sys/stat.h>

namespace Records {

namespace {

const QString lineEnd = QLatin1String(TextFile::lineEnd);

Table recover(QWidget *parent)
{
    std::optional<QString> failure = keepDamagedCopy();
    if (!failure)
        failure = WriteDefaultRecords();
    if (!failure) {
        int error = 0;
        const std::optional<QByteArray> bytes = TextFile::read(fileName, &error);
        if (const std::optional<Table> table = bytes ? parseRecords(*bytes) : std::nullopt)
            return *table;
        failure = error == 0 ? QStringLiteral("записанный файл не читается")
                             : QStringLiteral("записанный файл не читается (%1)")
                                   .arg(TextFile::failureText(error, fileName, TextFile::About::ReadingFile));
    }
    reportSaveFailure(parent, *failure,
                      QStringLiteral("Пока что в игре действует таблица по умолчанию."));
    return defaultTable();
}

}

Table LoadRecords(QWidget *parent)
{
    std::optional<Table> table = ReadRecordsFile();
    if (!table) {
        Platform::get().information(parent, Platform::messageTitle,
                                    QStringLiteral("Информация: файл лучших результатов Best.pib") + lineEnd
                                        + QStringLiteral("был утерен. Будет создан новый файл."));
        table = recover(parent);
    }
    return *table;
}

Keeper::FileMark Keeper::markOfFile()
{
    struct stat st;
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size, (long long)st.st_mtim.tv_sec * 1000000000 + st.st_mtim.tv_nsec};
}

Table Keeper::load(QWidget *parent)
{
    if (m_unsaved && m_unsaved->file == markOfFile())
        return m_unsaved->table;
    m_unsaved.reset();
    return LoadRecords(parent);
}

Table Keeper::saveNewRecord(QWidget *parent, const Table &inMemory, const Record &entry6)
{
    // A table that could not be saved before goes on from memory.
    const std::optional<Table> onDisk = ReadRecordsFile();
    const Table before = m_unsaved ? m_unsaved->table : onDisk.value_or(inMemory);
    const Table table = insertRecord(before, entry6);
    // A file that is there but was not read now is kept before it is written over, or,
    // when that cannot be done, left alone.
    std::optional<QString> failure = onDisk ? std::nullopt : keepDamagedCopy();
    if (!failure)
        failure = WriteRecords(table);
    if (!failure) {
        m_unsaved.reset();
        return table;
    }
    m_unsaved = Unsaved{table, markOfFile()};
    const QString shown = QStringLiteral("Новый рекорд будет виден в таблице рекордсменов до выхода из игры.");
    const bool fileAsItWas = onDisk && ReadRecordsFile() == onDisk;
    reportSaveFailure(parent, *failure,
                      fileAsItWas ? QStringLiteral("В файле осталась прежняя таблица. ") + shown : shown);
    return table;
}

void reportSaveFailure(QWidget *parent, const QString &reason, const QString &consequence)
{
    Platform::get().information(parent, Platform::messageTitle,
                                QStringLiteral("Не удалось сохранить таблицу рекордов: ") + reason + u'.' + lineEnd + consequence);
}

}
