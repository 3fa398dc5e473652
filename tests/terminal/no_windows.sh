#!/usr/bin/env bash
# Where a terminal is there but shows no windows: numdraw in an 80 x 24 pane, and numdraw
# started in the background of an interactive shell (with and without `stty tostop`), run
# the whole night (Numbers.000 grows) and print its transcript there, with one line saying
# why there are no windows, and leave the terminal's modes as they were; cfgedit in an
# 80 x 24 pane, in the background and under TERM=dumb says what stops it and ends with 3.
#   bash no_windows.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
source_dir=$(cd "${2:?source dir}" && pwd)
source "$(dirname "$0")/lib/tmux_helpers.bash"
need_built "$build/numdraw" "$build/cfgedit" "$build/bingo.MNU" "$build/Bingo.Hlp"
wait_shows_pane=1

game="$work/game"
board="$work/board"
mkdir -p "$board"
cp "$build/bingo.MNU" "$build/Bingo.Hlp" "$board/"

case_number=0
use_socket "no-windows-$$-0"

# run_case NAME ROWS DIR SETUP COMMAND: SETUP and then COMMAND run in an interactive shell (so
# that & makes a job of its own, as at a sysop's prompt) in a pane of 80 x ROWS; leaves the
# screen in $shown and the command's status in $rc.
run_case() {
  local name=$1 rows=$2 dir=$3 setup=$4 command=$5
  case_number=$((case_number + 1))
  fresh_socket "no-windows-$$-$case_number"
  rm -f "$work/before" "$work/after"
  cat > "$work/run.sh" <<RUN
cd "$dir"
$setup
stty -g > "$work/before"
$command
echo rc=\$?
stty -g > "$work/after"
echo END-OF-CASE
RUN
  pane_rows=$rows start_shell_pane -c "$dir"
  tm send-keys -t t "clear; . $work/run.sh" Enter
  if ! wait_for "END-OF-CASE"; then
    fail "$name: did not end (stopped by the terminal?)"
    shown="" rc=""
    return 1
  fi
  shown=$(screen)
  rc=$(grep -o 'rc=[0-9]*' <<<"$shown" | tail -1)
  cmp -s "$work/before" "$work/after" || fail "$name: stty settings differ: $(cat "$work/before") / $(cat "$work/after")"
  return 0
}

expect_shown() {  # expect_shown NAME TEXT
  grep -qF -- "$2" <<<"$shown" || fail "$1: the screen lacks \"$2\""
}

fresh_game() {
  rm -rf "$game" && mkdir -p "$game" && cp "$source_dir/data/sample-game/"* "$game/"
  numbers_before=$(wc -c < "$game/Numbers.000")
}

night_done() {  # night_done NAME: tonight's numbers were called and the transcript shown
  local name=$1
  [ "$rc" = rc=0 ] || fail "$name: exit status $rc, not rc=0"
  [ "$(wc -c < "$game/Numbers.000")" -gt "$numbers_before" ] || fail "$name: Numbers.000 did not grow"
  expect_shown "$name" "Step: Picking 5 new number(s)"
  expect_shown "$name" "Player: Alice Waters"
  grep -q $'\e' <<<"$shown" && fail "$name: escape sequences on the screen"
}

# --- numdraw: an 80 x 24 terminal --------------------------------------------------------
fresh_game
if run_case "numdraw 80 x 24" 24 "$game" "" "\"$build/numdraw\" Bingo.CFG EVENT"; then
  night_done "numdraw 80 x 24"
  expect_shown "numdraw 80 x 24" "No windows: the terminal is 80 x 24 and the screen needs 80 x 25"
fi

# --- numdraw: a background job, with and without tostop -----------------------------------
for tostop in -tostop tostop; do
  name="numdraw & (stty $tostop)"
  fresh_game
  if run_case "$name" 25 "$game" "stty $tostop" "\"$build/numdraw\" Bingo.CFG EVENT & wait \$!"; then
    night_done "$name"
    expect_shown "$name" "No windows: run in the background; the terminal belongs to the foreground job"
  fi
done

# --- cfgedit ----------------------------------------------------------------------------
if run_case "cfgedit 80 x 24" 24 "$board" "" "\"$build/cfgedit\""; then
  [ "$rc" = rc=3 ] || fail "cfgedit 80 x 24: exit status $rc, not rc=3"
  expect_shown "cfgedit 80 x 24" "needs a terminal of at least 80 x 25;"
  expect_shown "cfgedit 80 x 24" "this one is 80 x 24."
fi
if run_case "cfgedit &" 25 "$board" "stty tostop" "\"$build/cfgedit\" & wait \$!"; then
  [ "$rc" = rc=3 ] || fail "cfgedit &: exit status $rc, not rc=3"
  expect_shown "cfgedit &" "needs the terminal's foreground;"
fi
if run_case "cfgedit TERM=dumb" 25 "$board" "" "TERM=dumb \"$build/cfgedit\""; then
  [ "$rc" = rc=3 ] || fail "cfgedit TERM=dumb: exit status $rc, not rc=3"
  expect_shown "cfgedit TERM=dumb" "TERM=dumb says this terminal cannot be drawn on;"
fi

[ "$failures" = 0 ] && echo "no windows: all checks passed"
exit $((failures > 0))
