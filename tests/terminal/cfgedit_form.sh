#!/usr/bin/env bash
# cfgedit in a real terminal (tmux, 80 x 25): a first-time form accepted with Enter, Yes
# and an empty count writes the default Bingo.CFG byte for byte; a three-node generation
# asks its paths and ports and writes three files; F1 in a field shows its help page and
# Esc gives the form back; Quit says GoodBye and the terminal's modes are as before.
#   bash cfgedit_form.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
prog="$build/cfgedit"
source "$(dirname "$0")/lib/tmux_helpers.bash"
source "$(dirname "$0")/lib/cfgedit_keys.bash"
need_built "$prog" "$build/bingo.MNU" "$build/Bingo.Hlp"
wait_shows_pane=1

use_socket "cfgedit-form-$$"
cp "$build/bingo.MNU" "$build/Bingo.Hlp" "$work/"

start_shell_pane -c "$work"
write_run_script "cd \"$work\"" "\"$prog\"" END-OF-RUN
keys "bash $work/run.sh" Enter
wait_for "All about Bingo" || { fail "cfgedit did not start"; exit 1; }

# --- First Time Configuration, every default accepted ----------------------------
first_time_form Down Right Enter || fail "$missed"
wait_for "How many .CFG files to generate [1 ]" || fail "the count does not offer 1"
keys Enter
wait_for "First Time Configuration" || fail "the menu did not come back"
printf 'C:\\PCB\\PCBOARD.SYS\r\n\r\n\r\n\r\n000\r\n999\r\n5\r\n70\r\n3\r\n3\r\n3\r\n10\r\nN\r\n0\r\nN\r\n0\r\nNo Bulletins\r\nNo Bulletins\r\n' \
  > "$work/expected"
cmp -s "$work/expected" "$work/Bingo.CFG" || fail "Bingo.CFG is not the default file: $(od -c "$work/Bingo.CFG" | head -5)"

# --- Three nodes, com port 1 -----------------------------------------------------
keys Enter  # the menu reopens at First Time Configuration
wait_for "Bingo Configuration Editor" || fail "the form did not open again"
enters 13
keys 1 Enter  # Com Port
enters 3
wait_for "Is this Correct?" || fail "the second confirmation was not asked"
keys Enter
wait_for "How many .CFG files" || fail "the second count was not asked"
keys 3 Enter
wait_for "Location of the PCBoard.Sys for CFG number 2" || fail "no path prompt for node 2"
keys C-y; keys -l 'c:\pcb\node2\pcboard.sys'; keys Enter
wait_for "Which Com Port for CFG number 2" || fail "no port prompt for node 2"
keys C-y 2 Enter
wait_for "Location of the PCBoard.Sys for CFG number 3" || fail "no path prompt for node 3"
keys C-y; keys -l 'c:\pcb\node3\pcboard.sys'; keys Enter
wait_for "Which Com Port for CFG number 3" || fail "no port prompt for node 3"
keys Enter
wait_for "First Time Configuration" || fail "the menu did not come back after the nodes"
node_file() {  # node_file PATH PORT
  printf '%s\r\n\r\n\r\n\r\n000\r\n999\r\n5\r\n70\r\n3\r\n3\r\n3\r\n10\r\nN\r\n%s\r\nN\r\n0\r\nNo Bulletins\r\nNo Bulletins\r\n' "$1" "$2"
}
node_file 'C:\PCB\PCBOARD.SYS' 1 > "$work/expected1"
node_file 'C:\PCB\NODE2\PCBOARD.SYS' 2 > "$work/expected2"
node_file 'C:\PCB\NODE3\PCBOARD.SYS' 2 > "$work/expected3"
for n in 1 2 3; do
  cmp -s "$work/expected$n" "$work/Bingo$n.CFG" || fail "Bingo$n.CFG: $(od -c "$work/Bingo$n.CFG" 2>&1 | head -3)"
done
cmp -s "$work/expected" "$work/Bingo.CFG" || fail "the single-node Bingo.CFG was touched"

# --- F1 in a field shows its help page; Esc gives the form back ---------------------
keys Enter
wait_for "Bingo Configuration Editor" || fail "the form did not open a third time"
before_help=$(screen)
keys F1
# The page of the first field's topic, over the form (it opens with an animation).
wait_for "Line 1 of the .CFG file." || fail "F1 did not show the help of the first field"
grep -qF "ESC - Cancel" <<<"$(screen)" || fail "the help page has no key line"
keys Escape
for _ in $(seq 100); do [ "$(screen)" = "$before_help" ] && break; sleep 0.05; done
[ "$(screen)" = "$before_help" ] || fail "Esc did not give the form back as it was"
keys Escape  # leaves the form: nothing written
wait_for "First Time Configuration" || fail "Esc in the form did not return to the menu"
for n in 1 2 3; do cmp -s "$work/expected$n" "$work/Bingo$n.CFG" || fail "an abandoned form changed Bingo$n.CFG"; done

# --- Quit ------------------------------------------------------------------------------
keys Right Enter
wait_for "END-OF-RUN" || fail "Save and Exit did not end the program"
final=$(screen)
grep -qF "GoodBye...." <<<"$final" || fail "no GoodBye...."
grep -q "^rc=0$" <<<"$final" || fail "exit status not 0: $(grep rc= <<<"$final")"
cmp -s "$work/before" "$work/after" || fail "stty settings differ: $(cat "$work/before") / $(cat "$work/after")"

[ "$failures" = 0 ] && echo "cfgedit form: all checks passed"
exit $((failures > 0))
