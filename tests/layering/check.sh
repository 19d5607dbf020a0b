#!/usr/bin/env bash
# Every folder of src/ includes only from itself and the folders below it, and no two
# headers or sources of one folder include each other round in a circle.
set -euo pipefail
src=$(cd "$(dirname "$0")/../../src" && pwd)
declare -A allowed=(
  [toolkit]="toolkit"
  [game]="game"
  [records]="records toolkit"
  [palette]="palette toolkit"
  [shared]="shared records palette game toolkit"
  [controls]="controls shared records palette game toolkit"
  [reader]="reader controls shared records palette game toolkit"
  [windows]="windows reader controls shared records palette game toolkit"
  [app]="app windows reader controls shared records palette game toolkit"
)
status=0
for folder in "${!allowed[@]}"; do
  while IFS=: read -r file include; do
    target=${include%%/*}
    [ -n "${allowed[$target]:-}" ] || continue # not a folder of src/ (a resource)
    case " ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "$file includes $include: $folder may not lean on $target"; status=1 ;;
    esac
  done < <(grep -oE '^#include "[a-z]+/[^"]+"' -r "$src/$folder" | sed -E 's/#include "([^"]+)"/\1/')
done
# Qt stays out of the rules of the game.
if grep -nE '^#include <Q' -r "$src/game"; then
  echo "src/game includes Qt"; status=1
fi

# Circles: follow the includes between the files of src/ (a .cpp counts as its header).
declare -A edges=()
while IFS=: read -r file include; do
  from=${file#"$src/"}; from=${from%.*}
  to=${include%.*}
  [ "$from" = "$to" ] || edges[$from]+=" $to"
done < <(grep -oE '^#include "[a-z]+/[^"]+"' -r "$src" | sed -E 's/#include "([^"]+)"/\1/')
declare -A state=()
visit() {
  local node=$1 next
  state[$node]=open
  for next in ${edges[$node]:-}; do
    if [ "${state[$next]:-}" = open ]; then
      echo "include circle through $node and $next"; status=1
    elif [ -z "${state[$next]:-}" ]; then
      visit "$next"
    fi
  done
  state[$node]=done
}
for node in "${!edges[@]}"; do
  [ -n "${state[$node]:-}" ] || visit "$node"
done
[ $status -eq 0 ] && echo "layering: every include runs one way, no circles"
exit $status
