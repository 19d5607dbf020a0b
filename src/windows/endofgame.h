#pragma once

class Form1;

// What a solved board leads to once it is locked and the clock stopped: the records are
// read and the finishing time opens the new-record window, the records window or nothing.
void EndOfGame(Form1 &main);
