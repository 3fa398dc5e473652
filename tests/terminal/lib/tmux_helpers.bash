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
# A plain bash, with no start-up files, in a UTF-8 pane; what the programs started
# from it take for their terminal follows BINGO_TERMINAL_FAMILY (see family_command).
start_shell_pane() {  # start_shell_pane [OPTION...]
  local locale=C.UTF-8
  [ "${BINGO_TERMINAL_FAMILY:-}" = ascii ] && locale=C
  start_pane "$locale" "$@" "$(family_command) bash --norc --noprofile"
}
# The environment that makes the programs in the pane take it for a terminal of the
# family BINGO_TERMINAL_FAMILY: xterm, screen (GNU screen), tmux, linux (the Linux
# console) or ascii (tmux outside UTF-8). Unset or empty: the pane as tmux makes it.
family_command() {
  case "${BINGO_TERMINAL_FAMILY:-}" in
    xterm) echo "env -u TMUX TERM=xterm-256color 'XTERM_VERSION=XTerm(379)'" ;;
    screen) echo "env -u TMUX TERM=screen STY=1.pts-0.host" ;;
    tmux) echo "env TERM=tmux-256color" ;;
    linux) echo "env -u TMUX TERM=linux" ;;
    ascii) echo "env LC_ALL=C TERM=tmux-256color" ;;
    *) echo "env" ;;
  esac
}

# The pane as a client of tmux draws it, read from a second tmux server whose pane
# runs a read-only client: capture-pane of the first pane leaves out blanks that an
# erase (EL, ECH, ED) left in a colour after a row's last written cell, the client
# draws them (its TERM, tmux-256color, has no bce, so it writes them as blanks).
drawn_screen() {  # drawn_screen [capture-pane option...]
  local viewer="$sock-viewer" shot="" last=""
  tmux_sockets+=("$viewer")
  tm set -g status off >/dev/null
  tmux -L "$viewer" -f /dev/null new-session -d -x 80 -y 25 -s v \
    "TERM=tmux-256color tmux -L $sock -f /dev/null attach -r -t t" \; set -g status off >/dev/null
  for _ in $(seq 40); do
    sleep 0.05
    shot=$(tmux -L "$viewer" -f /dev/null capture-pane -p -t v "$@" 2>/dev/null)
    [ -n "$shot" ] && [ "$shot" = "$last" ] && break
    last=$shot
  done
  tmux -L "$viewer" -f /dev/null kill-server >/dev/null 2>&1
  printf '%s\n' "$shot"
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
