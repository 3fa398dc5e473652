#!/usr/bin/env bash
# numdraw as cron runs it: what reaches standard output and standard error, the lines that
# frame the transcript, --quiet and --check, the options and the exit statuses. No
# terminal is involved: the output of each run is captured apart.
#   bash numdraw_output.sh BUILD_DIR SOURCE_DIR
set -u
build=${1:?build dir}
source_dir=${2:?source dir}
build=$(cd "$build" && pwd)
source_dir=$(cd "$source_dir" && pwd)
numdraw="$build/numdraw"
[ -x "$numdraw" ] || { echo "numdraw not built at $numdraw"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A fresh copy of the sample game (four players, a calling night) in $work/game.
fresh_game() {
  rm -rf "$work/game"
  cp -r "$source_dir/data/sample-game" "$work/game"
}
# Runs numdraw in the game directory as cron would (no terminal, no TERM); stdout, stderr
# and the status land in $work/out, $work/err and $status.
run() {
  (cd "$work/game" && env -u TERM "$numdraw" "$@" >"$work/out" 2>"$work/err" </dev/null)
  status=$?
}
expect_status() { [ "$status" = "$1" ] || fail "$2: exit status $status, not $1"; }
expect_in() { grep -qF -- "$2" "$work/$1" || { fail "$3: $1 lacks [$2]"; sed 's/^/    /' "$work/$1"; }; }
expect_empty() { [ ! -s "$work/$1" ] || { fail "$2: $1 is not empty"; sed 's/^/    /' "$work/$1"; }; }

# A good night: the transcript on stdout between its first and last lines, nothing on stderr.
fresh_game
run Bingo.CFG EVENT
expect_status 0 "good night"
expect_empty err "good night"
head -1 "$work/out" | grep -qE "^Run: numdraw [0-9.]+ on [0-9]{2}-[0-9]{2}-[0-9]{4} at [0-9:]{8} in $work/game with BINGO.CFG$" \
  || fail "good night: first line [$(head -1 "$work/out")]"
tail -1 "$work/out" | grep -qE '^Night: calling night; numbers ([BINGO]-[0-9]+ ){4}[BINGO]-[0-9]+; 4 players; exit status 0$' \
  || fail "good night: last line [$(tail -1 "$work/out")]"
expect_in out "Player: Bob Ray" "good night"

# Without EVENT the first line says that the night pauses and how to turn that off.
fresh_game
printf '1 \r\n' > "$work/game/Bingo.000"
run Bingo.CFG
expect_in out "the night pauses 2 s a step and 1 s a player (add EVENT" "pausing night"

# --quiet: nothing at all on a good night; on a bad one the problem and the summary go to
# stderr, after the line that says what ran.
fresh_game
run -q Bingo.CFG EVENT
expect_status 0 "quiet good night"
expect_empty out "quiet good night"
expect_empty err "quiet good night"
fresh_game
printf 'Bob Ray\r\nfive\r\n' > "$work/game/Bingo.002"
run --quiet Bingo.CFG EVENT
expect_status 1 "quiet damaged night"
expect_empty out "quiet damaged night"
head -1 "$work/err" | grep -q '^numdraw: Run: numdraw' || fail "quiet damaged night: stderr does not start with the run line"
expect_in err "numdraw: Bingo.002 " "quiet damaged night"
tail -1 "$work/err" | grep -q '^numdraw: Night: not written: stopped at .*Bingo.002 .*; exit status 1$' ||
  fail "quiet damaged night: [$(tail -1 "$work/err")]"

# Without --quiet a problem is on both: in its place in the transcript, and on stderr.
fresh_game
printf 'Bob Ray\r\nfive\r\n' > "$work/game/Bingo.002"
run Bingo.CFG EVENT
expect_status 1 "damaged night"
expect_in out "Message: Bingo.002 " "damaged night"
expect_in err "numdraw: Bingo.002 " "damaged night"
[ "$(wc -l < "$work/err")" = 1 ] || fail "damaged night: stderr holds more than the problem"

# Cron's view: standard output and standard error to one pipe, or to one log file
# (>>log 2>&1): each problem once, in its place, with the program's name in front.
for route in pipe log; do
  fresh_game
  printf 'Bob Ray\r\nfive\r\n' > "$work/game/Bingo.002"
  rm -f "$work/both"
  case $route in
    pipe) (cd "$work/game" && env -u TERM "$numdraw" Bingo.CFG EVENT </dev/null 2>&1 | cat >"$work/both") ;;
    log) (cd "$work/game" && env -u TERM "$numdraw" Bingo.CFG EVENT </dev/null >>"$work/both" 2>&1) ;;
  esac
  [ "$(grep -c 'Bingo.002 ' "$work/both")" = 2 ] && [ "$(grep -c '^numdraw: Bingo.002 ' "$work/both")" = 1 ] &&
    tail -1 "$work/both" | grep -q '^Night: not written: .*Bingo.002 ' ||
    { fail "one $route for both: the problem is not there once, with the name, and in the summary"; sed 's/^/    /' "$work/both"; }
  head -1 "$work/both" | grep -q '^Run: numdraw' || fail "one $route for both: [$(head -1 "$work/both")]"
done

# The host's cause in words: a directory where a bulletin goes, a file-size limit.
fresh_game
mkdir "$work/game/Bingo.Bul"
run Bingo.CFG EVENT
expect_status 1 "Bingo.Bul a directory"
expect_in err "numdraw: Could not write Bingo.Bul: it is a directory, not a file" "Bingo.Bul a directory"
fresh_game
(cd "$work/game" && ulimit -f 1 && env -u TERM "$numdraw" Bingo.CFG EVENT >"$work/out" 2>"$work/err" </dev/null)
status=$?
expect_status 1 "a file-size limit"
expect_in err "larger than the file-size limit allows" "a file-size limit"

# --check: what tonight would do, every file unchanged, no journal or temporary left.
fresh_game
before=$(cd "$work/game" && ls -A | sort && cat ./*)
run --check Bingo.CFG EVENT
expect_status 0 "check"
tail -1 "$work/out" | grep -q '^Check: calling night; 5 numbers would be called; 4 players; exit status 0$' \
  || fail "check: last line [$(tail -1 "$work/out")]"
[ "$(cd "$work/game" && ls -A | sort && cat ./*)" = "$before" ] || fail "check: the game directory changed"

# The command line: help and version on stdout, a wrong one with its usage on stderr.
fresh_game
run -h
expect_status 0 "-h"
expect_in out "Usage: numdraw" "-h"
expect_in out "BINGO_DRIVE_A" "-h"
expect_in out "BINGO_RUN_AS" "-h"
run --version
expect_status 0 "--version"
head -1 "$work/out" | grep -qE '^numdraw \(bingo-sysop\) [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version: [$(cat "$work/out")]"
grep -q '^Copyright (C) [0-9]\{4\} ' "$work/out" && grep -q 'License MIT' "$work/out" ||
  fail "--version names no copyright or licence: [$(cat "$work/out")]"

# A write error on standard output is never a good run: --help, --version, the transcript
# of a night and that of an undo to a full disk end with 4 and say so on standard error.
# A row: the words of the run, its exit status, and a run before it to a good log (the
# night the undo takes back).
while IFS='|' read -r args expected before; do
  fresh_game
  rm -rf "$work/state"
  # shellcheck disable=SC2086 # the words are the options
  [ -z "$before" ] || (cd "$work/game" && env -u TERM BINGO_STATE_DIR="$work/state" "$numdraw" $before </dev/null >/dev/null 2>&1) ||
    fail "$args >/dev/full: the run before it, $before, failed"
  # shellcheck disable=SC2086
  (cd "$work/game" && env -u TERM BINGO_STATE_DIR="$work/state" "$numdraw" $args </dev/null >/dev/full 2>"$work/err")
  status=$?
  [ "$status" = "$expected" ] || fail "$args >/dev/full: exit status $status, not $expected"
  grep -q '^numdraw: write error on standard output: ' "$work/err" || fail "$args >/dev/full: stderr [$(cat "$work/err")]"
done <<'ROWS'
--help|4|
--version|4|
Bingo.CFG EVENT|4|
--undo Bingo.CFG|4|Bingo.CFG EVENT
ROWS
fresh_game
run --bogus Bingo.CFG
expect_status 2 "--bogus"
expect_empty out "--bogus"
expect_in err "unknown option --bogus" "--bogus"
expect_in err "Usage: numdraw" "--bogus"
[ "$(ls -A "$work/game" | sort | tr '\n' ' ')" = "$(ls -A "$source_dir/data/sample-game" | sort | tr '\n' ' ')" ] \
  || fail "--bogus: the game directory changed"

# The command-line error names the file and the directory, on the screen and on stderr.
run Missing.CFG EVENT
expect_status 2 "missing configuration"
expect_in err "numdraw: Could not open MISSING.CFG in $work/game: file not found" "missing configuration"
expect_in out "Night: not run: the configuration file MISSING.CFG could not be opened here (file not found); exit status 2" \
  "missing configuration"
run
expect_status 2 "no configuration"
expect_in err "numdraw: No configuration file was named." "no configuration"
expect_in out "Night: not run: no configuration file was named on the command line; exit status 2" "no configuration"

[ "$failures" = 0 ] && echo "PASS" && exit 0
exit 1
