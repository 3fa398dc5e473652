#!/usr/bin/env bash
# How cfgedit ends: Esc on the menu bar ends it at once, with no message, leaving its
# screen and the terminal's modes as they were; without a terminal to read the keyboard
# from it says so on standard error and ends with a non-zero status; started where there
# is no menu file it uses the one built beside it; with no menu file anywhere it is
# "Menu loading error", followed below the screen by the places it looked; -h, -V and an
# unknown option end it at once.
#   bash cfgedit_exit.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
prog="$build/cfgedit"
source "$(dirname "$0")/lib/tmux_helpers.bash"
need_built "$prog" "$build/bingo.MNU" "$build/Bingo.Hlp"
wait_shows_pane=1

# One tmux server per case, so that a case never meets the server of the one before
# while that is still shutting down.
case_number=0
use_socket "cfgedit-exit-$$-0"

# A shell in the pane runs cfgedit in `dir` and reports its status.
run_in_pane() {  # run_in_pane DIR
  case_number=$((case_number + 1))
  fresh_socket "cfgedit-exit-$$-$case_number"
  start_shell_pane -c "$1"
  write_run_script "cd \"$1\"" "\"$prog\"" END-OF-RUN
  tm send-keys -t t "clear; bash $work/run.sh" Enter
}

mkdir "$work/board" "$work/empty"
cp "$build/bingo.MNU" "$build/Bingo.Hlp" "$work/board/"

# --- Esc on the menu bar -------------------------------------------------------------
run_in_pane "$work/board"
wait_for "All about Bingo" || { fail "cfgedit did not start"; exit 1; }
tm send-keys -t t Escape
wait_for "END-OF-RUN" || fail "Esc on the menu bar did not end the program"
after=$(screen)
grep -q "^rc=0$" <<<"$after" || fail "exit status not 0: $(grep rc= <<<"$after")"
grep -qF "GoodBye" <<<"$after" && fail "Esc said GoodBye"
grep -qF "All about Bingo" <<<"$after" && fail "the menu bar was left on the screen"
# The editor's screen stays: its blue background below the shell's two lines (as a
# client draws it: erased blanks in a colour are not in the pane's own capture).
colours=$(drawn_screen -e -S 20 -E 24)
grep -q $'\e\\[[0-9;]*44m' <<<"$colours" || fail "the editor's screen did not stay: $(od -c <<<"$colours" | head -3)"
cmp -s "$work/before" "$work/after" || fail "stty settings differ: $(cat "$work/before") / $(cat "$work/after")"
[ "$(tm display -p -t t '#{cursor_flag}')" = 1 ] || fail "cursor not shown"
ls "$work/board" | grep -qi '\.cfg$' && fail "Esc wrote a configuration file"

# --- no menu file here: the one beside the program serves ---------------------------
run_in_pane "$work/empty"
if wait_for "All about Bingo"; then
  tm send-keys -t t Escape
  wait_for "END-OF-RUN" || fail "Esc did not end cfgedit started in a directory without a menu file"
  grep -q "^rc=0$" <<<"$(screen)" || fail "cfgedit with the menu file beside it: $(screen | grep rc=)"
else
  fail "cfgedit in a directory without a menu file did not use the one built beside it:"
  screen | grep -v '^ *$' | head -5
fi
ls -A "$work/empty" | grep -q . && fail "cfgedit left files in the directory it ran in: $(ls -A "$work/empty")"

# --- no menu file anywhere -------------------------------------------------------------
# A copy of the program with no data files beside it, and drive C on the scratch
# directory, so that no directory outside it (an installed copy) can be reached.
mkdir "$work/lonely"
if [ -n "${BINGO_TEST_EMULATOR:-}" ]; then
  # In a cross build "$prog" only starts the build's program under the emulator: the copy
  # is of that program, started from here the same way.
  cp "$BINGO_TEST_EMULATED_BUILD/cfgedit" "$work/lonely/cfgedit.target"
  printf '#!/bin/sh\nexec %s "%s" "$@"\n' "$BINGO_TEST_EMULATOR" "$work/lonely/cfgedit.target" >"$work/lonely/cfgedit"
  chmod +x "$work/lonely/cfgedit"
else
  cp "$prog" "$work/lonely/cfgedit"
fi
case_number=$((case_number + 1))
fresh_socket "cfgedit-exit-$$-$case_number"
start_shell_pane -c "$work/empty"
write_run_script "cd \"$work/empty\"; export BINGO_DRIVE_C=\"$work\" BINGO_DRIVE_Z=" \
  "\"$work/lonely/cfgedit\" 2>\"$work/looked\"; status=\$?; cat \"$work/looked\"; (exit \$status)" END-OF-RUN
tm send-keys -t t "clear; bash $work/run.sh" Enter
wait_for "END-OF-RUN" || fail "without a menu file the program did not end"
# The screen's first rows may have scrolled into the history to make room below it.
after=$(screen -S -60)
grep -qF "Menu loading error" <<<"$after" || fail "no \"Menu loading error\""
grep -q "^rc=1$" <<<"$after" || fail "a missing menu file did not end with status 1: $(grep rc= <<<"$after")"
cmp -s "$work/before" "$work/after" || fail "stty settings differ after the menu error"
looked=$(cat "$work/looked")
grep -qF "bingo.MNU was looked for in:" <<<"$looked" || fail "no list of the places looked: $looked"
for line in "  $work/empty (the current directory): not there" \
  "  $work/lonely (the program's directory): not there" \
  "  $work/share/bingo (the installed data directory): not there"; do
  grep -qxF -- "$line" <<<"$looked" || fail "the places looked are not named: no \"$line\" in: $looked"
done
# Right below the error, which stays on the screen with the whole list and the prompt.
visible=$(screen)
report_row=$(grep -nF "bingo.MNU was looked for in:" <<<"$visible" | cut -d: -f1)
error_row=$(grep -nF "Menu loading error" <<<"$visible" | cut -d: -f1)
[ -n "$report_row" ] && [ -n "$error_row" ] && [ "$report_row" -gt "$error_row" ] &&
  [ $((report_row - error_row)) -le 2 ] && grep -qF "(the installed data directory)" <<<"$visible" ||
  fail "the places are not right below \"Menu loading error\" on the screen (error on row $error_row, the places on $report_row)"

# --- -h, -V and an unknown option ------------------------------------------------------
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for option in -h --help -V --version --bogus -x Bingo.CFG; do
  (cd "$work/empty" && timeout 10 "$prog" "$option" </dev/null >"$work/out" 2>"$work/err")
  rc=$?
  case $option in
    -h | --help)
      [ "$rc" = 0 ] && [ ! -s "$work/err" ] && grep -q "^Usage: cfgedit" "$work/out" &&
        grep -q -- "--version" "$work/out" && grep -q "BINGO_DRIVE_A" "$work/out" ||
        fail "cfgedit $option: status $rc, not the help on standard output: $(head -c 200 "$work/out" "$work/err")" ;;
    -V | --version)
      [ "$rc" = 0 ] && [ ! -s "$work/err" ] && [ "$(head -1 "$work/out")" = "cfgedit (bingo-sysop) $version" ] &&
        grep -q "License MIT" "$work/out" ||
        fail "cfgedit $option: status $rc, \"$(cat "$work/out")\" where \"cfgedit (bingo-sysop) $version\" was wanted" ;;
    *)
      [ "$rc" = 2 ] && [ ! -s "$work/out" ] && grep -qF -- "$option" "$work/err" && grep -q "^Usage: cfgedit" "$work/err" ||
        fail "cfgedit $option: status $rc (2 wanted), not a complaint and the usage on standard error:" \
          "$(head -c 200 "$work/out" "$work/err")" ;;
  esac
  grep -q $'\e' "$work/out" "$work/err" && fail "cfgedit $option sent escape sequences"
done
ls -A "$work/empty" | grep -q . && fail "the options left files: $(ls -A "$work/empty")"
# A write error on standard output is told and ends non-zero.
for option in --help --version; do
  (cd "$work/empty" && timeout 10 "$prog" "$option" </dev/null >/dev/full 2>"$work/err")
  rc=$?
  [ "$rc" != 0 ] && grep -q "^cfgedit: write error on standard output: " "$work/err" ||
    fail "cfgedit $option >/dev/full: status $rc, [$(cat "$work/err")]"
done

# --- no terminal -----------------------------------------------------------------------
(cd "$work/board" && "$prog" </dev/null >"$work/out" 2>"$work/err")
rc=$?
[ "$rc" != 0 ] || fail "without a terminal the status was 0"
[ -s "$work/err" ] || fail "without a terminal nothing was said on standard error"
grep -q $'\e' "$work/out" "$work/err" && fail "escape sequences without a terminal"
[ -s "$work/out" ] && fail "output on standard output without a terminal: $(head -c 200 "$work/out")"

[ "$failures" = 0 ] && echo "cfgedit exit: all checks passed"
exit $((failures > 0))
