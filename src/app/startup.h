#pragma once

#include <functional>

class Form1;

// The game as main() runs it: --help and --version answered in the terminal, the
// platform chosen, the options taken, the main window loaded, centred and shown, and the
// event loop run until the player leaves; returns the exit status. The sound is not
// touched here: each game readies it as it starts. onShown, when given, sees the main
// window as soon as it is shown (the start-up benchmark times the game this way).
int runGame(int argc, char *argv[], const std::function<void(Form1 &)> &onShown = {});
