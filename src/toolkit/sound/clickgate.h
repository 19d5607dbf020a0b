#pragma once

#include <cstdint>

namespace Sound {

// Whether a click may start, judged by what the player hears: a click written to the
// server comes out of the speaker after the stream's latency and sounds for its own
// length. Until then it is still sounding; it is not cut off and a new one is not heard.
// Times are microseconds on one monotonic clock, passed in so a test can set them.
class ClickGate
{
public:
    bool sounding(std::uint64_t nowUs) const { return m_started && nowUs < m_untilUs; }

    bool tryStart(std::uint64_t nowUs, std::uint64_t latencyUs, std::uint64_t lengthUs)
    {
        if (sounding(nowUs))
            return false;
        m_started = true;
        m_untilUs = nowUs + latencyUs + lengthUs;
        return true;
    }

    std::uint64_t untilUs() const { return m_untilUs; }

private:
    bool m_started = false;
    std::uint64_t m_untilUs = 0;
};

}
