#pragma once

#include <cstdint>
#include <string>

namespace Game {

// One tick of the game clock. The count is a signed 16-bit number and stops at its
// largest value instead of running over into the negative.
constexpr std::int16_t tick(std::int16_t count)
{
    return count < INT16_MAX ? std::int16_t(count + 1) : count;
}

// The display text: three digits with leading zeros, "999" from 1000 on.
std::string clockText(std::int16_t count);

}
