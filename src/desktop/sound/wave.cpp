/*
 * Walks the chunks of a RIFF image once, taking format fields from one chunk and a view of the
 * sample bytes from a later one, then checks the values together at the end. The helpers do no
 * bounds checks, so the walk proves that bytes exist before it reads them.
 */
#include "wave.h"

namespace Sound {

namespace {
// Goes from the highest byte down, so the bytes 01 02 give 0x0201, or 513. More than four bytes
// would not fit the result.
std::uint32_t le(std::span<const unsigned char> b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

bool tagAt(std::span<const unsigned char> b, std::size_t at, const char (&tag)[5])
{
    for (std::size_t i = 0; i < 4; ++i) {
        if (b[at + i] != static_cast<unsigned char>(tag[i]))
            return false;
    }
    return true;
}
}

std::optional<Wave> parseWave(std::span<const unsigned char> image)
{
    if (image.size() < 12 || !tagAt(image, 0, "RIFF") || !tagAt(image, 8, "WAVE"))
        return std::nullopt;
    // A RIFF size that overstates the image is trusted no further than the image goes.
    const std::size_t end = std::min<std::size_t>(image.size(), std::size_t(le(image, 4, 4)) + 8);
    Wave wave;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= end) {
        const std::size_t size = le(image, at + 4, 4);
        const std::size_t body = at + 8;
        // Compared by subtraction because the loop condition keeps body within end.
        if (size > end - body)
            return std::nullopt;
        if (tagAt(image, at, "fmt ")) {
            if (size < 16 || le(image, body, 2) != 1)
                return std::nullopt;
            wave.channels = std::uint16_t(le(image, body + 2, 2));
            wave.rate = le(image, body + 4, 4);
            wave.bitsPerSample = std::uint16_t(le(image, body + 14, 2));
            haveFormat = true;
        } else if (tagAt(image, at, "data")) {
            if (!haveFormat)
                return std::nullopt;
            wave.samples = image.subspan(body, size);
            break;
        }
        // Chunks start on even offsets: one at 12 with 5 bytes has its body at 20 and is followed
        // at 26, not 25.
        at = body + size + (size & 1);
    }
    // These checks must precede the remainder below, where zero channels would mean dividing by
    // zero.
    if (!haveFormat || wave.samples.empty() || wave.channels < 1 || wave.channels > 8 || wave.rate < 1000
        || wave.rate > 384000 || (wave.bitsPerSample != 8 && wave.bitsPerSample != 16))
        return std::nullopt;
    // A torn last frame is not played.
    wave.samples = wave.samples.first(wave.samples.size() - wave.samples.size() % wave.frameBytes());
    if (wave.samples.empty())
        return std::nullopt;
    return wave;
}

}
