#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a bounded time from the seeds kept in
# fuzz/seeds (and the rules document itself). Usage: fuzz/run.sh [seconds-per-target]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
secs=${1:-${SDVIG_FUZZ_SECONDS:-20}}
build=$top/build/fuzz
command -v clang++ >/dev/null || { echo "SKIP: clang++ is not installed"; exit 77; }

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null || exit 1
cmake --build "$build" >/dev/null || { cmake --build "$build"; exit 1; }

passed=0 failed=0
for target in records settings rtf; do
  seeds=$here/seeds/$target
  [ "$target" = rtf ] && seeds=$top/resources
  work=$(mktemp -d)
  log=$work/log
  ASAN_OPTIONS=detect_leaks=0 "$build/fuzz_$target" -max_total_time="$secs" -timeout=5 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work" "$seeds" >"$log" 2>&1
  rc=$?
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
  if [ $rc -eq 0 ]; then
    echo "fuzz_$target: ${runs:-?} runs in ${secs}s, no crash, no hang, no sanitizer report"
    passed=$((passed + 1))
  else
    echo "fuzz_$target: FAILED (exit $rc)"; tail -40 "$log"
    ls "$work"/crash-* "$work"/timeout-* 2>/dev/null
    failed=$((failed + 1))
  fi
  rm -rf "$work"
done
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
