// The game's own records code on best.pib in the current folder, one step after another
// as the arguments say, printing every message the player would be shown and the table
// the game holds at the end: for the tests that put real faults under it (a tracer that
// makes the system fail a call, a kill in the middle of a save, a full or read-only disk).
//   load                 reads best.pib as at the end of a game, recovery and all
//   save NAME TIME       puts a new record into it, as the new-record window's OK does
//   out                  the game ends: records whose save failed are tried once more
//   until-gone NAME      waits until NAME is gone from the folder (the test frees the disk)
//   --no-free-files      first takes every file descriptor the process may have
#include "records/loadrecords.h"
#include "records/recordsfile.h"
#include "support/fakeplatform.h"

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Messages on one line each: their line breaks as " | ".
void print(const char *what, QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    std::printf("%s: %s\n", what, text.toUtf8().constData());
    std::fflush(stdout);
}

}

int main(int argc, char *argv[])
{
    FakePlatform platform;
    platform.onMessage = [&platform] { print("message", platform.messages.last().text); };
    platform.onWait = [] { print("wait", QStringLiteral("другая копия игры держит best.pib")); };
    Records::Keeper keeper;
    Records::Table table = Records::defaultTable();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-free-files") == 0) {
#if defined(__SANITIZE_ADDRESS__)
            // The sanitizers check memory through a pipe of their own, which they could not open.
            std::fputs("recordsdriver: --no-free-files cannot be had under the sanitizers\n", stderr);
            return 77;
#endif
            while (::fcntl(1, F_DUPFD_CLOEXEC, 3) >= 0) {
            }
        } else if (std::strcmp(argv[i], "load") == 0) {
            table = keeper.load(nullptr);
        } else if (std::strcmp(argv[i], "save") == 0 && i + 2 < argc) {
            const Records::Record entry6{QString::fromUtf8(argv[i + 1]), std::int16_t(std::atoi(argv[i + 2]))};
            table = keeper.saveNewRecord(nullptr, table, entry6);
            i += 2;
        } else if (std::strcmp(argv[i], "out") == 0) {
            if (const std::optional<QString> failure = keeper.saveUnsaved(table))
                print("on the way out", *failure);
        } else if (std::strcmp(argv[i], "until-gone") == 0 && i + 1 < argc) {
            while (::access(argv[i + 1], F_OK) == 0)
                ::usleep(10000);
            i += 1;
        } else {
            std::fprintf(stderr, "recordsdriver: what is \"%s\"?\n", argv[i]);
            return 2;
        }
    }
    QString shown;
    for (const Records::Record &record : table)
        shown += record.name + u' ' + QString::number(record.time) + u';';
    print("table", shown);
    return 0;
}
