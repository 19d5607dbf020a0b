#!/usr/bin/env bash
# The records code with real faults under it, and best.pib compared byte for byte before
# and after each: every open of best.pib failing, saves killed half way, the temporary
# file refused for each reason, a rename across file systems, a descriptor table that is
# full, a file system without locks, and a small disk of the test's own that runs out of
# room or turns read-only.
# Usage: faults.sh path/to/recordsdriver
set -uo pipefail
driver=$(realpath "$1")
failed=0
fail() { echo "FAIL: $*"; failed=1; }

command -v strace >/dev/null || { echo "SKIP: strace is missing"; exit 77; }
strace -o /dev/null true 2>/dev/null || { echo "SKIP: strace may not trace here (ptrace refused)"; exit 77; }

work=$(mktemp -d)
out=$work/out
mnt=
cleanup() {
  [ -n "$mnt" ] && umount "$mnt" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

records=$'Vasya, 12\r\nPetya, 50\r\nMasha, 61\r\nKolya, 90\r\nOlya, 99\r\n'
withAnn=$'Vasya, 12\r\nPetya, 50\r\nMasha, 61\r\nAnn, 80\r\nKolya, 90\r\n'
saveFailed="message: Не удалось сохранить таблицу рекордов:"
asItWas="В файле осталась прежняя таблица. Новый рекорд будет виден в таблице рекордсменов до выхода из игры."
inMemory="table: Vasya 12;Petya 50;Masha 61;Ann 80;Kolya 90;"

# A fresh folder with the player's five records in best.pib; the case runs inside it.
fresh() {
  local dir=$work/$1
  mkdir -p "$dir" && cd "$dir" || exit 1
  printf '%s' "$records" >best.pib
}
holds() { # expected-bytes
  [ "$(cat best.pib; echo .)" = "$1." ]
}
only_best_pib() {
  [ "$(ls -A)" = best.pib ]
}
# Runs the driver under strace with the given options; its output goes to out.
traced() { # strace-options... -- driver-arguments...
  local opts=()
  while [ "$1" != -- ]; do opts+=("$1"); shift; done
  shift
  { strace -f -o /dev/null "${opts[@]}" "$driver" "$@" >"$out" 2>"$work/err"; } 2>/dev/null
}
expect_out() { # case expected-output
  local got
  got=$(cat "$out")
  [ "$got" = "$2" ] || fail "$1: the player was shown:"$'\n'"$got"$'\n'"instead of:"$'\n'"$2"
}

# Every open of best.pib fails with an I/O error, as on a failing disk. The game cannot
# know what the file holds, so it neither copies nor replaces it; the record stays in this
# run's table. Afterwards the player's records are there as they were.
fresh eio
traced -P best.pib -e trace=openat -e inject=openat:error=EIO -- load save Ann 80 load
unreadable="$saveFailed файл best.pib не читается (сбой диска), он оставлен как был."
# One message for the reading, which says what happened: no word of a file lost or
# made anew.
expect_out "every open fails with EIO" "message: Информация: файл лучших результатов Best.pib | не читается (сбой диска), он оставлен как был. Пока что в игре действует таблица по умолчанию.
$unreadable | Новый рекорд будет виден в таблице рекордсменов до выхода из игры.
table: Zubrik 73;Ann 80;Doom  107;Killer  146;Comet  210;"
holds "$records" || fail "every open fails with EIO: best.pib changed"
only_best_pib || fail "every open fails with EIO: left in the folder: $(ls -A)"
"$driver" load >"$out"
expect_out "after the disk came back" "table: Vasya 12;Petya 50;Masha 61;Kolya 90;Olya 99;"

# No descriptor free: best.pib cannot be opened, so again nothing is written over it.
# Under the sanitizers, which need descriptors of their own, the tracer fails the opens.
fresh emfile
"$driver" --no-free-files load save Ann 80 >"$out" 2>/dev/null
if [ $? = 77 ]; then
  traced -P best.pib -e trace=openat -e inject=openat:error=EMFILE -- load save Ann 80
fi
grep -qxF "$saveFailed файл best.pib не читается (у игры открыто слишком много файлов), он оставлен как был. | Новый рекорд будет виден в таблице рекордсменов до выхода из игры." "$out" \
  || fail "no free descriptor: $(cat "$out")"
holds "$records" || fail "no free descriptor: best.pib changed"
only_best_pib || fail "no free descriptor: left in the folder: $(ls -A)"

# Saves killed at the moment they sync their temporary file. best.pib stays whole each
# time, the next save takes the one leftover away, and the player's own files that look
# like temporary files stay, however old.
fresh killed
for name in best.pib.Backup best.pib.copy01 best.pib.2024ok best.pib.Ab3dE9; do
  printf 'mine\r\n' >"$name"
  touch -d '1 hour ago' "$name"
done
for round in $(seq 100); do
  traced -e trace=fdatasync -e inject=fdatasync:signal=KILL -- load save Ann 80
  holds "$records" || { fail "killed save $round: best.pib changed"; break; }
  left=$(ls -A | grep -c 'sdvigayka-save')
  [ "$left" -le 1 ] || { fail "killed save $round: $left temporary files left"; break; }
done
"$driver" load save Ann 80 >"$out"
expect_out "the save after 100 killed ones" "$inMemory"
holds "$withAnn" || fail "the save after 100 killed ones: best.pib does not hold the new record"
[ "$(ls -A | tr '\n' ' ')" = "best.pib best.pib.2024ok best.pib.Ab3dE9 best.pib.Backup best.pib.copy01 " ] \
  || fail "after 100 killed saves the folder holds: $(ls -A | tr '\n' ' ')"
for name in best.pib.Backup best.pib.copy01 best.pib.2024ok best.pib.Ab3dE9; do
  [ "$(cat "$name")" = $'mine\r' ] || fail "the player's $name changed"
done

# On a file system without locks a leftover is known by its age alone: one a minute old
# goes, a fresh one may be a save running now and stays.
fresh nolocks
printf 'Zubrik, 73\r\n' >best.pib.sdvigayka-save.0ld000
printf 'Zubrik, 73\r\n' >best.pib.sdvigayka-save.New000
touch -d '2 minutes ago' best.pib.sdvigayka-save.0ld000
traced -e trace=flock -e inject=flock:error=ENOLCK -- load save Ann 80
expect_out "without locks" "$inMemory"
# Said once on standard error, however many saves and readings went without.
[ "$(grep -c 'файловая система не даёт блокировок' "$work/err")" = 1 ] \
  || fail "without locks: standard error holds: $(cat "$work/err")"
holds "$withAnn" || fail "without locks: best.pib does not hold the new record"
[ "$(ls -A | tr '\n' ' ')" = "best.pib best.pib.sdvigayka-save.New000 " ] \
  || fail "without locks the folder holds: $(ls -A | tr '\n' ' ')"

# Two copies of the game saving at once in one folder: the first held in the middle of
# its save (at its reading, its sync or its rename) while it holds the lock, the second
# started then. Each must find the other's record: both are in best.pib.
withBoth=$'Vasya, 12\r\nPetya, 50\r\nMasha, 61\r\nAnn, 80\r\nBob, 85\r\n'
# Whether the process holds a lock of its own (flock, as the saves take it).
holds_lock() { grep -q "FLOCK .* $1 " /proc/locks; }
# Starts the first copy's save of Ann, 80 under strace with the given options, in the
# background ($tracer), and waits until the copy ($first) holds the lock, for as long as
# it runs; false if it never took it.
first_holding() { # strace options
  # shellcheck disable=SC2086
  strace -f -o /dev/null $1 "$driver" save Ann 80 >"$work/first" 2>"$work/err" &
  tracer=$!
  first=
  while kill -0 "$tracer" 2>/dev/null; do
    first=$(pgrep -P "$tracer" -x recordsdriver)
    [ -n "$first" ] && holds_lock "$first" && return 0
    sleep 0.01
  done
  false
}
for held in "its reading:-P best.pib -e trace=read -e inject=read:delay_enter=1500000" \
            "its sync:-e trace=fdatasync -e inject=fdatasync:delay_enter=1500000" \
            "its rename:-e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:delay_enter=1500000"; do
  where=${held%%:*} opts=${held#*:}
  fresh "two-${where// /-}"
  if ! first_holding "$opts"; then
    fail "two copies, the first held at $where: it never took the lock"
    wait "$tracer"
    continue
  fi
  "$driver" save Bob 85 >"$work/second"
  wait "$tracer"
  holds "$withBoth" || fail "two copies, the first held at $where: best.pib holds: $(tr '\r\n' '| ' <best.pib)"
  only_best_pib || fail "two copies, the first held at $where: left in the folder: $(ls -A)"
done

# A copy stopped while it holds the save (a stopped terminal, a debugger), for longer than
# the other waits: before its check that best.pib is still the file it read, and after
# it, at its rename. The second copy waits, then saves without the lock; the first, when
# it goes on, finds the second's table and puts its record into it. Neither is lost.
for held in "its sync:-e trace=fdatasync -e inject=fdatasync:delay_enter=25000000:when=1" \
            "its rename:-e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:delay_enter=25000000:when=1"; do
  where=${held%%:*} opts=${held#*:}
  fresh "stopped-${where// /-}"
  if ! first_holding "$opts"; then
    fail "a copy stopped at $where: it never took the lock"
    wait "$tracer"
    continue
  fi
  "$driver" save Bob 85 >"$work/second"
  holds_lock "$first" || fail "a copy stopped at $where: it went on before the second had saved"
  grep -qx 'wait: другая копия игры держит best.pib' "$work/second" \
    || fail "a copy stopped at $where: the second was not told it waits: $(cat "$work/second")"
  [ "$(cat best.pib; echo .)" = $'Vasya, 12\r\nPetya, 50\r\nMasha, 61\r\nBob, 85\r\nKolya, 90\r\n.' ] \
    || fail "a copy stopped at $where: the second's save holds: $(tr '\r\n' '| ' <best.pib)"
  wait "$tracer"
  holds "$withBoth" || fail "a copy stopped at $where: best.pib holds: $(tr '\r\n' '| ' <best.pib)"
  only_best_pib || fail "a copy stopped at $where: left in the folder: $(ls -A)"
  grep -q '^message' "$work/first" "$work/second" && fail "a copy stopped at $where: a message: $(cat "$work/first" "$work/second")"
done

# The temporary file refused: only a folder that takes no new file lets the save write
# best.pib where it stands; any other reason fails the save and leaves best.pib whole.
# The open that makes the temporary file is found by counting the opens of a clean run.
fresh count
strace -f -o trace -e trace=openat "$driver" load save Ann 80 >/dev/null 2>&1
create=$(grep -n 'openat(' trace | grep 'sdvigayka-save' | grep O_CREAT | head -1 | cut -d: -f1)
[ -n "$create" ] || fail "no temporary file is made by a save"
for fault in "EIO сбой диска" "ENOSPC на диске нет места" "EMFILE у игры открыто слишком много файлов" \
             "EDQUOT исчерпана дисковая квота" "EACCES -" "EPERM -" "EROFS -"; do
  error=${fault%% *} reason=${fault#* }
  fresh "$error"
  traced -e trace=openat -e inject=openat:error="$error":when="$create" -- load save Ann 80
  if [ "$reason" = - ]; then
    expect_out "temporary file refused with $error" "$inMemory"
    holds "$withAnn" || fail "temporary file refused with $error: not written where it stands"
  else
    expect_out "temporary file refused with $error" "$saveFailed $reason. | $asItWas
$inMemory"
    holds "$records" || fail "temporary file refused with $error: best.pib changed"
  fi
  only_best_pib || fail "temporary file refused with $error: left in the folder: $(ls -A)"
done

# A write where it stands that stops half way: the folder takes no temporary file, and
# the file may not grow past its old size (the new name is longer), so the first bytes
# are new and the rest is gone. The message may not call that the old table. (Through a
# pipe, which the size limit does not touch, the messages reach the test whole.)
fresh torn
( trap '' XFSZ; exec prlimit --fsize=${#records} strace -f -o /dev/null -e trace=openat \
    -e inject=openat:error=EACCES:when="$create" "$driver" load save Annabel 80 2>/dev/null ) | cat >"$out"
expect_out "a write in place cut short" "$saveFailed превышен допустимый размер файла. | Файл best.pib мог остаться недописанным. Новый рекорд будет виден в таблице рекордсменов до выхода из игры.
table: Vasya 12;Petya 50;Masha 61;Annabel 80;Kolya 90;"
[ "$(head -c 34 best.pib)" = $'Vasya, 12\r\nPetya, 50\r\nMasha, 61\r\nA' ] \
  || fail "a write in place cut short: not cut where the test cut it: $(tr '\r\n' '| ' <best.pib)"

# A rename across file systems and a rename the disk fails: the old file stays, and the
# temporary file goes.
for fault in "EXDEV best.pib лежит на другой файловой системе, чем папка с ним" "EIO сбой диска"; do
  error=${fault%% *} reason=${fault#* }
  fresh "rename-$error"
  traced -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:error="$error" -- load save Ann 80
  expect_out "rename fails with $error" "$saveFailed $reason. | $asItWas
$inMemory"
  holds "$records" || fail "rename fails with $error: best.pib changed"
  only_best_pib || fail "rename fails with $error: left in the folder: $(ls -A)"
done

# A small disk of the test's own, where it may mount one (as root): with no file left to
# make the save fails and best.pib stays as it was; turned read-only, likewise.
mnt=$work/disk
mkdir -p "$mnt"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=256k,nr_inodes=4 sdvig-faults "$mnt" 2>/dev/null; then
  cd "$mnt" || exit 1
  printf '%s' "$records" >best.pib
  n=0
  while { : >"filler$n"; } 2>/dev/null; do n=$((n + 1)); done
  "$driver" load save Ann 80 >"$out"
  expect_out "a disk without a free file" "$saveFailed на диске нет места. | $asItWas
$inMemory"
  holds "$records" || fail "a disk without a free file: best.pib changed"
  [ -z "$(ls -A | grep sdvigayka-save)" ] || fail "a disk without a free file: a temporary file was left"
  rm -f filler*
  # The disk full as the record is saved, and room again before the game ends: the record
  # goes in on the way out, into the table the file holds then.
  n=0
  while { : >"filler$n"; } 2>/dev/null; do n=$((n + 1)); done
  "$driver" load save Ann 80 until-gone filler0 out >"$out" &
  driven=$!
  # The failed save is told while the game waits for the room to come back.
  until grep -q "^$saveFailed" "$out"; do kill -0 "$driven" 2>/dev/null || break; sleep 0.01; done
  grep -q "^$saveFailed" "$out" || fail "a disk full, then room again: the save did not fail: $(cat "$out")"
  rm -f filler*
  wait "$driven"
  holds "$withAnn" || fail "a disk full, then room again: best.pib holds: $(tr '\r\n' '| ' <best.pib)"
  grep -q '^on the way out' "$out" && fail "a disk full, then room again: $(cat "$out")"
  [ -z "$(ls -A | grep sdvigayka-save)" ] || fail "a disk full, then room again: a temporary file was left"
  printf '%s' "$records" >best.pib
  mount -o remount,ro "$mnt"
  "$driver" load save Ann 80 >"$out"
  expect_out "a read-only disk" "$saveFailed диск открыт только для чтения. | $asItWas
$inMemory"
  holds "$records" || fail "a read-only disk: best.pib changed"
  cd "$work" || exit 1
  umount "$mnt" && mnt=
  # best.pib a file mounted on its own, as a sandbox hands one in: it cannot be
  # replaced, and the save says so.
  fresh bound
  printf '%s' "$records" >"$work/elsewhere.pib"
  if mount --bind "$work/elsewhere.pib" best.pib 2>/dev/null; then
    mnt=$PWD/best.pib
    "$driver" load save Ann 80 >"$out"
    expect_out "best.pib mounted on its own" "$saveFailed best.pib занят системой. | $asItWas
$inMemory"
    holds "$records" || fail "best.pib mounted on its own: best.pib changed"
    only_best_pib || fail "best.pib mounted on its own: left in the folder: $(ls -A)"
    umount "$mnt" && mnt=
  fi
else
  echo "note: no small disk of its own could be mounted here (needs root); the tracer's cases stand in"
fi

[ "$failed" = 0 ] && echo "PASS: best.pib unchanged by every fault, saves fail truthfully, leftovers taken away"
exit "$failed"
