# Helpers for the terminal tests, which run a program in a pane of a private tmux server
# (tmux -L, no configuration file). Sourced by each tests/terminal/*.sh; this file is not a
# test itself. Sourcing it makes the scratch directory $work and sets the EXIT trap that
# ends every tmux server the script used and removes it and its socket file.

# Each failed check is counted here; `check` counts passes and failures in its own pair.
failures=0
passed=0 failed=0

work=$(mktemp -d)
tmux_sockets=()
# Where tmux -L puts its socket files.
tmux_socket_dir="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)"

# How long wait_for polls the pane (a pause a try): 10 s by default.
wait_tries=200
wait_pause=0.05
# 1: a wait_for in vain says what it waited for and shows the pane.
wait_shows_pane=0

# Later tm calls talk to the tmux server on the socket NAME.
use_socket() {  # use_socket NAME
  sock=$1
  tmux_sockets+=("$1")
}
# A server of its own for a new case: a new session on a socket whose server is just
# shutting down can be lost, so the server in use is ended first.
fresh_socket() {  # fresh_socket NAME
  tm kill-server >/dev/null 2>&1
  use_socket "$1"
}
tm() { tmux -L "$sock" -f /dev/null "$@"; }

cleanup() {
  local s
  for s in "${tmux_sockets[@]}"; do
    tmux -L "$s" -f /dev/null kill-server >/dev/null 2>&1
    rm -f "$tmux_socket_dir/$s"
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Every file named must have been built, or the script ends at once.
need_built() {  # need_built FILE...
  local need
  for need in "$@"; do
    [ -e "$need" ] || { echo "FAIL: $need is not built"; exit 1; }
  done
}

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() {  # check NAME CONDITION-RESULT
  if [ "$2" = 0 ]; then passed=$((passed + 1)); else echo "FAIL: $1"; failed=$((failed + 1)); fi
}

# An 80 x 25 session "t" on the server in use (80 x $pane_rows when that is set), its
# client in LOCALE; the options (such as -c DIR) go to new-session before the command.
start_pane() {  # start_pane LOCALE [OPTION...] COMMAND
  local locale=$1
  shift
  LC_ALL=$locale tm -u new-session -d -x 80 -y "${pane_rows:-25}" -s t "$@"
}
# A plain bash, with no start-up files, in a UTF-8 pane.
start_shell_pane() {  # start_shell_pane [OPTION...]
  start_pane C.UTF-8 "$@" "bash --norc --noprofile"
}

# The pane's text (capture-pane options may follow, e.g. -e for the colours).
screen() { tm capture-pane -p -t t "$@" 2>/dev/null; }
# Waits for text to show in the pane.
wait_for() {  # wait_for TEXT
  for _ in $(seq "$wait_tries"); do
    screen | grep -qF -- "$1" && return 0
    sleep "$wait_pause"
  done
  if [ "$wait_shows_pane" = 1 ]; then
    echo "--- waited in vain for: $1"
    screen
  fi
  return 1
}

# $work/run.sh for the pane's shell: the SETUP line, then COMMAND between two `stty -g`
# (into $work/before and $work/after), its status shown as rc=N, then the line END.
write_run_script() {  # write_run_script SETUP COMMAND END
  cat > "$work/run.sh" <<RUN
$1
stty -g > "$work/before"
$2
echo rc=\$?
stty -g > "$work/after"
echo $3
RUN
}
