#include "records/damagedcopy.h"

#include "records/recordsfile.h"
#include "files/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Records {

namespace {

bool sameContent(const QString &a, const QString &b)
{
    const QFileInfo ia(a);
    const QFileInfo ib(b);
    if (!ia.isFile() || !ib.isFile() || ia.size() != ib.size())
        return false;
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    }
    return fb.atEnd();
}

QString notKept(const QString &reason)
{
    return QStringLiteral("не удалось сохранить копию старого файла в %1 (%2), он оставлен как был").arg(backupName, reason);
}

}

std::optional<QString> keepDamagedCopy()
{
    struct stat st;
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return std::nullopt;
    // What could not be read cannot be told from the player's records: it is neither
    // copied nor replaced. A passing fault of the disk leaves the records there for the
    // next time.
    int error = 0;
    const std::optional<QByteArray> read = TextFile::read(fileName, &error);
    if (!read && error != 0)
        return QStringLiteral("файл %1 не читается (%2), он оставлен как был")
            .arg(fileName, TextFile::failureText(error, fileName, TextFile::About::ReadingFile));
    // A file of the game's own size is copied; a larger one is linked rather than copied
    // byte by byte, as it may be of any size.
    const bool small = st.st_size <= TextFile::readLimit;
    QByteArray bytes;
    if (small) {
        bytes = read.value_or(QByteArray());
        if (bytes.isEmpty())
            return std::nullopt;
    }
    for (int age = 0; age < backupGenerations; ++age) {
        if (sameContent(fileName, backupGeneration(age)))
            return std::nullopt;
    }

    for (int age = backupGenerations - 1; age > 0; --age) {
        const QByteArray from = QFile::encodeName(backupGeneration(age - 1));
        const QByteArray to = QFile::encodeName(backupGeneration(age));
        if (::rename(from.constData(), to.constData()) != 0 && errno != ENOENT)
            return notKept(TextFile::failureText(errno, backupGeneration(age), TextFile::About::Folder));
    }
    if (small) {
        if (const std::optional<QString> failure = TextFile::replace(backupName, bytes))
            return notKept(*failure);
        return std::nullopt;
    }
    if (::linkat(AT_FDCWD, QFile::encodeName(fileName).constData(), AT_FDCWD,
                 QFile::encodeName(backupName).constData(), AT_SYMLINK_FOLLOW) != 0)
        return notKept(TextFile::failureText(errno, backupName, TextFile::About::Folder));
    return std::nullopt;
}

}
