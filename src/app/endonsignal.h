#pragma once

#include <memory>

class Form1;
class QuitSignals;

// SIGTERM, SIGHUP and SIGINT end the game as its menu's "Выход" does, for as long as the
// returned object lives. Should the new-record window be open then, the record is saved
// first, under the name as it stands in the box.
std::unique_ptr<QuitSignals> endOnQuitSignals(Form1 &form1);
