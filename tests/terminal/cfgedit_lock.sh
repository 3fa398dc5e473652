#!/usr/bin/env bash
# cfgedit on a file system that gives no lock (strace makes every flock fail with ENOLCK):
# writing the configuration does not wait for a night that is not there, it says it
# cannot lock the directory and why, writes nothing, and the editor goes on.
#   bash cfgedit_lock.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
prog="$build/cfgedit"
source "$(dirname "$0")/lib/tmux_helpers.bash"
source "$(dirname "$0")/lib/cfgedit_keys.bash"
need_built "$prog" "$build/bingo.MNU" "$build/Bingo.Hlp"
command -v strace >/dev/null || { echo "SKIP: strace is not installed"; exit 77; }
# The leak checker of a sanitized build cannot run under strace (both want ptrace).
wait_shows_pane=1

use_socket "cfgedit-lock-$$"
cp "$build/bingo.MNU" "$build/Bingo.Hlp" "$work/"

start_shell_pane -c "$work"
write_run_script "cd \"$work\"" \
  "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 strace -f -qq -o /dev/null -e trace=flock -e inject=flock:error=ENOLCK \"$prog\"" END-OF-RUN
keys "bash $work/run.sh" Enter
wait_for "All about Bingo" || { fail "cfgedit did not start"; exit 1; }

# First Time Configuration, every default accepted, one file.
first_time_form Down Right Enter || fail "$missed"
wait_for "How many .CFG files to generate [1 ]" || fail "the count does not offer 1"
keys Enter
wait_for "Did not write Bingo.CFG" || fail "no window told that Bingo.CFG was not written"
wait_for "cfgedit cannot lock " || fail "the window does not say the lock could not be taken"
wait_for ": No locks available" || fail "the window does not say why"
screen | grep -qF "The nightly run is using this directory." && fail "it waited for a night that is not there"
[ -e "$work/Bingo.CFG" ] && fail "Bingo.CFG was written without the lock"
keys Enter  # takes the window away
wait_for "First Time Configuration" || fail "the menu did not come back"
keys Right Enter
wait_for "END-OF-RUN" || fail "Save and Exit did not end the program"
grep -q "^rc=0$" <<<"$(screen)" || fail "exit status not 0: $(screen | grep rc=)"

[ "$failures" = 0 ] && echo "cfgedit lock: all checks passed"
exit $((failures > 0))
