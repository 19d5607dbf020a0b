/*
 * Builds all sixteen cell frames from cell 0's template, first as identical copies, then shifted
 * by the board's pitch.
 */
#include "game/cellframes.h"

#include "game/board.h"

namespace Game {

CellFrames designFrames()
{
    CellFrames f;
    // Widths and heights are set only here; the layout step changes just left and top.
    f.shape1.fill(fillTemplate);
    for (int a = 0; a < lineArrayCount; ++a)
        f.lines[a].fill(frameTemplate[a]);
    return f;
}

void layoutCellFrames(CellFrames &f)
{
    for (int k = 1; k <= 3; ++k) {
        const int dx = pitchX * k;
        f.shape1[k].left = f.shape1[0].left + dx;
        f.shape1[k].top = f.shape1[0].top;
        for (auto &line : f.lines) {
            line[k] = {line[0].x1 + dx, line[0].y1, line[0].x2 + dx, line[0].y2};
        }
    }
    // Needs the finished top row: cell 6 is cell 2 moved down by 840.
    for (int c = 0; c < 4; ++c) {
        for (int r = 1; r <= 3; ++r) {
            const int n = c + 4 * r;
            const int dy = pitchY * r;
            f.shape1[n].top = f.shape1[c].top + dy;
            f.shape1[n].left = f.shape1[c].left;
            for (auto &line : f.lines) {
                line[n] = {line[c].x1, line[c].y1 + dy, line[c].x2, line[c].y2 + dy};
            }
        }
    }
}

}
