// Counts the clicks in a recording: raw signed 16-bit little-endian mono samples. A click
// is a run of samples above the noise floor; runs closer than the gap are one click.
// Prints the count and, for each click, its length in samples.
// Usage: countclicks recording.raw rate
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s recording.raw rate\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const long rate = std::atol(argv[2]);
    const long gap = rate / 20; // 50 ms of quiet parts two clicks
    const int floor = 600;      // the click peaks near 14000; the null sink's silence is 0
    long clicks = 0;
    long start = -1;
    long lastLoud = -gap - 1;
    std::vector<long> lengths;
    const long n = long(bytes.size() / 2);
    for (long i = 0; i < n; ++i) {
        const auto s = std::int16_t(std::uint8_t(bytes[2 * i]) | (std::uint8_t(bytes[2 * i + 1]) << 8));
        if (std::abs(int(s)) < floor)
            continue;
        if (i - lastLoud > gap) {
            if (start >= 0)
                lengths.push_back(lastLoud - start + 1);
            ++clicks;
            start = i;
        }
        lastLoud = i;
    }
    if (start >= 0)
        lengths.push_back(lastLoud - start + 1);
    std::printf("%ld", clicks);
    for (long l : lengths)
        std::printf(" %ld", l);
    std::printf("\n");
    return 0;
}
