#!/usr/bin/env bash
# The terminal is put back as it was when console-demo is ended by SIGTERM, by
# Ctrl+C (SIGINT), by a stop with a message or by a crash (SIGSEGV): the same stty settings, autowrap on, the cursor shown, default
# colours, and the program's exit status that of the signal.
#   bash terminal_restore.sh BUILD_DIR SOURCE_DIR
set -u
build=${1:?build dir}
demo="$build/console-demo"
[ -x "$demo" ] || { echo "console-demo not built at $demo"; exit 1; }

source "$(dirname "$0")/lib/tmux_helpers.bash"
# Waits up to 10 s for text to show in the pane.
wait_tries=100 wait_pause=0.1

cases=0
use_socket "term-restore-$$-0"

run_case() {
  local name=$1 how=$2 expected_rc=$3
  rm -f "$work"/*
  # A tmux server of its own for each case: a new session on a socket whose server
  # is just shutting down can be lost.
  cases=$((cases + 1))
  fresh_socket "term-restore-$$-$cases"
  start_shell_pane
  # A trap (not an ignore: the demo must get the default action) keeps the script going
  # after Ctrl+C, as an interactive shell would.
  write_run_script "trap ':' INT" "$demo --pid-file $work/pid" END-OF-CASE
  tm send-keys -t t "bash $work/run.sh" Enter
  wait_for "console-demo: press keys" || { fail "$name: the demo did not start"; tm capture-pane -p -t t; return; }
  [ "$(tm display -p -t t '#{wrap_flag}')" = 0 ] || fail "$name: autowrap is not off while running"
  case $how in
    term) kill -TERM "$(cat "$work/pid")" ;;
    int) tm send-keys -t t C-c ;;
    key:*) tm send-keys -t t "${how#key:}" ;;
  esac
  wait_for "END-OF-CASE" || { fail "$name: the shell did not come back"; tm capture-pane -p -t t; return; }
  local screen
  screen=$(tm capture-pane -p -t t)
  grep -qE "(^| )rc=$expected_rc\$" <<<"$screen" || fail "$name: exit status not $expected_rc: $(grep rc= <<<"$screen")"
  cmp -s "$work/before" "$work/after" || fail "$name: stty settings differ: $(cat "$work/before") / $(cat "$work/after")"
  [ "$(tm display -p -t t '#{wrap_flag}')" = 1 ] || fail "$name: autowrap not back on"
  [ "$(tm display -p -t t '#{cursor_flag}')" = 1 ] || fail "$name: cursor not shown"
  # Text written after the program is in the default colours: tmux shows it with at
  # most the SGRs of the default colours (39, 49, 0) before it.
  tm capture-pane -e -p -t t | grep -F "END-OF-CASE" |
    sed -E $'s/^(\e\\[(39|49|0|)m)*//' | grep -q "^END-OF-CASE" || fail "$name: colours not reset"
  # What the program drew stays on the screen (no alternate screen).
  grep -qF " row 25 " <<<"$screen" || fail "$name: the program's screen was not left"
  if [ "$how" = key:x ]; then
    grep -qF "console-demo stopped." <<<"$screen" || fail "$name: the stop message is not shown"
  fi
}

# x makes the demo stop itself with a message (the window kit's stops), K crash it.
for case_ in "SIGTERM:term:143" "SIGINT (Ctrl+C):int:130" "stop_program:key%x:1" "SIGSEGV:key%K:139"; do
  before=$failures
  IFS=: read -r name how rc <<<"$case_"
  how=${how/\%/:}
  run_case "$name" "$how" "$rc"
  if [ "$failures" -eq "$before" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
