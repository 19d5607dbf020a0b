#include "desktop/datafolder.h"

#include "desktop/platform.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

std::optional<QString> fullPath(const QString &path)
{
    if (path.isEmpty() || QDir::isRelativePath(path))
        return std::nullopt;
    return path;
}

}

std::optional<QString> DataFolder::home()
{
    // Qt would take a missing HOME for the root of the file system.
    if (const auto fromEnvironment = fullPath(qEnvironmentVariable("HOME")))
        return fromEnvironment;
    if (const passwd *user = ::getpwuid(::geteuid()); user && user->pw_dir)
        return fullPath(QFile::decodeName(user->pw_dir));
    return std::nullopt;
}

std::optional<QString> DataFolder::path()
{
    // The desktop's rule: a relative XDG_DATA_HOME is to be ignored like an unset one
    // (QStandardPaths would take it relative to wherever the game was started).
    std::optional<QString> base = fullPath(qEnvironmentVariable("XDG_DATA_HOME"));
    if (!base) {
        const std::optional<QString> player = home();
        if (!player)
            return std::nullopt;
        base = *player + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(*base + QStringLiteral("/sdvigayka"));
}

bool DataFolder::enter()
{
    const std::optional<QString> folder = path();
    QString failure;
    if (!folder) {
        failure = QStringLiteral("Не удалось найти домашнюю папку для таблицы рекордов и цвета плиток.");
    } else if (!QFileInfo(*folder).isDir()) {
        // A folder made for the player's data is the player's alone, as the desktop asks.
        const bool made = QDir().mkpath(QFileInfo(*folder).path())
                          && QDir().mkdir(*folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!made)
            failure = QStringLiteral("Не удалось создать папку для таблицы рекордов и цвета плиток:");
    }
    if (failure.isEmpty() && !QDir::setCurrent(*folder))
        failure = QStringLiteral("Не удалось открыть папку для таблицы рекордов и цвета плиток:");
    if (failure.isEmpty())
        return true;

    if (folder)
        failure += QLatin1Char('\n') + QDir::toNativeSeparators(*folder);
    Platform::get().information(nullptr, Platform::messageTitle,
                                failure + QLatin1Char('\n') + QStringLiteral("Игра будет хранить их в текущей папке:")
                                    + QLatin1Char('\n') + QDir::toNativeSeparators(QDir::currentPath()));
    return false;
}
