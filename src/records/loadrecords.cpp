#include "records/loadrecords.h"

#include "records/damagedcopy.h"

#include "shared/module1.h"
#include "toolkit/platform.h"
#include "toolkit/textfile.h"

#include <QFile>

#include <cstdint>

#include <sys/stat.h>

namespace Records {

namespace {

const QString title = QStringLiteral("Информация");
const QString lineEnd = QLatin1String(TextFile::lineEnd);

// Between a save that failed and the end of the program the table with the new record is
// the game's table, for as long as nothing else touches best.pib: what stood in its
// place is noted, so that a file put there or taken away since (the developer command
// deletes it) is read again as usual.
struct FileMark
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;
    bool operator==(const FileMark &) const = default;
};

FileMark markOfFile()
{
    struct stat st;
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size, std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

struct Unsaved
{
    Table table;
    FileMark file;
};
std::optional<Unsaved> unsaved;

void putInMemory(const Table &table)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        Module1::RecName[i] = table[i].name;
        Module1::RecTime[i] = table[i].time;
    }
}

Table recover()
{
    std::optional<QString> failure = keepDamagedCopy();
    if (!failure)
        failure = WriteDefaultRecords();
    if (!failure) {
        if (const std::optional<Table> table = ReadRecordsFile())
            return *table;
        failure = QStringLiteral("записанный файл не читается");
    }
    reportSaveFailure(Module1::mainWindow(), *failure,
                      QStringLiteral("Пока что в игре действует таблица по умолчанию."));
    return defaultTable();
}

}

void LoadRecords()
{
    if (unsaved && unsaved->file == markOfFile()) {
        putInMemory(unsaved->table);
        return;
    }
    unsaved.reset();
    std::optional<Table> table = ReadRecordsFile();
    if (!table) {
        Platform::get().information(Module1::mainWindow(), title,
                                    QStringLiteral("Информация: файл лучших результатов Best.pib") + lineEnd
                                        + QStringLiteral("был утерен. Будет создан новый файл."));
        table = recover();
    }
    putInMemory(*table);
}

void SaveNewRecord(QWidget *parent, const Record &entry6)
{
    // The file was read a moment ago; should it have gone since, the table read then
    // stands in for it. A table that could not be saved before goes on from memory.
    const std::optional<Table> onDisk = ReadRecordsFile();
    const Table before = unsaved ? unsaved->table : onDisk.value_or(tableInMemory());
    const Table table = insertRecord(before, entry6);
    const std::optional<QString> failure = WriteRecords(table);
    if (!failure) {
        unsaved.reset();
        return;
    }
    unsaved = Unsaved{table, markOfFile()};
    putInMemory(table);
    const QString shown = QStringLiteral("Новый рекорд будет виден в таблице рекордсменов до выхода из игры.");
    const bool fileAsItWas = onDisk && ReadRecordsFile() == onDisk;
    reportSaveFailure(parent, *failure,
                      fileAsItWas ? QStringLiteral("В файле осталась прежняя таблица. ") + shown : shown);
}

void forgetUnsavedTable()
{
    unsaved.reset();
}

Table tableInMemory()
{
    Table table;
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {Module1::RecName[i], Module1::RecTime[i]};
    return table;
}

void reportSaveFailure(QWidget *parent, const QString &reason, const QString &consequence)
{
    Platform::get().information(parent, title,
                                QStringLiteral("Не удалось сохранить таблицу рекордов: ") + reason + u'.' + lineEnd + consequence);
}

}
