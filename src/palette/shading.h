#pragma once

#include <QColor>

#include <array>

// The colours of one tile frame, all derived from one chosen colour. Components are kept
// as read (a hand-edited set.pib may hold 300); composing a QColor clamps them.
namespace Palette {

struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb &) const = default;
};

inline constexpr Rgb defaultColour{0, 255, 0};

// A component above 255 counts as 255, one below 0 as 0.
QColor compose(Rgb c);

// One nested outline of a frame: 1 is the outermost, 4 the innermost.
struct TileColours
{
    std::array<Rgb, 4> lev; // left edges
    std::array<Rgb, 4> ver; // top edges
    std::array<Rgb, 4> pra; // right edges
    std::array<Rgb, 4> niz; // bottom edges
    Rgb fill;
    Rgb chosen; // what the hidden fonob1 holds: the displays' background
    bool operator==(const TileColours &) const = default;
};

// c - k * (c / 11) to the nearest integer: eleven elevenths is the chosen colour itself.
int shade(int component, int k);

// The shading of the palette window's sample tile: the left and top edges run from the
// chosen colour down to 8/11 of it, the face is 7/11, the right and bottom edges 6/11 to 3/11.
TileColours Raskr(Rgb chosen);

}
