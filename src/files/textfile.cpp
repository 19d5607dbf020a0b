#include "files/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <array>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <thread>

#include <cstdio>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TextFile {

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
    static constexpr char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QString suffix;
    while (suffix.size() < 6)
        suffix += QChar(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return target + QLatin1String(temporaryInfix) + suffix;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

FileId idOf(const struct stat &st)
{
    return {true, static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

// The file at the name is still the one a save read its table from: the same file, with
// the same bytes (a file written where it stands keeps its inode).
bool stillExpected(const QString &target, const Expected &expected)
{
    int error = 0;
    FileId now;
    const std::optional<QByteArray> bytes = read(target, &error, &now);
    if (!expected.id.exists)
        return !now.exists && error == ENOENT;
    return now == expected.id && bytes == expected.bytes;
}

// The file system cannot do what was asked in this way, though another way may serve.
bool unsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP || error == EPERM;
}

// A save holds a lock on its temporary file from the moment it has made it until the
// file has taken the old one's place, and the system lets the lock go when the process
// ends however it ends. So a temporary file whose lock is free was left by a save that
// was killed, and the next save takes it away; one still locked belongs to a save of
// another copy of the game that is running now. On a file system without locks, only a
// file older than a minute counts as left behind.
void removeLeftovers(const QString &target)
{
    const QFileInfo info(target);
    const QRegularExpression pattern(u'^' + QRegularExpression::escape(info.fileName() + QLatin1String(temporaryInfix))
                                     + QStringLiteral("[A-Za-z0-9]{6}$"));
    const QDir folder = info.dir();
    const auto entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (!pattern.match(entry).hasMatch())
            continue;
        const QByteArray name = native(folder.filePath(entry));
        const int fd = retried([&] { return ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
        if (fd < 0)
            continue;
        const auto closeIt = qScopeGuard([fd] { ::close(fd); });
        struct stat opened;
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > readLimit)
            continue;
        if (retried([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) != 0) {
            if (errno == EWOULDBLOCK || opened.st_mtim.tv_sec > ::time(nullptr) - 60)
                continue;
        }
        // Still the same file under that name: then it is the one just found free.
        struct stat named;
        if (::lstat(name.constData(), &named) == 0 && sameFile(named, opened))
            ::unlink(name.constData());
    }
}

// The folder refuses to take a new file: no permission, or a disk mounted read-only.
bool folderRefuses(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// A temporary file made beside target, locked, and still under its name; -1 with errno
// set when none can be made.
int makeTemporary(const QString &target, bool exists, QString &temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryName(target);
        const QByteArray name = native(temporary);
        // Private until it has the old file's permissions; a new file gets the usual ones.
        const int fd = retried([&] {
            return ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                          exists ? 0600 : 0666);
        });
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Without locks on this file system, the age of the file keeps it from others.
        retried([&] { return ::flock(fd, LOCK_EX); });
        // Another save may have found it unlocked in the moment before the lock and
        // taken it away: then it is made again under a new name.
        struct stat opened;
        struct stat named;
        if (::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 && sameFile(opened, named))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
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
        return failureText(errno, shown, About::WritingFile);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return QStringLiteral("%1 — не обычный файл").arg(shown);
    }
    if (!writeAll(fd, bytes, 0) || retried([&] { return ::ftruncate(fd, bytes.size()); }) != 0
        || retried([&] { return ::fdatasync(fd); }) != 0) {
        const int error = errno;
        ::close(fd);
        return failureText(error, shown, About::WritingFile);
    }
    if (::close(fd) != 0)
        return failureText(errno, shown, About::WritingFile);
    return std::nullopt;
}

// The reasons, in the player's words, for every failure that opening, reading, writing,
// syncing, renaming or linking a small file can meet; %1 is the file's name. EACCES and
// EPERM depend on what was being done and are worded apart.
struct Reason
{
    int error;
    const char16_t *text;
};
constexpr Reason reasons[] = {
    {EROFS, u"диск открыт только для чтения"},
    {ENOSPC, u"на диске нет места"},
    {EDQUOT, u"исчерпана дисковая квота"},
    {EFBIG, u"превышен допустимый размер файла"},
    {EOVERFLOW, u"файл %1 слишком велик"},
    {EISDIR, u"%1 — это папка"},
    {ENOTEMPTY, u"%1 — это папка"},
    {ENXIO, u"%1 — не обычный файл"},
    {ENODEV, u"%1 — не обычный файл"},
    {ENOENT, u"папки больше нет"},
    {ENOTDIR, u"папки больше нет"},
    {ELOOP, u"ссылки на %1 замкнуты в круг"},
    {ENAMETOOLONG, u"слишком длинный путь к папке"},
    {EXDEV, u"%1 лежит на другой файловой системе, чем папка с ним"},
    {EBUSY, u"%1 занят системой"},
    {ETXTBSY, u"%1 занят: он запущен как программа"},
    {EAGAIN, u"%1 занят другой программой"},
    {EMLINK, u"у файла %1 слишком много имён"},
    {EEXIST, u"в папке не нашлось свободного имени для временного файла"},
    {EMFILE, u"у игры открыто слишком много файлов"},
    {ENFILE, u"в системе открыто слишком много файлов"},
    {ENOMEM, u"не хватает памяти"},
    {EIO, u"сбой диска"},
    {EREMOTEIO, u"сбой диска"},
    {EUCLEAN, u"файловая система повреждена"},
    {EBADMSG, u"данные на диске повреждены"},
    {ENOMEDIUM, u"в дисководе нет носителя"},
    {ENOKEY, u"папка зашифрована, а ключ к ней не введён"},
    {EKEYEXPIRED, u"папка зашифрована, а ключ к ней не введён"},
    {ESTALE, u"папка на сетевом диске стала недоступна"},
    {ENOTCONN, u"связь с диском потеряна"},
    {ECONNABORTED, u"связь с диском потеряна"},
    {ECONNRESET, u"связь с диском потеряна"},
    {ECONNREFUSED, u"сетевой диск недоступен"},
    {EHOSTDOWN, u"сетевой диск недоступен"},
    {EHOSTUNREACH, u"сетевой диск недоступен"},
    {ENETDOWN, u"сетевой диск недоступен"},
    {ENETUNREACH, u"сетевой диск недоступен"},
    {ENETRESET, u"сетевой диск недоступен"},
    {ETIMEDOUT, u"диск не отвечает"},
    {EINVAL, u"файловая система не поддерживает нужное действие"},
    {EOPNOTSUPP, u"файловая система не поддерживает нужное действие"},
    {ENOSYS, u"файловая система не поддерживает нужное действие"},
    {ENOLCK, u"файловая система не поддерживает нужное действие"},
    {EINTR, u"действие было прервано"},
};

}

QString failureText(int error, const QString &fileName, About about)
{
    if (error == EACCES || error == EPERM) {
        switch (about) {
        case About::ReadingFile:
            return QStringLiteral("нет прав на чтение");
        case About::WritingFile:
            return QStringLiteral("нет прав на запись в файл %1").arg(fileName);
        case About::Folder:
            return QStringLiteral("нет прав на запись в папку");
        }
    }
    for (const Reason &reason : reasons) {
        if (reason.error == error) {
            const QString text = QString::fromUtf16(reason.text);
            return text.contains(QLatin1String("%1")) ? text.arg(fileName) : text;
        }
    }
    return QStringLiteral("непредвиденная системная ошибка %1").arg(error);
}

std::optional<QByteArray> read(const QString &path, int *error, FileId *id)
{
    int ignored = 0;
    int &code = error ? *error : ignored;
    code = 0;
    FileId ignoredId;
    FileId &which = id ? *id : ignoredId;
    which = {};
    // Non-blocking, so that a pipe or a device by that name cannot hold the game up; what
    // the name stands for is asked of the open file, so it cannot change in between.
    const int fd = retried([&] { return ::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (fd < 0) {
        code = errno;
        struct stat named;
        if (code != ENOENT && ::stat(native(path).constData(), &named) == 0)
            which = idOf(named);
        return std::nullopt;
    }
    const auto closeIt = qScopeGuard([fd] { ::close(fd); });
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        code = errno;
        return std::nullopt;
    }
    which = idOf(st);
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    QByteArray bytes(readLimit + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = retried([&] { return ::read(fd, bytes.data() + got, bytes.size() - got); });
        if (n < 0) {
            code = errno;
            return std::nullopt;
        }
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

std::optional<QString> replace(const QString &path, const QByteArray &bytes, const Expected *expected, bool *changed)
{
    bool ignoredChange = false;
    bool &wasChanged = changed ? *changed : ignoredChange;
    wasChanged = false;
    const QString shown = QFileInfo(path).fileName();
    const QString target = followLinks(path);
    const auto changedMeanwhile = [&] {
        wasChanged = true;
        return QStringLiteral("файл %1 тем временем изменила другая копия игры").arg(shown);
    };
    // A folder that is missing where a link leads is not the game's own folder gone.
    const auto folderFailure = [&](int error) {
        if ((error == ENOENT || error == ENOTDIR) && target != path)
            return QStringLiteral("%1 — ссылка на %2, а этой папки нет").arg(shown, QDir::toNativeSeparators(target));
        return failureText(error, shown, About::Folder);
    };
    struct stat old;
    const bool exists = ::stat(native(target).constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return errno == ENOTDIR ? folderFailure(errno) : failureText(errno, shown, About::Folder);
    if (exists && S_ISDIR(old.st_mode))
        return failureText(EISDIR, shown, About::Folder);
    if (exists && !S_ISREG(old.st_mode))
        return QStringLiteral("%1 — не обычный файл").arg(shown);
    // A file its owner made read-only is not to be replaced behind their back.
    if (exists && ::access(native(target).constData(), W_OK) != 0)
        return errno == EROFS ? failureText(EROFS, shown, About::WritingFile) : QStringLiteral("файл %1 защищён от записи").arg(shown);
    if (expected && !stillExpected(target, *expected))
        return changedMeanwhile();

    removeLeftovers(target);
    QString temporary;
    const int fd = makeTemporary(target, exists, temporary);
    if (fd < 0) {
        const int error = errno;
        if (exists && folderRefuses(error)) {
            if (expected && !stillExpected(target, *expected))
                return changedMeanwhile();
            return writeInPlace(target, bytes, shown);
        }
        return folderFailure(error);
    }
    // The lock goes with the last close, after the rename, so no other save takes the
    // file away before it is in place.
    const auto fail = [&](int error, About about) {
        ::unlink(native(temporary).constData());
        ::close(fd);
        return about == About::Folder ? folderFailure(error) : failureText(error, shown, about);
    };
    const auto giveWay = [&] {
        ::unlink(native(temporary).constData());
        ::close(fd);
        return changedMeanwhile();
    };
    if (!writeAll(fd, bytes, 0))
        return fail(errno, About::WritingFile);
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        return fail(errno, About::WritingFile);
    // A disk that cannot keep the bytes says so here, if anywhere.
    if (retried([&] { return ::fdatasync(fd); }) != 0)
        return fail(errno, About::WritingFile);
    const QByteArray from = native(temporary);
    const QByteArray to = native(target);
    if (!expected) {
        if (::rename(from.constData(), to.constData()) != 0)
            return fail(errno, About::Folder);
    } else if (!expected->id.exists) {
        // Where no file was, the new one goes in only while there is still none: a file
        // made in the meantime is another save's, with its record in it.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
            const int error = errno;
            if (error == EEXIST)
                return giveWay();
            if (!unsupported(error))
                return fail(error, About::Folder);
            // A second name for the file cannot take one that exists either.
            if (::link(from.constData(), to.constData()) == 0) {
                ::unlink(from.constData());
            } else if (errno == EEXIST) {
                return giveWay();
            } else {
                if (!stillExpected(target, *expected))
                    return giveWay();
                if (::rename(from.constData(), to.constData()) != 0)
                    return fail(errno, About::Folder);
            }
        }
    } else {
        if (!stillExpected(target, *expected))
            return giveWay();
        // The two names swap, so the file put out can be looked at: a save of another
        // copy that came between the look above and this step (one that waited past the
        // limit for this one) is put back, and this save is made again on top of it.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
            struct stat putOut;
            if (::lstat(from.constData(), &putOut) == 0 && idOf(putOut) != expected->id) {
                ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE);
                return giveWay();
            }
            ::unlink(from.constData());
        } else if (!unsupported(errno)) {
            return fail(errno, About::Folder);
        } else if (::rename(from.constData(), to.constData()) != 0) {
            return fail(errno, About::Folder);
        }
    }
    // The bytes are on the disk already; what the close says after that changes nothing.
    ::close(fd);
    return std::nullopt;
}

namespace {

// The lock being waited for on a thread of its own, if any.
struct Waiting
{
    std::atomic<bool> abandon = false;
    std::atomic<bool> over = false;
};
std::atomic<Waiting *> waiting = nullptr;

// The file system keeps no locks (some network and user-space file systems).
bool noLocksHere(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS || error == EINVAL;
}

void sayNoLocksOnce()
{
    static bool said = false;
    if (said)
        return;
    said = true;
    std::fputs("sdvigayka: файловая система не даёт блокировок: две копии игры, записывающие рекорд в одну"
               " папку в один миг, могут потерять один из двух рекордов.\n",
               stderr);
}

}

SaveLock::Step SaveLock::tryTake()
{
    if (m_folder >= 0 && !m_folderHeld) {
        if (::flock(m_folder, LOCK_EX | LOCK_NB) == 0) {
            m_folderHeld = true;
        } else if (errno == EWOULDBLOCK || errno == EINTR) {
            return Step::Busy;
        } else {
            m_unsupported = m_unsupported || noLocksHere(errno);
            ::close(m_folder);
            m_folder = -1;
        }
    }
    while (!m_fileHeld) {
        if (m_file < 0) {
            m_file = retried([&] { return ::open(m_target.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
            struct stat st;
            if (m_file >= 0 && (::fstat(m_file, &st) != 0 || !S_ISREG(st.st_mode))) {
                ::close(m_file);
                m_file = -1;
            }
            // Missing, or unreadable: only the folder's lock, if any, stands for it.
            if (m_file < 0)
                return Step::Done;
        }
        if (::flock(m_file, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK || errno == EINTR)
                return Step::Busy;
            m_unsupported = m_unsupported || noLocksHere(errno);
            ::close(m_file);
            m_file = -1;
            return Step::Done;
        }
        // The holder before may have put a new file under the name: its lock is the one.
        struct stat opened;
        struct stat named;
        if (::fstat(m_file, &opened) == 0 && ::stat(m_target.constData(), &named) == 0 && sameFile(opened, named)) {
            m_fileHeld = true;
        } else {
            ::close(m_file);
            m_file = -1;
        }
    }
    return Step::Done;
}

SaveLock::SaveLock(const QString &path, const Wait &wait)
{
    const QString target = followLinks(path);
    m_target = native(target);
    m_folder = retried([&] {
        return ::open(native(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    });
    if (tryTake() == Step::Busy) {
        // A holder that is stuck (a process stopped half way through a save) must not
        // hold this game up for ever, nor stop its windows meanwhile: the waiting is done
        // beside them.
        Waiting state;
        Waiting *const before = waiting.exchange(&state);
        std::thread waiter([this, &state] {
            const timespec pause = {0, 2'000'000};
            for (int waited = 0; waited < waitLimitMs && !state.abandon && tryTake() == Step::Busy; waited += 2)
                ::nanosleep(&pause, nullptr);
            if (state.abandon) {
                for (int *fd : {&m_file, &m_folder}) {
                    if (*fd >= 0)
                        ::close(*fd);
                    *fd = -1;
                }
                m_folderHeld = m_fileHeld = false;
            }
            state.over = true;
        });
        if (wait)
            wait([&state] { return state.over.load(); });
        waiter.join();
        waiting = before;
    }
    if (!held() && m_unsupported)
        sayNoLocksOnce();
}

void SaveLock::abandonWaiting()
{
    Waiting *const state = waiting.load();
    if (!state)
        return;
    state->abandon = true;
    const timespec pause = {0, 1'000'000};
    while (!state->over)
        ::nanosleep(&pause, nullptr);
}

SaveLock::~SaveLock()
{
    // Closing lets the locks go, the file's first, as they were taken the other way.
    if (m_file >= 0)
        ::close(m_file);
    if (m_folder >= 0)
        ::close(m_folder);
}

}
