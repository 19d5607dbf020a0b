#pragma once

#include <QStringList>

#include <optional>

// The game's few options. They are read before the application is made, so that --help,
// --version and a wrong option are answered in a terminal without any display, Qt's own
// options (-platform, -style and such) being stepped over; --data-folder is acted on once
// the application is there and has taken Qt's options.
namespace CommandLine {

// Prints the help or the version on standard output, or refuses an unknown option or a
// stray argument on standard error, and gives the exit status; nothing when the game is
// to start. Help or a version that cannot be written (a full disk, a closed output) is
// a failure, said on standard error, with status 1.
std::optional<int> answerInTerminal(int argc, char *argv[]);

// While it lives, Qt's messages are held back; it is made just before the application.
// Qt meets a display it cannot open with lines in English and an abort (status 134):
// instead the player reads one line in Russian, and the program ends with status 1, as
// on any other failure to start. Once the application is there, the messages held back
// go out as Qt would have written them.
class DisplayWatch
{
public:
    // The command line as the player gave it, for the platform it chose.
    DisplayWatch(int argc, char *argv[]);
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch &) = delete;
    DisplayWatch &operator=(const DisplayWatch &) = delete;
};

// With the application made: --data-folder moves the game into the player's data
// folder. Should Qt have left an option that answerInTerminal stepped over as its own,
// it is refused here, with the exit status. Nothing when the game is to start.
std::optional<int> apply(const QStringList &arguments);

}
