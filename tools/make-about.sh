#!/usr/bin/env bash
# Draws the About window's picture: the board a moment before it is solved, tile 15 one
# step from home, with the clock above it. Needs ImageMagick and the DejaVu fonts.
# Writes resources/about/board.png, 114 x 134: the picture box less its border.
set -euo pipefail
cd "$(dirname "$0")/.."
out=resources/about
mkdir -p "$out"
font=DejaVu-Sans-Bold
args=(-size 114x134 xc:'#d4d0c8')

# The clock: three green digits on black.
args+=(-fill '#000000' -draw 'rectangle 32,4 81,23')
args+=(-font "$font" -pointsize 14 -fill '#00ff00' -annotate +41+20 '042')

# The board: four rows of four cells, 24 pixels each with a 2-pixel black gap.
bx=4; by=26
args+=(-fill '#000000' -draw "rectangle $bx,$by $((bx + 105)),$((by + 105))")
tiles=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 0 15)
for cell in $(seq 0 15); do
  x=$((bx + 2 + (cell % 4) * 26)); y=$((by + 2 + (cell / 4) * 26))
  n=${tiles[$cell]}
  if [ "$n" -eq 0 ]; then
    args+=(-fill '#808080' -draw "rectangle $x,$y $((x + 23)),$((y + 23))")
    continue
  fi
  args+=(-fill '#00ff00' -draw "rectangle $x,$y $((x + 23)),$((y + 23))")
  args+=(-fill '#00a200' -draw "rectangle $((x + 3)),$((y + 3)) $((x + 23)),$((y + 23))")
  args+=(-fill '#00b900' -draw "rectangle $((x + 3)),$((y + 3)) $((x + 20)),$((y + 20))")
  if [ "$n" -lt 10 ]; then tx=$((x + 8)); else tx=$((x + 4)); fi
  args+=(-font "$font" -pointsize 10 -fill '#000000' -annotate "+$tx+$((y + 17))" "$n")
done

# The move to come: an arrow in the blank cell, pointing from tile 15.
ax=$((bx + 2 + 2 * 26 + 21)); ay=$((by + 2 + 3 * 26 + 12))
args+=(-stroke '#ffffff' -strokewidth 2 -draw "line $ax,$ay $((ax - 12)),$ay")
args+=(-stroke none -fill '#ffffff' -draw "polygon $((ax - 17)),$ay $((ax - 11)),$((ay - 5)) $((ax - 11)),$((ay + 5))")

convert "${args[@]}" -strip -depth 8 "$out/board.png"
