#pragma once

class QAccessibleInterface;
class QAction;
class QMenuBar;

// The menus as a reader finds them: an item with its shortcut key, and only the menus
// the bar shows.
namespace Reader {

// The item of a menu with a shortcut key; nothing for an action that is no such item,
// which the toolkit then reads as it reads any.
QAccessibleInterface *shortcutItemInterface(QAction *action);
// Keeps a menu that is hidden off the bar until it is shown again.
void keepHiddenMenusOffTheBar(QMenuBar *bar);

}
