#pragma once

#include <array>

// The bevelled frame under every cell: a fill rectangle inside four nested outlines.
// Cell 0's frame is the template; the layout step moves a copy of it to every cell.
namespace Game {

struct Line
{
    int x1, y1, x2, y2;
    bool operator==(const Line &) const = default;
};

struct Rect
{
    int left, top, width, height;
    bool operator==(const Rect &) const = default;
};

// The sixteen line arrays, in the order the layout step visits them.
enum LineArray {
    lev1, lev2, lev3, lev4, // left sides, outermost first
    ver1, ver2, ver3, ver4, // top sides
    pra1, pra2, pra3, pra4, // right sides
    niz1, niz2, niz3, niz4, // bottom sides
    lineArrayCount
};

// Cell 0's outlines, in twips of the board.
inline constexpr std::array<Line, lineArrayCount> frameTemplate = {{
    {120, 950, 120, 230}, // lev1
    {130, 255, 130, 940}, // lev2
    {145, 265, 145, 925}, // lev3
    {160, 890, 160, 265}, // lev4
    {945, 240, 120, 240}, // ver1
    {135, 250, 940, 250}, // ver2
    {150, 265, 925, 265}, // ver3
    {165, 280, 910, 280}, // ver4
    {960, 240, 960, 960}, // pra1
    {945, 255, 945, 955}, // pra2
    {930, 270, 930, 940}, // pra3
    {910, 285, 910, 920}, // pra4
    {120, 960, 975, 960}, // niz1
    {135, 945, 950, 945}, // niz2
    {150, 930, 940, 930}, // niz3
    {165, 910, 930, 910}, // niz4
}};

inline constexpr Rect fillTemplate{175, 295, 750, 630};

struct CellFrames
{
    std::array<Rect, 16> shape1{};
    std::array<std::array<Line, 16>, lineArrayCount> lines{}; // lines[array][cell]
};

// The frames as the window's design holds them: only cell 0 is where it belongs.
CellFrames designFrames();

// Places the frames of cells 1 to 15: first the rest of the top row from cell 0, then
// every lower row from the top-row cell of its column.
void layoutCellFrames(CellFrames &frames);

}
