#pragma once

#include <QString>

// Started from the desktop menu the game keeps best.pib and set.pib in the player's own
// data folder, $XDG_DATA_HOME/sdvigayka (~/.local/share/sdvigayka when that is not set),
// instead of whatever folder the launcher happens to start it in.
namespace DataFolder {

QString path();

// Makes the folder on the first start and moves into it. When it cannot be made or
// entered, the player is told so in one message and the game stays in the current
// folder. Returns whether the game now runs in the data folder.
bool enter();

}
