#!/usr/bin/env bash
# numdraw and cfgedit ended by SIGINT, SIGTERM or SIGHUP, sent with kill from outside
# while they run in a real terminal: the terminal's modes (stty -g) are what they were
# before, the program ends with the signal's status, and the shell's prompt comes back on a
# line below the program's picture.
# numdraw runs a night of the sample game without EVENT, so that its pauses keep it
# running when the signal comes.
#   bash signals_programs.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
source_dir=$(cd "${2:?source dir}" && pwd)
source "$(dirname "$0")/lib/tmux_helpers.bash"
need_built "$build/numdraw" "$build/cfgedit" "$build/bingo.MNU" "$build/Bingo.Hlp"

case_number=0
use_socket "signals-$$-0"

# run_case NAME SIGNAL STATUS DIR READY-TEXT COMMAND...
run_case() {
  local name=$1 signal=$2 status=$3 dir=$4 ready=$5
  shift 5
  case_number=$((case_number + 1))
  fresh_socket "signals-$$-$case_number"
  rm -f "$work/pid" "$work/before" "$work/after"
  start_shell_pane -c "$dir"
  # The subshell writes its pid and becomes the program, which stays in the foreground.
  write_run_script "cd \"$dir\"" "( echo \$BASHPID > \"$work/pid\"; exec $* )" END-OF-CASE
  tm send-keys -t t "clear; bash $work/run.sh" Enter
  if ! wait_for "$ready"; then
    fail "$name: the program did not start"
    screen
    return
  fi
  kill -s "$signal" "$(cat "$work/pid")"
  if ! wait_for "END-OF-CASE"; then
    fail "$name: the program did not end on $signal"
    screen
    return
  fi
  sleep 0.2
  local shown
  shown=$(screen)
  [ "$(grep -o 'rc=[0-9]*' <<<"$shown" | tail -1)" = "rc=$status" ] ||
    fail "$name: exit status not $status: $(grep -o 'rc=[0-9]*' <<<"$shown")"
  # The program's picture stays (its coloured rows), and the shell's lines start on lines
  # of their own below it rather than over it (a full-screen picture scrolls up for them).
  local rc_row coloured painted=() row=0 line
  rc_row=$(grep -n 'rc=[0-9]' <<<"$shown" | tail -1 | cut -d: -f1)
  coloured=$(drawn_screen -e)
  while IFS= read -r line; do
    row=$((row + 1))
    [[ $line =~ (\[|;)4[1-7](;|m) ]] && painted+=("$row")
  done <<<"$coloured"
  if [ "$(sed -n "${rc_row}p" <<<"$shown")" != "rc=$status" ]; then
    fail "$name: the shell wrote into the picture (row $rc_row: '$(sed -n "${rc_row}p" <<<"$shown" | cut -c1-40)')"
  elif [ "${#painted[@]}" = 0 ]; then
    fail "$name: the program's picture is gone"
  elif [ "${painted[-1]}" -ge "$rc_row" ]; then
    fail "$name: the picture reaches row ${painted[-1]}, the shell's lines start at row $rc_row"
  fi
  cmp -s "$work/before" "$work/after" || fail "$name: stty settings differ: $(cat "$work/before") / $(cat "$work/after")"
  # The shell's prompt stands at the start of the cursor's line (the program's screen
  # stays around it) and the cursor waits just after it.
  local row column line
  row=$(tm display -p -t t '#{cursor_y}')
  column=$(tm display -p -t t '#{cursor_x}')
  line=$(screen | sed -n "$((row + 1))p")
  # (capture-pane drops the blank after the prompt when nothing follows it)
  if ! [[ $line =~ ^(bash-[0-9.]+[#$]) ]] || [ "$column" -ne "$((${#BASH_REMATCH[1]} + 1))" ]; then
    fail "$name: the shell prompt is not back (cursor at $row,$column: '${line:0:20}')"
  fi
}

game="$work/game"
board="$work/board"
mkdir -p "$board"
cp "$build/bingo.MNU" "$build/Bingo.Hlp" "$board/"

passed=0
for case_ in "INT:130" "TERM:143" "HUP:129"; do
  IFS=: read -r signal status <<<"$case_"
  for program in numdraw cfgedit; do
    before=$failures
    if [ "$program" = numdraw ]; then
      rm -rf "$game" && mkdir -p "$game" && cp "$source_dir/data/sample-game/"* "$game/"
      run_case "numdraw SIG$signal" "$signal" "$status" "$game" "Maintenance Program" "$build/numdraw" Bingo.CFG
    else
      run_case "cfgedit SIG$signal" "$signal" "$status" "$board" "All about Bingo" "$build/cfgedit"
    fi
    [ "$failures" -eq "$before" ] && passed=$((passed + 1))
  done
done
echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
