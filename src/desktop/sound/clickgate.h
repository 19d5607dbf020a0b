#pragma once

#include <cstdint>

namespace Sound {

// Whether a click may start, judged by what the player hears: a click is still sounding
// from the moment it is written until the sound server reports it played out. Until
// then it is not cut off and no second click joins it. A server that never reports
// back holds the gate only for the longest a click can take to come out.
// Times are microseconds on one monotonic clock, passed in so a test can set them.
class ClickGate
{
public:
    bool sounding(std::uint64_t nowUs) const { return m_playing && nowUs < m_untilUs; }

    bool tryStart(std::uint64_t nowUs, std::uint64_t longestUs)
    {
        if (sounding(nowUs))
            return false;
        m_playing = true;
        m_untilUs = nowUs + longestUs;
        return true;
    }

    // The last click was written and its time is up without the server ever saying it
    // played: the stream it went to is stuck.
    bool unanswered(std::uint64_t nowUs) const { return m_playing && nowUs >= m_untilUs; }

    // The server has played everything written so far, or the stream it went to is gone.
    void playedOut() { m_playing = false; }

private:
    bool m_playing = false;
    std::uint64_t m_untilUs = 0;
};

}
