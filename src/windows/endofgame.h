#pragma once

class Module1;
class QWidget;

// What a solved board leads to once it is locked and the clock stopped: the records are
// read and the finishing time opens the new-record window, the records window or nothing,
// each over the main window.
void EndOfGame(Module1 &module, QWidget *main);
