#!/usr/bin/env bash
# The game directory is the door's: it holds what callers type and whatever the door's
# account puts there. numdraw, often run from root's crontab, must reach no further than
# that account could, never pass a name on to a terminal or printer as a command, never
# write a bulletin over a game file, and never hang or exhaust memory on an odd file.
#   bash numdraw_untrusted_files.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
source_dir=$(cd "${2:?source dir}" && pwd)
numdraw="$build/numdraw"
[ -x "$numdraw" ] || { echo "numdraw not built at $numdraw"; exit 1; }
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

fresh_game() {  # fresh_game: the sample game (a calling night) in $work/game
  rm -rf "$work/game"
  cp -r "$source_dir/data/sample-game" "$work/game"
}
# Every entry with its kind and size, and the bytes of the regular files (a FIFO is never read).
snapshot() { (cd "$work/game" && find . -printf '%p %y %s\n' | sort && find . -type f -exec md5sum {} + | sort); }
# run [ENV=VALUE...] -- ARG...: numdraw as cron runs it, bounded in time; status in $status.
run() {
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  (cd "$work/game" && env -u TERM "${env[@]}" timeout -s KILL 10 "$numdraw" "$@" >"$work/out" 2>"$work/err" </dev/null)
  status=$?
}
expect_said() { grep -qF -- "$1" "$work/out" || { fail "$2: not said: [$1]"; sed 's/^/    /' "$work/out"; }; }

# A player whose name holds ESC sequences, C1 and C0 bytes, flagged tonight: the printer
# line and, on the last night, both high-score bulletins carry the name without them.
name=$'J\e]0;owned\aOE\e[2J \x9b5n\x01\x7fX'
fresh_game
printf '%s\r\n 1 \r\n 1 \r\n 0 \r\n' "$name" > "$work/game/Bingo.002"
for row in 1 2 3 4 5; do printf ' 1  2  3  4  5 \r\n' >> "$work/game/Bingo.002"; done
run BINGO_LPT1="$work/printer" BINGO_LPT2=none BINGO_LPT3=none -- Bingo.CFG EVENT
[ "$status" = 0 ] || fail "a name with control bytes: status $status"
grep -q "Bob\|J" "$work/game/Bingo.Win" || fail "the winner is not in Bingo.Win"
cmp -s <(printf '%s\r\n' "$name") "$work/game/Bingo.Win" || fail "Bingo.Win does not keep the name byte for byte"
LC_ALL=C grep -q $'[\x01-\x08\x0b\x0c\x0e-\x1f\x7f\x9b]' "$work/printer" && fail "the printer got a control byte"
grep -qF 'NumDraw has confirmed J ]0;owned OE [2J  5n  X has a bingo.' "$work/printer" ||
  fail "the printer line lost the name's other characters: $(cat -v "$work/printer")"
# The last night: the winner enters "Winners" whole and the bulletins without the bytes.
printf ' 4  5  3  2  3  70  40  0  1  0 \r\n' > "$work/game/Bingo.000"
run -- Bingo.CFG EVENT
[ "$status" = 0 ] || fail "the last night: status $status"
grep -qF "$name" "$work/game/Winners" || fail "Winners does not keep the name byte for byte"
for bulletin in Bingo.Bul BingoG.Bul; do
  # The ANSI bulletin's own sequences are ESC [ ... m, CR and LF; nothing else below 20h.
  sed 's/\x1b\[[0-9;]*[mJ]//g' "$work/game/$bulletin" | LC_ALL=C grep -q $'[\x01-\x09\x0b\x0c\x0e-\x1f\x7f\x9b\x1b]' &&
    fail "$bulletin holds a control byte of the name"
  grep -qF 'J ]0;owned OE [2' "$work/game/$bulletin" || fail "$bulletin lost the name (cut to 21 characters)"
done

# A news bulletin path that leads to a file of the game: the night stops before it writes.
for line in "17:Winners" "18:BINGO.001" "17:bingo.cfg" "18:BINGNEWS.TXT"; do
  fresh_game
  number=${line%%:*} path=${line#*:}
  sed -i "${number}s/.*/${path}\r/" "$work/game/Bingo.CFG"
  before=$(snapshot)
  run -- Bingo.CFG EVENT
  [ "$status" = 1 ] || fail "line $number $path: status $status"
  expect_said "The bulletin of configuration line " "line $number $path"
  [ "$(snapshot)" = "$before" ] || fail "line $number $path: a file changed"
done

# Odd files where game files belong: each refused at once, nothing written.
for file in Bingo.000 Bingo.003 Numbers.000 Winners; do
  fresh_game
  rm "$work/game/$file"
  mkfifo "$work/game/$file"
  before=$(snapshot)
  start=$(date +%s%N)
  run -- Bingo.CFG EVENT
  took=$(( ($(date +%s%N) - start) / 1000000 ))
  [ "$status" = 1 ] || fail "a FIFO at $file: status $status"
  [ "$took" -lt 1000 ] || fail "a FIFO at $file: took $took ms"
  expect_said "$file cannot be read: not a file" "a FIFO at $file"
  [ "$(snapshot)" = "$before" ] || fail "a FIFO at $file: a file changed"
done
fresh_game
ln -sf /dev/zero "$work/game/Bingo.001"
run -- Bingo.CFG EVENT
[ "$status" = 1 ] || fail "Bingo.001 -> /dev/zero: status $status"
expect_said "Bingo.001 cannot be read: not a file" "Bingo.001 -> /dev/zero"
run -- /dev/zero EVENT
[ "$status" = 2 ] || fail "numdraw /dev/zero: status $status"
grep -qF "Could not open /DEV/ZERO in" "$work/err" || fail "numdraw /dev/zero: $(cat "$work/err")"
fresh_game
truncate -s 1G "$work/game/Bingo.004"
run -- Bingo.CFG EVENT
[ "$status" = 1 ] || fail "a sparse 1 GiB player's file: status $status"
expect_said "Bingo.004 cannot be read: 1073741824 bytes, more than the 65536 such a file can hold." "1 GiB"

# Two spellings of one name: the night names them both and writes nothing.
fresh_game
cp "$work/game/Bingo.001" "$work/game/BINGO.001"
before=$(snapshot)
run -- Bingo.CFG EVENT
[ "$status" = 1 ] || fail "two spellings: status $status"
expect_said "BINGO.001 and Bingo.001 are one DOS name" "two spellings"
[ "$(snapshot)" = "$before" ] || fail "two spellings: a file changed"

# Started as root in a directory that belongs to the door's account, numdraw runs as that
# account: a link the account planted to a file only root may write is not followed.
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
  # nobody has no home: root's runs keep its nights in /var/lib/bingo/nobody, which goes again.
  [ -e /var/lib/bingo/nobody ] || trap 'rm -rf "$work" /var/lib/bingo/nobody; rmdir /var/lib/bingo 2>/dev/null' EXIT
  fresh_game
  mkdir -p "$work/root-only"
  chmod 700 "$work/root-only"
  printf 'root only\n' > "$work/root-only/file"
  chmod 600 "$work/root-only/file"
  ln -s "$work/root-only/file" "$work/game/Bingo.Bul"
  ln -s "$work/root-only/file" "$work/game/BINGNEWS.TXT"
  chown -R nobody: "$work/game"
  run -- Bingo.CFG EVENT
  [ "$status" = 0 ] || fail "root's run: status $status: $(cat "$work/out" "$work/err")"
  [ "$(cat "$work/root-only/file")" = "root only" ] || fail "root's run wrote through a planted link"
  [ "$(stat -c %U "$work/game/Numbers.000")" = nobody ] || fail "root's run did not run as the directory's owner"
  # A named account, and one that does not exist (the run then stops, as root never goes on).
  fresh_game
  chown -R nobody: "$work/game"
  run BINGO_RUN_AS=nobody -- Bingo.CFG EVENT
  [ "$status" = 0 ] || fail "BINGO_RUN_AS=nobody: status $status"
  run BINGO_RUN_AS=no-such-account-here -- Bingo.CFG EVENT
  [ "$status" = 1 ] || fail "BINGO_RUN_AS of no account: status $status"
  grep -qF "could not run as no-such-account-here" "$work/err" || fail "BINGO_RUN_AS of no account: $(cat "$work/err")"
else
  echo "(not root: the switch of account is not tried)"
fi

[ "$failures" = 0 ] && echo "PASS" && exit 0
exit 1
