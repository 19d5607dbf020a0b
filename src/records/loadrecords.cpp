#include "records/loadrecords.h"

#include "toolkit/platform.h"
#include "toolkit/textfile.h"

#include <QFileInfo>

namespace Records {

namespace {

const QString lineEnd = QLatin1String(TextFile::lineEnd);

// A damaged table may still be worth rescuing by hand, so its bytes go beside it before
// the default table is written over it. Without that copy the file is left alone.
std::optional<QString> keepDamagedCopy()
{
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    const std::optional<QByteArray> bytes = TextFile::read(fileName);
    if (!bytes)
        return QStringLiteral("старый файл %1 не читается, он оставлен как был").arg(fileName);
    if (const std::optional<QString> failure = TextFile::replace(backupName, *bytes))
        return QStringLiteral("не удалось сохранить копию старого файла в %1 (%2), он оставлен как был")
            .arg(backupName, *failure);
    return std::nullopt;
}

Table recover(QWidget *parent)
{
    std::optional<QString> failure = keepDamagedCopy();
    if (!failure)
        failure = WriteDefaultRecords();
    if (!failure) {
        if (const std::optional<Table> table = ReadRecordsFile())
            return *table;
        failure = QStringLiteral("записанный файл не читается");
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

void reportSaveFailure(QWidget *parent, const QString &reason, const QString &consequence)
{
    Platform::get().information(parent, Platform::messageTitle,
                                QStringLiteral("Не удалось сохранить таблицу рекордов: ") + reason + lineEnd + consequence);
}

}
