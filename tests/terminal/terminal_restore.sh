#!/usr/bin/env bash
# The terminal is put back as it was when console-demo is ended by SIGTERM, by
# Ctrl+C (SIGINT), by a stop with a message or by a crash (SIGSEGV): the same stty settings, autowrap on, the cursor shown, default
# colours, and the program's exit status that of the signal.
#   bash terminal_restore.sh BUILD_DIR SOURCE_DIR
set -u
build=${1:?build dir}
demo="$build/console-demo"
[ -x "$demo" ] || { echo "console-demo not built at $demo"; exit 1; }

sock="term-restore-$$-0"
cases=0
work=$(mktemp -d)
sockets="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)"  # where tmux -L puts its socket
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() {
  for i in $(seq 0 "$cases"); do tmux -L "term-restore-$$-$i" kill-server >/dev/null 2>&1; rm -f "$sockets/term-restore-$$-$i"; done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Waits up to 10 s for text to show in the pane.
wait_for() {
  local text=$1
  for _ in $(seq 100); do
    tm capture-pane -p -t t | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  return 1
}

run_case() {
  local name=$1 how=$2 expected_rc=$3
  rm -f "$work"/*
  # A tmux server of its own for each case: a new session on a socket whose server
  # is just shutting down can be lost.
  tm kill-server >/dev/null 2>&1
  cases=$((cases + 1))
  sock="term-restore-$$-$cases"
  LC_ALL=C.UTF-8 tm -u new-session -d -x 80 -y 25 -s t "bash --norc --noprofile"
  # A trap (not an ignore: the demo must get the default action) keeps the script going
  # after Ctrl+C, as an interactive shell would.
  cat > "$work/run.sh" <<RUN
trap ':' INT
stty -g > $work/before
$demo --pid-file $work/pid
echo rc=\$?
stty -g > $work/after
echo END-OF-CASE
RUN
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

passed=0 failed=0
# x makes the demo stop itself with a message (the window kit's stops), K crash it.
for spec in "SIGTERM:term:143" "SIGINT (Ctrl+C):int:130" "stop_program:key%x:1" "SIGSEGV:key%K:139"; do
  before=$failures
  IFS=: read -r name how rc <<<"$spec"
  how=${how/\%/:}
  run_case "$name" "$how" "$rc"
  if [ "$failures" -eq "$before" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
