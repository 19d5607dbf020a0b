#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// How the game's small data files are read, and replaced whole so that none is ever left
// half written; what they hold is text in code page 1251 (files/cp1251.h).
namespace TextFile {

// The game's files are a few hundred bytes at most; nothing beyond this is read.
inline constexpr qsizetype readLimit = 4096;

// Which file a name stood for when it was read: its device and inode, or none at all.
struct FileId
{
    bool exists = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileId &) const = default;
};

// The file's bytes, or nothing when it cannot be opened or read or is not a regular
// file (a folder, a pipe, a device). Opening never waits. Of a file longer than
// readLimit only the whole lines within the first readLimit bytes are read, so a line
// cut at the limit is never mistaken for a shorter one; with no line end in them at
// all, it counts as unreadable. When error is given it receives the system's code of
// the call that failed (ENOENT for a missing file), or 0 when the file was read but is
// no text file of the game's (not a regular file, no line end within readLimit). When
// id is given it receives which file was read, or that there was none.
std::optional<QByteArray> read(const QString &path, int *error = nullptr, FileId *id = nullptr);

// What a replace takes the file to be: the one read before the new bytes were made from
// it, with the bytes read (nothing where it could not be read).
struct Expected
{
    FileId id;
    std::optional<QByteArray> bytes;
};

// Writes the bytes into a temporary file beside the file and puts it in the file's place
// in one step, so the old file stays whole when anything fails. Follows a link to the
// file it names; writes nothing where the name stands for a folder, a pipe or a device.
// Only when the folder takes no new file (no permission, a read-only disk) is a file the
// player may write written where it stands. On failure returns the reason as a short
// Russian phrase for the player.
// With expected, nothing is put in place of a file other than the one expected, so a
// table read before another copy's save never puts that save's record out: where the
// file is not that one any more (or is there now, where none was expected), changed is
// set and nothing written. A save that finds the name taken at the last moment, on a
// file system that can swap two names in one step, puts the other file back.
std::optional<QString> replace(const QString &path, const QByteArray &bytes, const Expected *expected = nullptr,
                               bool *changed = nullptr);

// Holds off, for as long as it lives, every other holder of a lock on the same file,
// in this process too: one copy of the game reads, changes and replaces the file while
// the others wait. It locks the folder the file stands in (through any links), so it
// serves a file that is missing, and the file itself, so it serves a folder its players
// may write but not read (no folder lock can be had there); every holder takes both
// that it can, the folder first. A replace puts a new file under the name: the lock then
// goes on to that one. Where the file system has no locks it holds nothing, says so
// once on standard error, and the step runs as it would alone; when another holder
// keeps it past waitLimitMs (a copy of the game stopped half way), the step goes on
// with what it has, and the expected file of replace() keeps either save from putting
// out the other's record.
class SaveLock
{
public:
    // While another holder keeps the lock, wait is called with a test of whether the
    // lock has come (or the wait is over), so that the caller's windows may go on
    // meanwhile; it must return only once that holds. Without wait, the caller blocks.
    using Wait = std::function<void(const std::function<bool()> &over)>;
    explicit SaveLock(const QString &path, const Wait &wait = {});
    ~SaveLock();
    SaveLock(const SaveLock &) = delete;
    SaveLock &operator=(const SaveLock &) = delete;
    bool held() const { return m_folderHeld || m_fileHeld; }
    // The program ends from inside the wait of a lock being taken (its display gone): that
    // lock lets go of whatever it has and takes nothing more, so that the step can be made
    // once more before the end. Returns when it has let go.
    static void abandonWaiting();

    static constexpr int waitLimitMs = 20000;

private:
    enum class Step { Done, Busy };
    Step tryTake();
    QByteArray m_target;
    int m_folder = -1;
    int m_file = -1;
    bool m_folderHeld = false;
    bool m_fileHeld = false;
    bool m_unsupported = false;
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
