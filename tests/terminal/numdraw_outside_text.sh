#!/usr/bin/env bash
# Text from outside numdraw on its way out: a journal's line for the printer, a game
# directory's name in the transcript, the transcript in a locale that is not UTF-8. A
# control byte in any of them would reach a printer, a terminal or cron's mail as a
# command; a byte above 7Fh in a locale without UTF-8 is one a terminal may take for the
# 8-bit CSI.
#   bash numdraw_outside_text.sh BUILD_DIR SOURCE_DIR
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

game="$work/game"
fresh_game() {  # fresh_game [DIR]: the sample game (a calling night) in DIR, $work/game by default
  game=${1:-$work/game}
  rm -rf "$game"
  cp -r "$source_dir/data/sample-game" "$game"
}
# run [ENV=VALUE...] -- ARG...: numdraw as cron runs it in $game; status in $status.
run() {
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  (cd "$game" && env -u TERM "${env[@]}" timeout -s KILL 10 "$numdraw" "$@" >"$work/out" 2>"$work/err" </dev/null)
  status=$?
}
# FILE is UTF-8 (so no C1 byte stands raw) without a C0 byte but the line end (CR LF
# for the printer), a DEL or a C1 control in UTF-8.
no_control() {
  iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1 && ! LC_ALL=C grep -qP '[\x00-\x09\x0b\x0c\x0e-\x1f\x7f]|\xc2[\x80-\x9f]' "$1"
}
printers=(BINGO_LPT1="$work/printer" BINGO_LPT2=none BINGO_LPT3=none)

# A committed journal planted in the game directory, each with one line for the printer.
# A real date: the run finishes it and prints the line cleaned as a caller's name is; a
# date that is no day of the calendar: the journal is refused and nothing is printed.
hostile_line='HELLO%1B]52;c;SGk=%07%1B[2J%9B5iWORLD'
while IFS='|' read -r what date want_status want_said want_printed; do
  fresh_game
  rm -f "$work/printer"
  printf 'bingo transaction 2\ndate\t%s\nprint\t%s\ncommit\n' "$date" "$hostile_line" > "$game/.bingo-night.journal"
  run "${printers[@]}" -- --recover Bingo.CFG
  [ "$status" = "$want_status" ] || fail "$what: status $status: $(cat "$work/out" "$work/err")"
  grep -qF -- "$want_said" "$work/out" || fail "$what: not said: [$want_said]: $(cat -v "$work/out")"
  if [ -n "$want_printed" ]; then
    [ -f "$work/printer" ] && no_control "$work/printer" || fail "$what: the printer got a control byte: $(cat -v "$work/printer" 2>/dev/null)"
    grep -qF -- "$want_printed" "$work/printer" || fail "$what: printed: $(cat -v "$work/printer" 2>/dev/null)"
  else
    [ -s "$work/printer" ] && fail "$what: a refused journal printed: $(cat -v "$work/printer")"
  fi
  no_control "$work/out" || fail "$what: the transcript holds a control byte: $(cat -v "$work/out")"
done <<'EOF'
a real date|2026-12-20|0|The run of 12-20-2026 was interrupted; it has now been completed.|HELLO ]52;c;SGk=  [2J 5iWORLD
the issue's date|-2-27-01-0|1|.bingo-night.journal is not a journal numdraw can read: nothing was done.|
the 30th of February|2026-02-30|1|.bingo-night.journal is not a journal numdraw can read: nothing was done.|
month 13|2026-13-01|1|.bingo-night.journal is not a journal numdraw can read: nothing was done.|
the 29th of February of a leap year|2024-02-29|0|The run of 02-29-2024 was interrupted; it has now been completed.|HELLO ]52;c;SGk=
EOF

# A game directory whose name holds ESC, BEL, CSI and a C1 control in UTF-8: every line
# of the transcript and of standard error shows it with blanks, the News line included.
hostile_dir="$work/"$'g\e]0;owned\a\x9b2J\xc2\x9bX'
fresh_game "$hostile_dir"
run -- Bingo.CFG EVENT
[ "$status" = 0 ] || fail "a hostile directory name: status $status: $(cat -v "$work/err")"
grep -qF "News: the bulletins were written to $work/g ]0;owned  2J X/" "$work/out" ||
  fail "a hostile directory name: the News line: $(grep News "$work/out" | cat -v)"
no_control "$work/out" || fail "a hostile directory name: the transcript holds a control byte: $(cat -v "$work/out")"
run -- Bingo.CFG EVENT  # tonight's night has run: the second run says so on standard error
no_control "$work/err" || fail "a hostile directory name: standard error holds a control byte: $(cat -v "$work/err")"

# The transcript follows the locale: UTF-8 where the locale says so, ASCII stand-ins in
# any other, for the code page's letters of a player's name and for a directory's name
# (é is a letter of the code page: its stand-in is e).
while IFS='|' read -r what locale want_name; do
  fresh_game "$work/$(printf 'sp\xc3\xa9cial')"
  printf 'Ren\x82 \xc9\xcd\xbb\r\n 1 \r\n 1 \r\n 0 \r\n' > "$game/Bingo.002"
  for row in 1 2 3 4 5; do printf ' 1  2  3  4  5 \r\n' >> "$game/Bingo.002"; done
  run LANG="$locale" LC_ALL="$locale" -- Bingo.CFG EVENT
  [ "$status" = 0 ] || fail "$what: status $status: $(cat "$work/err")"
  grep -qF -- "$want_name" "$work/out" || fail "$what: the name: $(grep -a Ren "$work/out")"
  if [ "$locale" = C ] || [ "$locale" = POSIX ]; then
    LC_ALL=C grep -qP '[\x80-\xff]' "$work/out" "$work/err" && fail "$what: a byte above 7Fh: $(LC_ALL=C grep -aP '[\x80-\xff]' "$work/out" | cat -v)"
    grep -qF "in $work/special" "$work/out" || fail "$what: the directory: $(head -1 "$work/out")"
  else
    grep -qF "in $work/spécial" "$work/out" || fail "$what: the directory: $(head -1 "$work/out")"
  fi
done <<'EOF'
the C locale|C|Rene +-+
the POSIX locale|POSIX|Rene +-+
a UTF-8 locale|C.UTF-8|René ╔═╗
EOF

[ "$failures" = 0 ] && echo "PASS" && exit 0
exit 1
