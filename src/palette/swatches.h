#pragma once

#include "palette/shading.h"

#include <array>

// The colour strip of the palette window: 261 swatches in two rows. Row 1 runs once
// around the hue circle in steps of 10, row 2 is a grey ramp in steps of 1. Places are
// in twips of the frame that holds the strip.
namespace Palette {

inline constexpr int swatchCount = 261;

// One component along a run: base + step × (i − origin).
struct Ramp
{
    int base;
    int step;
};

struct SwatchRun
{
    int first;
    int last;
    int row;
    int origin;
    Ramp red;
    Ramp green;
    Ramp blue;
};

inline constexpr SwatchRun swatchRuns[] = {
    // first last row origin  red          green        blue
    {0,   0,   1, 0,   {255, 0},    {0, 0},      {0, 0}},
    {1,   25,  1, 0,   {255, 0},    {0, 10},     {0, 0}},
    {26,  50,  1, 25,  {255, -10},  {255, 0},    {0, 0}},
    {51,  75,  1, 50,  {0, 0},      {255, 0},    {0, 10}},
    {76,  100, 1, 75,  {0, 0},      {255, -10},  {255, 0}},
    {101, 125, 1, 100, {0, 10},     {0, 0},      {255, 0}},
    {126, 150, 1, 125, {255, 0},    {0, 0},      {255, -10}},
    {151, 260, 2, 150, {255, -1},   {255, -1},   {255, -1}},
};

constexpr const SwatchRun &swatchRun(int i)
{
    for (const SwatchRun &run : swatchRuns) {
        if (i >= run.first && i <= run.last)
            return run;
    }
    return swatchRuns[0];
}

constexpr Rgb swatchColour(int i)
{
    const SwatchRun &run = swatchRun(i);
    const auto at = [&](Ramp c) { return c.base + c.step * (i - run.origin); };
    return {at(run.red), at(run.green), at(run.blue)};
}

struct PlaceTw
{
    double left;
    double top;
    double width;
    double height;
};

// c1(0), the swatch the window's design holds; every other one is placed from it.
inline constexpr PlaceTw firstSwatch{120, 240, 30, 375};

// Top = T + topShare × H, Left = L + leftOffset + W × (i − origin), with L, T, W, H
// those of the first swatch. Row 2 starts right of the sample tile's frame.
struct RowPlace
{
    int row;
    double topShare;
    double leftOffset;
    int origin;
};

inline constexpr RowPlace rowPlaces[] = {
    {1, 0.0, 0, 0},
    {2, 1.27, 1200, 150},
};

constexpr PlaceTw swatchPlace(int i)
{
    const auto [L, T, W, H] = firstSwatch;
    const RowPlace &p = rowPlaces[swatchRun(i).row - 1];
    return {L + p.leftOffset + W * (i - p.origin), T + p.topShare * H, W, H};
}

// The frames around the rows: Line1 to Line4 black around row 1, Line5 to Line8 in the
// window-text colour around row 2.
enum class FrameInk { black, windowText };

struct FrameLine
{
    int number; // Line1 ... Line8
    FrameInk ink;
    double x1, y1, x2, y2;
};

// The lines in the order they are placed, from the strip as it has been built: the
// first swatch, the first of row 2 and the number of swatches. The right edges take
// their x from the end of the bottom edge.
constexpr std::array<FrameLine, 8> frameLines(PlaceTw c0, PlaceTw c151, int count)
{
    const auto [L, T, W, H] = c0;
    const double L2 = c151.left, T2 = c151.top, H2 = c151.height;
    const FrameLine line1{1, FrameInk::black, L, T, L, T + H};
    const FrameLine line2{2, FrameInk::black, L, T, L + 151 * W, T};
    const FrameLine line4{4, FrameInk::black, L, T + H, L + 151 * W, T + H};
    const FrameLine line3{3, FrameInk::black, line4.x2, line2.y1, line4.x2, line4.y1};
    const FrameLine line5{5, FrameInk::windowText, L2, T2, L2, T2 + H2};
    const FrameLine line6{6, FrameInk::windowText, L2, T2, L2 + (count - 151) * W, T2};
    const FrameLine line8{8, FrameInk::windowText, L2, T2 + H2, L2 + (count - 151) * W, T2 + H2};
    const FrameLine line7{7, FrameInk::windowText, line8.x2, line6.y1, line8.x2, line8.y1};
    return {line1, line2, line4, line3, line5, line6, line8, line7};
}

}
