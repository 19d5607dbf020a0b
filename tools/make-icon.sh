#!/usr/bin/env bash
# Draws the window icon: a small board of green bevelled tiles with one cell blank.
# Needs ImageMagick. Writes resources/icons/sdvigayka.png (64 x 64) and the hicolor sizes.
set -euo pipefail
cd "$(dirname "$0")/.."
out=resources/icons
mkdir -p "$out"
args=(-size 64x64 xc:'#000000' -fill '#d4d0c8' -draw 'rectangle 2,2 61,61')
for row in 0 1 2 3; do
  for col in 0 1 2 3; do
    [ "$row$col" = 33 ] && continue
    x=$((4 + col * 15)); y=$((4 + row * 15))
    args+=(-fill '#00ff00' -draw "rectangle $x,$y $((x + 12)),$((y + 12))")
    args+=(-fill '#00a200' -draw "rectangle $((x + 3)),$((y + 3)) $((x + 12)),$((y + 12))")
    args+=(-fill '#00b900' -draw "rectangle $((x + 3)),$((y + 3)) $((x + 9)),$((y + 9))")
  done
done
convert "${args[@]}" "$out/sdvigayka.png"
