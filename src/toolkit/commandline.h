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
// to start.
std::optional<int> answerInTerminal(int argc, char *argv[]);

// With the application made: --data-folder moves the game into the player's data
// folder. Should Qt have left an option that answerInTerminal stepped over as its own,
// it is refused here, with the exit status. Nothing when the game is to start.
std::optional<int> apply(const QStringList &arguments);

}
