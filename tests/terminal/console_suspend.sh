#!/usr/bin/env bash
# Ctrl+Z suspends console-demo with the terminal back in the shell's modes; fg brings
# it back in raw mode with the whole screen painted again. A window resize repaints.
#   bash console_suspend.sh BUILD_DIR SOURCE_DIR
set -u
build=${1:?build dir}
demo="$build/console-demo"
[ -x "$demo" ] || { echo "console-demo not built at $demo"; exit 1; }

source "$(dirname "$0")/lib/tmux_helpers.bash"
wait_tries=100 wait_pause=0.1

use_socket "term-suspend-$$"
start_pane C.UTF-8 "env PS1='shell> ' bash --norc --noprofile -i"
wait_for "shell>" || { echo "FAIL: no shell"; exit 1; }
tm send-keys -t t "stty -g > $work/before; clear; $demo" Enter
wait_for "console-demo: press keys"
check "the demo starts" $?

tm send-keys -t t C-z
wait_for "Stopped"
check "Ctrl+Z stops the demo" $?
[ "$(tm display -p -t t '#{wrap_flag},#{cursor_flag}')" = "1,1" ]
check "autowrap and cursor back while stopped" $?
tm send-keys -t t "stty -g > $work/stopped" Enter
for _ in $(seq 50); do [ -s "$work/stopped" ] && break; sleep 0.1; done
cmp -s "$work/before" "$work/stopped"
check "the shell's stty settings while the demo is stopped" $?

tm send-keys -t t "clear; fg" Enter
wait_for "console-demo: press keys"
check "fg paints the whole screen again" $?
[ "$(tm display -p -t t '#{wrap_flag}')" = 0 ]
check "raw modes again after fg (autowrap off)" $?
tm send-keys -t t F3
wait_for "Last key: ch=000 scan=061"
check "keys are read raw again after fg" $?

# A resize repaints: blank the pane behind the program's back (send-keys -R resets
# the pane's terminal), then resize.
tm send-keys -t t -R
sleep 0.2
! tm capture-pane -p -t t | grep -qF "console-demo: press keys"
check "the pane is blank before the resize" $?
tm resize-window -t t -x 100 -y 30 2>/dev/null || tm resize-pane -t t -x 100 -y 30
wait_for "console-demo: press keys"
check "a resize repaints" $?

tm send-keys -t t q
wait_for "shell>"
tm send-keys -t t "stty -g > $work/after" Enter
for _ in $(seq 50); do [ -s "$work/after" ] && break; sleep 0.1; done
cmp -s "$work/before" "$work/after"
check "the stty settings after the end" $?

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
