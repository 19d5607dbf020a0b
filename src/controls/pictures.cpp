/*
 * Draws the dot grids into images, one pixel per 'o' on opaque black; the pictures differ only in
 * grid, dot colour and shift.
 */
#include "controls/pictures.h"

namespace Pictures {

namespace {

template<std::size_t Rows>
QImage fromGrid(const std::array<std::string_view, Rows> &grid, QRgb dot, int shift)
{
    // Five columns give 5 * 2 + 1 = 11 pixels, the last one a dark edge.
    const int width = int(grid[0].size()) * 2 + 1;
    const int height = int(Rows) * 2 + 1;
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 0));
    for (std::size_t row = 0; row < Rows; ++row) {
        for (std::size_t col = 0; col < grid[row].size(); ++col) {
            // setPixel replaces the pixel without blending, so a transparent dot cuts a hole. A
            // shift of 1 puts column 16 at x = 34, the last of 35.
            if (grid[row][col] == 'o')
                image.setPixel(int(col) * 2 + 1 + shift, int(row) * 2 + 1 + shift, dot);
        }
    }
    return image;
}

}

// at() throws for d outside 0 to 9.
QImage digit(int d)
{
    return fromGrid(digitGrid.at(d), qRgba(0, 0, 0, 0), 0);
}

QImage newNormal()
{
    return fromGrid(newGrid, qRgba(0, 0, 0, 0), 0);
}

QImage newPressed()
{
    return fromGrid(newGrid, qRgb(0x80, 0x80, 0x80), 1);
}

}
