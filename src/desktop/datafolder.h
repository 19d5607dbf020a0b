#pragma once

#include <QString>

#include <optional>

// Started from the desktop menu the game keeps best.pib and set.pib in the player's own
// data folder, $XDG_DATA_HOME/sdvigayka (~/.local/share/sdvigayka when that is not set),
// instead of whatever folder the launcher happens to start it in.
namespace DataFolder {

// The player's home: $HOME, or the home the user database gives when HOME is unset,
// empty or not a full path; nothing when neither has one.
std::optional<QString> home();

// Nothing when there is no XDG_DATA_HOME to go by and no home either.
std::optional<QString> path();

// Makes the folder on the first start and moves into it. When it cannot be found, made
// or entered, the player is told so in one message and the game stays in the current
// folder. Returns whether the game now runs in the data folder.
bool enter();

}
