#!/usr/bin/env bash
# How cfgedit ends: Esc on the menu bar ends it at once, with no message, leaving its
# screen and the terminal's modes as they were; without a terminal to read the keyboard
# from it says so on standard error and ends with a non-zero status; a missing menu
# file is "Menu loading error".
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

# --- no menu file --------------------------------------------------------------------
run_in_pane "$work/empty"
wait_for "END-OF-RUN" || fail "without a menu file the program did not end"
after=$(screen)
grep -qF "Menu loading error" <<<"$after" || fail "no \"Menu loading error\""
grep -q "^rc=[1-9]" <<<"$after" || fail "a missing menu file ended with status 0"
cmp -s "$work/before" "$work/after" || fail "stty settings differ after the menu error"

# --- no terminal -----------------------------------------------------------------------
(cd "$work/board" && "$prog" </dev/null >"$work/out" 2>"$work/err")
rc=$?
[ "$rc" != 0 ] || fail "without a terminal the status was 0"
[ -s "$work/err" ] || fail "without a terminal nothing was said on standard error"
grep -q $'\e' "$work/out" "$work/err" && fail "escape sequences without a terminal"
[ -s "$work/out" ] && fail "output on standard output without a terminal: $(head -c 200 "$work/out")"

[ "$failures" = 0 ] && echo "cfgedit exit: all checks passed"
exit $((failures > 0))
