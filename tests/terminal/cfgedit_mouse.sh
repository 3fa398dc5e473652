#!/usr/bin/env bash
# cfgedit with the mouse in a real terminal: SGR reports sent to the pane click the menu
# bar, an item, a column of the form's edit box and a word of the choice box, and the file
# written shows the click's column; the terminal reports the mouse while cfgedit runs and
# no more after every way out (Esc, Quit, SIGTERM, Ctrl+Z, the background, and again after
# fg), as tmux's own flags for the pane say. BINGO_MOUSE=off and GNU screen leave the
# mouse alone.
#   bash cfgedit_mouse.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
prog="$build/cfgedit"
source "$(dirname "$0")/lib/tmux_helpers.bash"
need_built "$prog" "$build/bingo.MNU" "$build/Bingo.Hlp"
wait_shows_pane=1

case_number=0
use_socket "cfgedit-mouse-$$-0"

mkdir "$work/board"
cp "$build/bingo.MNU" "$build/Bingo.Hlp" "$work/board/"

# The pane's mouse modes: any reporting at all (1000, 1002 or 1003) and the SGR form.
mouse_flags() { tm display -p -t t '#{mouse_any_flag}#{mouse_sgr_flag}'; }
# A left click on ROW, COLUMN as a terminal reports it: the press and the release.
click() {  # click ROW COLUMN
  local hex
  hex=$(printf '\e[<0;%d;%dM\e[<0;%d;%dm' "$2" "$1" "$2" "$1" | od -An -tx1)
  # shellcheck disable=SC2086
  tm send-keys -t t -H $hex
}
wheel_down() {  # wheel_down ROW COLUMN
  local hex
  hex=$(printf '\e[<65;%d;%dM' "$2" "$1" | od -An -tx1)
  # shellcheck disable=SC2086
  tm send-keys -t t -H $hex
}
# Waits for the pane's mouse flags to read WANTED (they change as the program's bytes
# reach tmux).
flags_become() {  # flags_become WANTED
  for _ in $(seq 100); do
    [ "$(mouse_flags)" = "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# A shell in the pane runs cfgedit in the board directory (ENV first) and reports its status.
run_cfgedit() {  # run_cfgedit [ENV...]
  case_number=$((case_number + 1))
  fresh_socket "cfgedit-mouse-$$-$case_number"
  rm -f "$work/pid" "$work/before" "$work/after"
  start_shell_pane -c "$work/board"
  write_run_script "cd \"$work/board\"" "( echo \$BASHPID > \"$work/pid\"; exec env $* \"$prog\" )" END-OF-RUN
  tm send-keys -t t "clear; bash $work/run.sh" Enter
  wait_for "All about Bingo"
}

# --- a session by the mouse: the bar has a frame, its titles on row 2 ------------------
run_cfgedit || { fail "cfgedit did not start"; exit 1; }
flags_become 11 || fail "cfgedit did not ask for SGR mouse reports: flags $(mouse_flags)"
click 2 22  # "Configure"
wait_for "First Time Configuration" || fail "a click on the title did not open its box"
click 4 25  # "First Time Configuration"
wait_for "Location of PCBoard.sys" || fail "a click on the item did not choose it"
# The edit box on row 23 from column 15 holds "C:\PCB\PCBOARD.SYS", the cursor behind it.
click 23 17
for _ in $(seq 50); do [ "$(tm display -p -t t '#{cursor_x}')" = 16 ] && break; sleep 0.05; done
[ "$(tm display -p -t t '#{cursor_x},#{cursor_y}')" = "16,22" ] ||
  fail "a click in the edit box did not put the cursor at its column: $(tm display -p -t t '#{cursor_x},#{cursor_y}')"
tm send-keys -t t X
wait_for "C:XPCB" || fail "the character typed after the click did not land at its column"
for _ in $(seq 17); do tm send-keys -t t Enter; done
wait_for "Is this Correct?" || fail "the form did not ask \"Is this Correct?\""
wheel_down 24 17  # no key's: the choice stays open
click 24 17       # "Yes"
wait_for "How many .CFG files" || fail "a click on Yes did not choose it"
tm send-keys -t t Enter
wait_for "Configure" || fail "the menus did not come back"
sleep 0.3
click 2 32  # "Quit", from the box of "Configure" the menus reopen with
wait_for "Save and Exit" || fail "a click on another title did not open its box"
click 4 35  # "Save and Exit"
wait_for "END-OF-RUN" || fail "a click on \"Save and Exit\" did not end cfgedit"
grep -q "^rc=0$" <<<"$(screen)" || fail "Quit by the mouse: $(screen | grep rc=)"
head -1 "$work/board/Bingo.CFG" 2>/dev/null | grep -qF 'C:XPCB\PCBOARD.SYS' ||
  fail "Bingo.CFG does not hold the value edited at the click's column: $(head -1 "$work/board/Bingo.CFG" 2>&1)"
flags_become 00 || fail "mouse reports still on after Quit: $(mouse_flags)"
cmp -s "$work/before" "$work/after" || fail "stty settings differ after Quit"
rm -f "$work/board/Bingo.CFG"

# --- Esc and SIGTERM -------------------------------------------------------------------
run_cfgedit || fail "cfgedit did not start again"
flags_become 11 || fail "no mouse reports asked for: $(mouse_flags)"
tm send-keys -t t Escape
wait_for "END-OF-RUN" || fail "Esc did not end cfgedit"
flags_become 00 || fail "mouse reports still on after Esc: $(mouse_flags)"

run_cfgedit || fail "cfgedit did not start for SIGTERM"
flags_become 11 || fail "no mouse reports asked for: $(mouse_flags)"
kill -TERM "$(cat "$work/pid")"
wait_for "END-OF-RUN" || fail "SIGTERM did not end cfgedit"
grep -q "^rc=143$" <<<"$(screen)" || fail "SIGTERM: $(screen | grep rc=)"
flags_become 00 || fail "mouse reports still on after SIGTERM: $(mouse_flags)"
cmp -s "$work/before" "$work/after" || fail "stty settings differ after SIGTERM"

# --- Ctrl+Z and fg, from an interactive shell --------------------------------------------
case_number=$((case_number + 1))
fresh_socket "cfgedit-mouse-$$-$case_number"
start_pane C.UTF-8 -c "$work/board" "env PS1='shell> ' bash --norc --noprofile -i"
wait_for "shell>" || fail "no shell"
tm send-keys -t t "clear; $prog" Enter
wait_for "All about Bingo" || fail "cfgedit did not start from the shell"
flags_become 11 || fail "no mouse reports asked for: $(mouse_flags)"
tm send-keys -t t C-z
wait_for "Stopped" || fail "Ctrl+Z did not stop cfgedit"
flags_become 00 || fail "mouse reports still on while cfgedit is stopped: $(mouse_flags)"
# Sent to the background it stops again at its terminal, the mouse still off.
tm send-keys -t t "bg" Enter
sleep 0.5
[ "$(mouse_flags)" = 00 ] || fail "mouse reports on again in the background: $(mouse_flags)"
tm send-keys -t t "clear; fg" Enter
wait_for "All about Bingo" || fail "fg did not bring cfgedit back"
flags_become 11 || fail "no mouse reports after fg: $(mouse_flags)"
click 2 22
wait_for "First Time Configuration" || fail "a click after fg did not open the box"
tm send-keys -t t Escape
sleep 0.2
tm send-keys -t t Escape
wait_for "shell>" || fail "Esc after fg did not end cfgedit"
flags_become 00 || fail "mouse reports still on after fg and Esc: $(mouse_flags)"

# --- where the mouse is left alone --------------------------------------------------------
run_cfgedit BINGO_MOUSE=off || fail "cfgedit with BINGO_MOUSE=off did not start"
sleep 0.3
[ "$(mouse_flags)" = 00 ] || fail "BINGO_MOUSE=off asked for mouse reports: $(mouse_flags)"
tm send-keys -t t Escape
wait_for "END-OF-RUN" || fail "Esc did not end cfgedit with BINGO_MOUSE=off"

run_cfgedit -u TMUX TERM=screen STY=1.pts-0.host || fail "cfgedit as under GNU screen did not start"
sleep 0.3
[ "$(mouse_flags)" = 00 ] || fail "GNU screen got mouse reports asked for: $(mouse_flags)"
tm send-keys -t t Escape
wait_for "END-OF-RUN" || fail "Esc did not end cfgedit under GNU screen"

[ "$failures" = 0 ] && echo "cfgedit mouse: all checks passed"
exit $((failures > 0))
