#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

// Every place and size in the game is kept in twips; pixels appear only here, where a
// widget is placed or a picture is painted. 15 twips make one pixel at 96 dots per inch.
namespace Twips {

inline constexpr int perPixel = 15;

inline int toPx(double twips) { return int(std::floor(twips / perPixel + 0.5)); }
inline int fromPx(int px) { return px * perPixel; }

inline QPoint point(double left, double top) { return {toPx(left), toPx(top)}; }
inline QSize size(double width, double height) { return {toPx(width), toPx(height)}; }
// The size is converted on its own, so that equal sizes stay equal wherever they stand.
inline QRect rect(double left, double top, double width, double height)
{
    return {point(left, top), size(width, height)};
}

}
