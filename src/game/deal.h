#pragma once

#include "game/board.h"

#include <array>
#include <functional>

namespace Game {

// Yields r with 0 <= r < 1.
using Random = std::function<double()>;

// The pick order W(1) to W(16) of a new game: sixteen passes over the list of label
// numbers not yet picked, each drawing one number; 16 stays last and is picked last.
std::array<int, cellCount> pickOrder(const Random &random);

// Deals a new game: piece n goes to the cell that piece W(n) held, so the blank keeps
// its cell. A deal that cannot be won has tiles 1 and 2 exchange cells.
void deal(Board &board, const Random &random);

}
