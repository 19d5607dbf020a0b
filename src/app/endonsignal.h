#pragma once

#include <memory>

class Form1;
class QuitSignals;

// SIGTERM, SIGHUP and SIGINT end the game as its menu's "Выход" does, for as long as the
// returned object lives, however many of them come and whenever. A record being named
// then (the new-record window open, or any message of the game's end still up) is saved
// first, under the name as it stands in the box, once; a save already under way finishes
// first. The same holds when the program ends otherwise while it runs: the session
// manager's quit, and the display's connection lost, which Qt ends with exit() from inside
// the event loop; the game then ends with status 0 all the same, as after "Выход".
std::unique_ptr<QuitSignals> endOnQuitSignals(Form1 &form1);
