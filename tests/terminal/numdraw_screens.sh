#!/usr/bin/env bash
# numdraw in a real 80 x 25 terminal: a night with no game leaves the closing window on
# the screen, an empty command line leaves the command-line error window with the cursor
# at row 22, and after both the terminal is in its normal modes again.
#   bash numdraw_screens.sh BUILD_DIR SOURCE_DIR
set -u
build=${1:?build dir}
numdraw="$build/numdraw"
[ -x "$numdraw" ] || { echo "numdraw not built at $numdraw"; exit 1; }

work=$(mktemp -d)
sockets="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)"
sock=""
tm() { tmux -L "$sock" -f /dev/null "$@"; }
servers=()
cleanup() {
  for s in "${servers[@]}"; do tmux -L "$s" kill-server >/dev/null 2>&1; rm -f "$sockets/$s"; done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs numdraw with the arguments in a fresh pane in the game directory; leaves the
# screen in $work/screen and the exit status in $work/rc; MARK shows where the cursor was.
run_case() {
  local name=$1; shift
  sock="numdraw-$$-$name"
  servers+=("$sock")
  rm -f "$work/before" "$work/after" "$work/rc" "$work/done"
  cat > "$work/run.sh" <<RUN
cd $work/game
stty -g > $work/before
clear
$numdraw $*
echo \$? > $work/rc
printf 'MARK'
sleep 5
RUN
  LC_ALL=C.UTF-8 tm -u new-session -d -x 80 -y 25 -s t "bash --norc --noprofile"
  tm send-keys -t t "bash $work/run.sh" Enter
  for _ in $(seq 100); do [ -s "$work/rc" ] && break; sleep 0.1; done
  [ -s "$work/rc" ] || { fail "$name: numdraw did not end"; tm capture-pane -p -t t; return 1; }
  sleep 0.2
  tm capture-pane -p -t t > "$work/screen"
  tm send-keys -t t C-c
  tm send-keys -t t "stty -g > $work/after; touch $work/done" Enter
  for _ in $(seq 50); do [ -e "$work/done" ] && break; sleep 0.1; done
  cmp -s "$work/before" "$work/after" || fail "$name: terminal modes differ afterwards"
  [ "$(tm display -p -t t '#{cursor_flag}')" = 1 ] || fail "$name: cursor left hidden"
  [ "$(tm display -p -t t '#{wrap_flag}')" = 1 ] || fail "$name: autowrap left off"
  return 0
}

# Row n (1-based) of the captured screen.
row() { sed -n "${1}p" "$work/screen"; }
expect_row() {
  local name=$1 n=$2 text=$3
  row "$n" | grep -qF -- "$text" || fail "$name: row $n lacks \"$text\": [$(row "$n")]"
}

mkdir -p "$work/game"
printf 'C:\\PCB\\PCBOARD.SYS\r\n\r\n\r\n\r\n000\r\n999\r\n5\r\n70\r\n3\r\n3\r\n3\r\n10\r\nN\r\n0\r\nN\r\n0\r\nNo Bulletins\r\nNo Bulletins\r\n' \
  > "$work/game/Bingo.CFG"

if run_case no_game bingo.cfg event; then
  [ "$(cat "$work/rc")" = 0 ] || fail "no_game: exit status $(cat "$work/rc"), not 0"
  expect_row no_game 8 "NumDraw v3.0"
  expect_row no_game 9 "The Bingo Maintenance Program"
  expect_row no_game 7 "╔"
  expect_row no_game 14 "╚"
  [ "$(ls "$work/game")" = "Bingo.CFG" ] || fail "no_game: files written: $(ls "$work/game")"
fi

if run_case command_line; then
  [ "$(cat "$work/rc")" = 2 ] || fail "command_line: exit status $(cat "$work/rc"), not 2"
  expect_row command_line 8 "Command Line Error"
  expect_row command_line 9 "Command line - Numdraw Bingo.cfg"
  expect_row command_line 11 "You can use any one of the .CFG files"
  expect_row command_line 12 "if you are running a Multi Node BBS"
  expect_row command_line 13 "NumDraw v3.0"
  # What the shell writes next lands where numdraw left the cursor.
  row 22 | grep -q '^MARK' || fail "command_line: the cursor was not left at row 22, column 1: [$(row 22)]"
fi

[ "$failures" = 0 ] && echo "PASS" && exit 0
cat "$work/screen"
exit 1
