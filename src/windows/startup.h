#pragma once

class Form1;
class QtPlatform;

// Opens the main window as the game starts: loaded, centred on the screen and shown, with
// the sound device opened only once the window has been painted.
Form1 *showMainWindow(QtPlatform &platform);
