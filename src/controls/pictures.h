#pragma once

#include <QImage>

#include <array>
#include <string_view>

// The dot-matrix pictures of the clock digits and the NEW button, drawn from their dot
// grids: 'o' is a dot, '.' is none. Dots stand at the odd pixels, one dark pixel apart.
namespace Pictures {

// Digits 0 to 9, eight rows of five dots each; the zero has its diagonal stroke.
inline constexpr std::array<std::array<std::string_view, 8>, 10> digitGrid = {{
    {".ooo.", "o...o", "o..oo", "o.o.o", "oo..o", "o...o", "o...o", ".ooo."},
    {"..o..", ".oo..", "..o..", "..o..", "..o..", "..o..", "..o..", "..o.."},
    {".ooo.", "o...o", "....o", "...o.", "..o..", ".o...", "o....", "ooooo"},
    {".ooo.", "o...o", "....o", "..oo.", "....o", "....o", "o...o", ".ooo."},
    {"o...o", "o...o", "o...o", "o...o", "ooooo", "....o", "....o", "....o"},
    {"ooooo", "o....", "o....", "oooo.", "....o", "....o", "o...o", ".ooo."},
    {".ooo.", "o...o", "o....", "oooo.", "o...o", "o...o", "o...o", ".ooo."},
    {"ooooo", "....o", "....o", "...o.", "..o..", ".o...", ".o...", ".o..."},
    {".ooo.", "o...o", "o...o", ".ooo.", "o...o", "o...o", "o...o", ".ooo."},
    {".ooo.", "o...o", "o...o", "o...o", ".oooo", "....o", "o...o", ".ooo."},
}};

inline constexpr std::array<std::string_view, 8> newGrid = {
    "o...o.ooooo.o...o",
    "o...o.o.....o...o",
    "oo..o.o.....o...o",
    "o.o.o.ooo...o...o",
    "o..oo.o.....o.o.o",
    "o...o.o.....oo.oo",
    "o...o.o.....o...o",
    "o...o.ooooo.o...o",
};

// 11 x 17 pixels: opaque black with transparent dots, for the background to show through.
QImage digit(int d);
// 35 x 17 pixels, the normal NEW picture: black with transparent dots.
QImage newNormal();
// 35 x 17 pixels, the pressed NEW picture: opaque black with grey #808080 dots, each
// one pixel further right and one further down.
QImage newPressed();

}
