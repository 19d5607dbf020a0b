#!/usr/bin/env bash
# Every folder of src/ includes only from itself and the folders below it, and no two
# headers or sources of one folder include each other round in a circle.
set -euo pipefail
src=$(cd "$(dirname "$0")/../../src" && pwd)
declare -A allowed=(
  [files]="files"
  [desktop]="desktop"
  [game]="game"
  [solver]="solver game"
  [records]="records files desktop"
  [palette]="palette files"
  [shared]="shared records palette game solver files desktop"
  [controls]="controls shared records palette game solver files desktop"
  [reader]="reader controls shared records palette game solver files desktop"
  [windows]="windows reader controls shared records palette game solver files desktop"
  [app]="app windows reader controls shared records palette game solver files desktop"
)
status=0
for folder in "${!allowed[@]}"; do
  [ -d "$src/$folder" ] || continue
  while IFS=: read -r file include; do
    target=${include%%/*}
    [ -n "${allowed[$target]:-}" ] || continue # not a folder of src/ (a resource)
    case " ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "$file includes $include: $folder may not lean on $target"; status=1 ;;
    esac
  done < <(grep -oE '^#include "[a-z]+/[^"]+"' -r "$src/$folder" | sed -E 's/#include "([^"]+)"/\1/')
done
# Qt stays out of the rules of the game and out of the solver.
for folder in game solver; do
  [ -d "$src/$folder" ] || continue
  if grep -nE '^#include <Q' -r "$src/$folder"; then
    echo "src/$folder includes Qt"; status=1
  fi
done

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
