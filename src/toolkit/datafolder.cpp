#include "toolkit/datafolder.h"

#include "toolkit/platform.h"

#include <QDir>
#include <QFileInfo>

QString DataFolder::path()
{
    // The desktop's rule: a relative XDG_DATA_HOME is to be ignored like an unset one
    // (QStandardPaths would take it relative to wherever the game was started).
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/sdvigayka"));
}

bool DataFolder::enter()
{
    const QString folder = path();
    QString failure;
    if (!QFileInfo(folder).isDir()) {
        // A folder made for the player's data is the player's alone, as the desktop asks.
        const bool made = QDir().mkpath(QFileInfo(folder).path())
                          && QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!made)
            failure = QStringLiteral("Не удалось создать папку для таблицы рекордов и цвета плиток:");
    }
    if (failure.isEmpty() && !QDir::setCurrent(folder))
        failure = QStringLiteral("Не удалось открыть папку для таблицы рекордов и цвета плиток:");
    if (failure.isEmpty())
        return true;

    Platform::get().information(nullptr, Platform::messageTitle,
                                failure + QLatin1Char('\n') + QDir::toNativeSeparators(folder) + QLatin1Char('\n')
                                    + QStringLiteral("Игра будет хранить их в текущей папке:") + QLatin1Char('\n')
                                    + QDir::toNativeSeparators(QDir::currentPath()));
    return false;
}
