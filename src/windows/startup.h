#pragma once

class Form1;

// Opens the main window as the game starts: loaded, centred on the screen and shown. The
// sound is not touched here: each game readies it as it starts.
Form1 *showMainWindow();
