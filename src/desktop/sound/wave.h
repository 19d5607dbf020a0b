#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Sound {

// The part of a RIFF WAVE image that a sound server needs: the sample format and
// the sample bytes, pointing into the image.
struct Wave
{
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bitsPerSample = 0; // 8 (unsigned) or 16 (signed, little-endian)
    std::span<const unsigned char> samples;

    std::size_t frameBytes() const { return std::size_t(channels) * (bitsPerSample / 8); }
};

// Reads a PCM WAVE image; chunks other than "fmt " and "data" are skipped. Nothing when
// the image is damaged or holds a format other than 8- or 16-bit PCM.
std::optional<Wave> parseWave(std::span<const unsigned char> image);

}
