#!/usr/bin/env bash
# numdraw in a real 80 x 25 terminal: a night with no game leaves the closing window on
# the screen, an empty command line leaves the command-line error window with the cursor
# at row 22, and after both the terminal is in its normal modes again.
#   bash numdraw_screens.sh BUILD_DIR SOURCE_DIR
set -u
build=${1:?build dir}
numdraw="$build/numdraw"
[ -x "$numdraw" ] || { echo "numdraw not built at $numdraw"; exit 1; }

source "$(dirname "$0")/lib/tmux_helpers.bash"

# Runs numdraw with the arguments in a fresh pane in the game directory; leaves the
# screen in $work/screen and the exit status in $work/rc; MARK shows where the cursor was.
run_case() {
  local name=$1; shift
  use_socket "numdraw-$$-$name"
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
  start_shell_pane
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

# The window's corners; outside UTF-8 every corner is "+".
top_left="╔" bottom_left="╚"
[ "${BINGO_TERMINAL_FAMILY:-}" = ascii ] && top_left="+" bottom_left="+"

if run_case no_game bingo.cfg event; then
  [ "$(cat "$work/rc")" = 0 ] || fail "no_game: exit status $(cat "$work/rc"), not 0"
  expect_row no_game 8 "NumDraw v3.0"
  expect_row no_game 9 "The Bingo Maintenance Program"
  expect_row no_game 7 "$top_left"
  expect_row no_game 14 "$bottom_left"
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
