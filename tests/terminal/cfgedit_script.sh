#!/usr/bin/env bash
# cfgedit --set and --generate against the screens in a real terminal (tmux, 80 x 25,
# UTF-8): a few values typed into the form and given to --set get the same verdict and
# leave the same Bingo.CFG (a character outside ASCII included, typed as UTF-8 both
# ways); a three-node generation answered on the screen and with --node writes the same
# three files byte for byte.
#   bash cfgedit_script.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
prog="$build/cfgedit"
source "$(dirname "$0")/lib/tmux_helpers.bash"
source "$(dirname "$0")/lib/cfgedit_keys.bash"
need_built "$prog" "$build/bingo.MNU" "$build/Bingo.Hlp"
wait_shows_pane=1


# The file every case starts from: the defaults with com port 1 and a board name.
start_file() {  # start_file DIR
  printf 'C:\\PCB\\PCBOARD.SYS\r\nThe Board\r\n\r\n\r\n000\r\n999\r\n5\r\n70\r\n3\r\n3\r\n3\r\n10\r\nN\r\n1\r\nN\r\n0\r\nNo Bulletins\r\nNo Bulletins\r\n' \
    > "$1/Bingo.CFG"
}

# cfgedit on its screens in DIR, on a tmux server of its own, at the menu bar.
case_number=0
use_socket "cfgedit-script-$$-0"
open_editor() {  # open_editor DIR
  case_number=$((case_number + 1))
  fresh_socket "cfgedit-script-$$-$case_number"
  start_shell_pane -c "$1"
  write_run_script "cd \"$1\"" "\"$prog\"" END-OF-RUN
  keys "clear; bash $work/run.sh" Enter
  wait_for "All about Bingo" || { fail "cfgedit did not start"; return 1; }
  keys Down Right Down Enter  # Configure, Edit Configuration
  wait_for "Bingo Configuration Editor" || { fail "Edit Configuration did not open the form"; return 1; }
}
close_editor() {
  wait_for "First Time Configuration" || fail "the menu did not come back"
  keys Right Enter  # Quit, Save and Exit
  wait_for "END-OF-RUN" || fail "Save and Exit did not end cfgedit"
}

# One value both ways: typed into line LINE of the form, and given as LINE=VALUE.
# VERDICT is accepted or refused; ANSI is 1 when the form then asks line 18.
row=0
value_case() {  # value_case LINE VALUE VERDICT ANSI
  row=$((row + 1))
  local line=$1 value=$2 verdict=$3 ansi=$4 form="$work/form$row" set="$work/set$row"
  mkdir -p "$form"
  start_file "$form"
  open_editor "$form" || return
  enters $((line - 1))
  keys C-y
  keys -l "$value"
  keys Enter
  if [ "$verdict" = refused ]; then
    wait_for "Illegal Entry -- Press F1 for Help" || fail "line $line '$value': the form did not refuse it"
    keys Escape  # ends the message and leaves the form
  else
    enters $((17 - line + ansi))
    wait_for "Is this Correct?" || fail "line $line '$value': the form did not take it"
    keys Enter
    wait_for "How many .CFG files" || fail "line $line '$value': the count was not asked"
    keys Enter
  fi
  close_editor

  mkdir -p "$set"
  start_file "$set"
  (cd "$set" && LC_ALL=C.UTF-8 "$prog" --set "$line=$value" 2>"$set/err")
  local status=$?
  if [ "$verdict" = refused ]; then
    [ "$status" = 1 ] || fail "--set $line='$value': status $status, not 1"
    grep -qF "Illegal Entry" "$set/err" || fail "--set $line='$value' said: $(cat "$set/err")"
    start_file "$work"
    cmp -s "$work/Bingo.CFG" "$set/Bingo.CFG" || fail "--set $line='$value' changed the file"
  else
    [ "$status" = 0 ] || fail "--set $line='$value': status $status: $(cat "$set/err")"
  fi
  cmp -s "$form/Bingo.CFG" "$set/Bingo.CFG" ||
    fail "line $line '$value': the form and --set wrote different files: $(od -c "$form/Bingo.CFG" | head -4) / $(od -c "$set/Bingo.CFG" | head -4)"
}

value_case 7 11 refused 0
value_case 7 07 accepted 0
value_case 15 yes accepted 0
value_case 13 YESS refused 0
value_case 2 "Café ─ Bingo" accepted 0
value_case 17 'c:\pcb\gen\blt5' accepted 1
grep -q $'^Caf\x82 \xC4 Bingo\r$' "$work/set5/Bingo.CFG" || fail "the board name is not in code page 437: $(od -c "$work/set5/Bingo.CFG" | sed -n 2,3p)"

# --- three nodes: the screen's prompts against --node ---------------------------------
screen_dir="$work/screen-nodes"
mkdir -p "$screen_dir"
start_file "$screen_dir"
if open_editor "$screen_dir"; then
  accept_the_form || fail "$missed"
  keys 3 Enter
  wait_for "Location of the PCBoard.Sys for CFG number 2" || fail "no path prompt for node 2"
  keys C-y; keys -l 'c:\pcb\node2\pcboard.sys'; keys Enter
  wait_for "Which Com Port for CFG number 2" || fail "no port prompt for node 2"
  keys C-y 2 Enter
  wait_for "Location of the PCBoard.Sys for CFG number 3" || fail "no path prompt for node 3"
  keys Enter
  wait_for "Which Com Port for CFG number 3" || fail "no port prompt for node 3"
  keys C-y; keys -l ' 3 '; keys Enter
  close_editor
fi
script_dir="$work/script-nodes"
mkdir -p "$script_dir"
start_file "$script_dir"
(cd "$script_dir" && LC_ALL=C.UTF-8 "$prog" --generate 3 --node '2=c:\pcb\node2\pcboard.sys,2' --node '3=, 3 ') ||
  fail "--generate 3 ended with status $?"
for n in 1 2 3; do
  [ -f "$screen_dir/Bingo$n.CFG" ] || fail "the screen wrote no Bingo$n.CFG"
  cmp -s "$screen_dir/Bingo$n.CFG" "$script_dir/Bingo$n.CFG" ||
    fail "Bingo$n.CFG differs: $(od -c "$screen_dir/Bingo$n.CFG" | head -3) / $(od -c "$script_dir/Bingo$n.CFG" | head -3)"
done
grep -q $'^C:\\\\PCB\\\\NODE2\\\\PCBOARD.SYS\r$' "$script_dir/Bingo3.CFG" || fail "node 3 did not keep node 2's path"

[ "$failures" = 0 ] && echo "cfgedit script: all checks passed"
exit $((failures > 0))
