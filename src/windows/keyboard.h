#pragma once

#include "game/arrows.h"

#include <optional>

class QKeyEvent;
class QMenuBar;
class QWidget;

// The main window plays from the keyboard: arrows slide tiles, and the window keeps the
// keyboard whenever nothing of the game's stands in front of it.
namespace Keyboard {

// The arrow an arrow key stands for, the keypad's arrows included. Nothing for any other
// key, and for an arrow held with Shift, Ctrl, Alt or Meta.
std::optional<Game::Arrow> arrowOf(const QKeyEvent &event);

// The hint's key: H, which is Р in the Russian layout, with Shift or Caps Lock too.
bool asksHint(const QKeyEvent &event);

// F10 alone, the key that opens a window's menus on every desktop.
bool opensMenus(const QKeyEvent &event);
// Opens the bar's first menu that the player can see, as a click on it does; Esc closes
// it again.
void openMenus(QMenuBar *bar);

// The window takes the keyboard when it is shown and again whenever a dialog or message
// box of the game closes and no other window of the game is left in front of it.
void keepKeyboard(QWidget *window);

}
