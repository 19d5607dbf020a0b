#include "toolkit/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TextFile {

namespace {

// Bytes 0x80 to 0xFF of code page 1251. The code page has no character for 0x98; it
// stands for U+0098, as on the desktop the files come from.
constexpr std::array<char16_t, 128> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0 to 0xFF: А to я in alphabetical order.
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

std::optional<char> byteFor(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return char(u);
    for (std::size_t i = 0; i < upperHalf.size(); ++i) {
        if (upperHalf[i] == u)
            return char(0x80 + i);
    }
    return std::nullopt;
}

}

bool fitsCp1251(QChar c)
{
    return byteFor(c).has_value();
}

QByteArray toCp1251(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes.append(byteFor(c).value_or('?'));
    return bytes;
}

QString fromCp1251(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        text.append(QChar(b < 0x80 ? char16_t(b) : upperHalf[b - 0x80]));
    }
    return text;
}

QByteArray numberText(int value)
{
    return (value < 0 ? QByteArray() : QByteArray(" ")) + QByteArray::number(value);
}

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// A call that fails with EINTR is made again.
template<typename Call>
auto retried(Call call)
{
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

// Writes every byte from the given offset on; false with errno set when it cannot.
bool writeAll(int fd, const QByteArray &bytes, off_t offset)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = retried([&] { return ::pwrite(fd, bytes.constData() + done, bytes.size() - done, offset + done); });
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// The file a name stands for, through any links; a link that leads nowhere gives the
// name of the file it would make. A loop of links is left to the system to refuse.
QString followLinks(const QString &path)
{
    QFileInfo info(path);
    for (int hops = 0; hops < 40 && info.isSymLink(); ++hops)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

QString temporaryName(const QString &target)
{
    // Six letters and digits after the file's name, as every earlier version of the game
    // named them; a digit first, so a leftover is never taken for a word.
    static constexpr char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QString suffix;
    suffix += QChar(alphabet[QRandomGenerator::global()->bounded(10)]);
    while (suffix.size() < 6)
        suffix += QChar(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return target + u'.' + suffix;
}

// A save killed half way leaves its temporary file behind. The next save takes away such
// files that are old enough not to belong to a save still running in another copy of
// the game. A name of six lower-case letters (best.pib.backup) is someone's own copy.
void removeLeftovers(const QString &target)
{
    const QFileInfo info(target);
    static const QRegularExpression lowerWord(QStringLiteral("^[a-z]{6}$"));
    const QRegularExpression pattern(u'^' + QRegularExpression::escape(info.fileName())
                                     + QStringLiteral("\\.([A-Za-z0-9]{6})$"));
    const QDateTime settled = QDateTime::currentDateTime().addSecs(-60);
    const QDir folder = info.dir();
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = pattern.match(entry.fileName());
        if (!match.hasMatch() || lowerWord.match(match.captured(1)).hasMatch())
            continue;
        struct stat st;
        if (::lstat(native(entry.filePath()).constData(), &st) != 0 || !S_ISREG(st.st_mode)
            || st.st_size > readLimit || entry.lastModified() > settled)
            continue;
        ::unlink(native(entry.filePath()).constData());
    }
}

// Without a temporary file beside it the old file can only be written over where it
// stands, and that is not atomic: a kill or a power cut in the middle can leave it torn,
// which the replace never does. So this serves only when the folder takes no new file
// while the file itself may be written. The new bytes go in before the file is cut to
// their length, so it is never empty on the way.
std::optional<QString> writeInPlace(const QString &target, const QByteArray &bytes, const QString &shown)
{
    const int fd = retried([&] { return ::open(native(target).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (fd < 0)
        return failureText(errno, shown, false);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return QStringLiteral("%1 — не обычный файл").arg(shown);
    }
    if (!writeAll(fd, bytes, 0) || retried([&] { return ::ftruncate(fd, bytes.size()); }) != 0
        || retried([&] { return ::fdatasync(fd); }) != 0) {
        const int error = errno;
        ::close(fd);
        return failureText(error, shown, false);
    }
    if (::close(fd) != 0)
        return failureText(errno, shown, false);
    return std::nullopt;
}

}

QString failureText(int error, const QString &fileName, bool aboutFolder)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return aboutFolder ? QStringLiteral("нет прав на запись в папку")
                           : QStringLiteral("нет прав на запись в файл %1").arg(fileName);
    case EROFS:
        return QStringLiteral("диск открыт только для чтения");
    case ENOSPC:
        return QStringLiteral("на диске нет места");
    case EDQUOT:
        return QStringLiteral("исчерпана дисковая квота");
    case EFBIG:
        return QStringLiteral("превышен допустимый размер файла");
    case EISDIR:
        return QStringLiteral("%1 — это папка").arg(fileName);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("папки больше нет");
    case ELOOP:
        return QStringLiteral("ссылки на %1 замкнуты в круг").arg(fileName);
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинный путь к папке");
    case EIO:
        return QStringLiteral("сбой диска");
    default:
        return QStringLiteral("системная ошибка %1").arg(error);
    }
}

std::optional<QByteArray> read(const QString &path)
{
    // Non-blocking, so that a pipe or a device by that name cannot hold the game up; what
    // the name stands for is asked of the open file, so it cannot change in between.
    const int fd = retried([&] { return ::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (fd < 0)
        return std::nullopt;
    const auto closeIt = qScopeGuard([fd] { ::close(fd); });
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    QByteArray bytes(readLimit + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = retried([&] { return ::read(fd, bytes.data() + got, bytes.size() - got); });
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    if (got > readLimit) {
        bytes.truncate(readLimit);
        const qsizetype lastEnd = bytes.lastIndexOf('\n');
        if (lastEnd < 0)
            return std::nullopt;
        bytes.truncate(lastEnd + 1);
    }
    return bytes;
}

std::optional<QString> replace(const QString &path, const QByteArray &bytes)
{
    const QString shown = QFileInfo(path).fileName();
    const QString target = followLinks(path);
    struct stat old;
    const bool exists = ::stat(native(target).constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return failureText(errno, shown, false);
    if (exists && S_ISDIR(old.st_mode))
        return failureText(EISDIR, shown, false);
    if (exists && !S_ISREG(old.st_mode))
        return QStringLiteral("%1 — не обычный файл").arg(shown);
    // A file its owner made read-only is not to be replaced behind their back.
    if (exists && ::access(native(target).constData(), W_OK) != 0)
        return errno == EROFS ? failureText(EROFS, shown, false) : QStringLiteral("файл %1 защищён от записи").arg(shown);

    removeLeftovers(target);
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(target);
        // Private until it has the old file's permissions; a new file gets the usual ones.
        fd = retried([&] {
            return ::open(native(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                          exists ? 0600 : 0666);
        });
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int error = errno;
        if (exists)
            return writeInPlace(target, bytes, shown);
        return failureText(error, shown, true);
    }
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(native(temporary).constData());
        return failureText(error, shown, false);
    };
    if (!writeAll(fd, bytes, 0))
        return fail(errno);
    // A disk that cannot keep the bytes says so here, if anywhere.
    if (retried([&] { return ::fdatasync(fd); }) != 0)
        return fail(errno);
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(native(temporary).constData());
        return failureText(error, shown, false);
    }
    if (::rename(native(temporary).constData(), native(target).constData()) != 0) {
        const int error = errno;
        ::unlink(native(temporary).constData());
        return failureText(error, shown, true);
    }
    return std::nullopt;
}

}
