/*
 * Shuffles the pieces among the places they already hold, then corrects the parity if the result
 * cannot be won.
 */
#include "game/deal.h"

#include <cmath>
#include <vector>

namespace Game {

std::array<int, cellCount> pickOrder(const Random &random)
{
    std::vector<int> remaining;
    for (int n = 1; n <= cellCount; ++n)
        remaining.push_back(n);

    std::array<int, cellCount> order{};
    for (int k = 0; k < cellCount; ++k) {
        // The factor 15 - k keeps the last entry out of reach while two or more remain.
        const int pick = int(std::floor((15 - k) * random())) + 1;
        // A draw of 0.5 at k = 0 gives pick = floor(7.5) + 1 = 8.
        order[k] = remaining[pick - 1];
        remaining.erase(remaining.begin() + (pick - 1));
    }
    return order;
}

void deal(Board &board, const Random &random)
{
    // Copied first, because place() overwrites positions that later pieces still have to take.
    std::array<Pos, cellCount> captured{};
    for (int n = 1; n <= cellCount; ++n)
        captured[n - 1] = board.at(n);

    const auto w = pickOrder(random);
    for (int n = 1; n <= cellCount; ++n)
        board.place(n, captured[w[n - 1] - 1]);

    // One exchange flips the inversion parity and leaves the blank's distance unchanged.
    if (!board.isSolvable()) {
        const Pos one = board.at(1);
        board.place(1, board.at(2));
        board.place(2, one);
    }
}

}
