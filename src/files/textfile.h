#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// How the game's small data files are read, and replaced whole so that none is ever left
// half written; what they hold is text in code page 1251 (files/cp1251.h).
namespace TextFile {

// The game's files are a few hundred bytes at most; nothing beyond this is read.
inline constexpr qsizetype readLimit = 4096;

// The file's bytes, or nothing when it cannot be opened or read or is not a regular
// file (a folder, a pipe, a device). Opening never waits. Of a file longer than
// readLimit only the whole lines within the first readLimit bytes are read, so a line
// cut at the limit is never mistaken for a shorter one; with no line end in them at
// all, it counts as unreadable. When error is given it receives the system's code of
// the call that failed (ENOENT for a missing file), or 0 when the file was read but is
// no text file of the game's (not a regular file, no line end within readLimit).
std::optional<QByteArray> read(const QString &path, int *error = nullptr);

// Writes the bytes into a temporary file beside the file and puts it in the file's place
// in one step, so the old file stays whole when anything fails. Follows a link to the
// file it names; writes nothing where the name stands for a folder, a pipe or a device.
// Only when the folder takes no new file (no permission, a read-only disk) is a file the
// player may write written where it stands. On failure returns the reason as a short
// Russian phrase for the player.
std::optional<QString> replace(const QString &path, const QByteArray &bytes);

// Holds off, for as long as it lives, every other holder of a lock on the same file,
// in this process too: one copy of the game reads, changes and replaces the file while
// the others wait. It locks the folder the file stands in (through any links), so it
// serves a file that is missing, and a replace, which puts a new file under the name,
// cannot slip past it. Where the file system has no locks, or when another holder keeps
// it past waitLimitMs, it holds nothing and the step runs as it would alone.
class FolderLock
{
public:
    explicit FolderLock(const QString &path);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    bool held() const { return m_held; }

    static constexpr int waitLimitMs = 20000;

private:
    int m_fd = -1;
    bool m_held = false;
};

// What a failed system call was doing, for the words of its reason.
enum class About {
    ReadingFile, // opening or reading the file
    WritingFile, // writing into the file itself
    Folder,      // making, renaming or removing a file in its folder
};

// The reason for a failed system call in the same words, errno being its code, with the
// file named as the player knows it. A reason about reading goes after the file's name
// ("файл best.pib не читается (…)") and does not name it again.
QString failureText(int error, const QString &fileName, About about);

// The temporary files of replace() are named <file>.sdvigayka-save.<six letters and
// digits>; a name no player gives a file, so a save only ever takes away its own.
inline constexpr char temporaryInfix[] = ".sdvigayka-save.";

}
