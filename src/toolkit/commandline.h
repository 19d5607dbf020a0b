#pragma once

#include <QStringList>

#include <optional>

// The game's few options. --help and --version are answered before the application is
// made, so that they work in a terminal without any display; the rest is read from what
// the application leaves once it has taken Qt's own options (-platform, -style and such).
namespace CommandLine {

// Prints the help or the version on standard output and gives the exit status; nothing
// when the game is to start.
std::optional<int> answerInTerminal(int argc, char *argv[]);

// With the application made: an unknown option or a stray argument is reported on
// standard error and gives the exit status; --data-folder moves the game into the
// player's data folder. Nothing when the game is to start.
std::optional<int> apply(const QStringList &arguments);

}
