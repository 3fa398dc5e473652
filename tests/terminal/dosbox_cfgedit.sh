#!/usr/bin/env bash
# cfgedit's configuration files between DOS and the host. Under DOSBox the sysop types a
# Bingo.CFG in DOS (ECHO lines, as COPY CON leaves it: once without and once with the
# Ctrl-Z at its end); cfgedit's "Edit Configuration" loads each (the form shows all 18
# values) and saves it again as its own bytes, under the name DOS gave it; a generation of
# three node files follows. Then DOS reads every file back: DIR lists exactly the files
# there are and TYPE shows each one byte for byte as cfgedit wrote it.
#   bash dosbox_cfgedit.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
source_dir=$(cd "${2:?source dir}" && pwd)
here=$(dirname "$0")
source "$here/lib/tmux_helpers.bash"
source "$here/lib/cfgedit_keys.bash"
source "$here/lib/dosbox_helpers.bash"
need_built "$build/cfgedit" "$build/bingo.MNU" "$build/Bingo.Hlp"
need_dosbox
wait_shows_pane=1

readme_autoexec=('[autoexec]' 'mount c /srv/bbs' 'c:')
readme_has_block "$source_dir/README.md" "${readme_autoexec[@]}"

board="$work/board" door="$work/door"
mkdir -p "$board" "$door"
cp "$here"/dos-door/*.BAT "$here"/dos-door/CTRLZ.TXT "$door/"
conf="$work/dosbox.conf"
dos() {  # dos STEP LINE...: the DOS side runs the lines with the board as C: and the door as D:
  local step=$1 line start=()
  shift
  for line in "${readme_autoexec[@]}"; do start+=("${line//\/srv\/bbs/$board}"); done
  write_dosbox_conf "$conf" "${start[@]}" "mount d $door" "$@" exit
  dosbox_run 30 "$conf" "$work/dosbox-$step.log" || fail "DOSBox ended with $? in its $step run"
}

# The 18 values WRITECFG.BAT types; the comma in the board's name stays on its line.
values=('C:\PCB\PCBOARD.SYS' 'The Night Owl BBS, Leeds' 'Ada' 'Lovelace' '123' '500' '4' '60'
  '2' '5' '4' '7' 'Y' '1' 'N' '3' 'C:\GEN\BLT5' 'C:\GEN\BLT5G')
config_bytes() {  # config_bytes PCBOARD-PATH: the 18 lines as cfgedit writes them
  printf '%s\r\n' "$1" "${values[@]:1}"
}

# --- Bingo.CFG typed in DOS, without and with the Ctrl-Z -----------------------------------
dos write 'MD C:\PLAIN' 'CD \PLAIN' 'CALL D:\WRITECFG.BAT' \
  'MD C:\CTRLZ' 'CD \CTRLZ' 'CALL D:\WRITECFG.BAT CTRLZ'
config_bytes "${values[0]}" > "$work/typed"
cmp -s "$work/typed" "$board/PLAIN/BINGO.CFG" || fail "DOS did not write the plain BINGO.CFG as typed"
cmp -s <(cat "$work/typed"; printf '\032') "$board/CTRLZ/BINGO.CFG" ||
  fail "DOS did not write BINGO.CFG with its Ctrl-Z"

# Through the whole form keeping every value: line 18 opens holding line 17's path (the
# form's rule), so it is typed again.
through_the_form() {  # through_the_form CASE
  wait_for "Bingo Configuration Editor" || { fail "$1: the form did not open"; return 1; }
  enters 17
  wait_for "Bulletin (ANSI Version)" || { fail "$1: line 18 was not asked"; return 1; }
  keys C-y; keys -l "${values[17]}"; keys Enter
  wait_for "Is this Correct?" || { fail "$1: the confirmation was not asked"; return 1; }
}
start_cfgedit() {  # start_cfgedit CASE DIR
  fresh_socket "dosbox-cfgedit-$1-$$"
  cp "$build/bingo.MNU" "$build/Bingo.Hlp" "$2/"
  start_shell_pane -c "$2"
  write_run_script "cd \"$2\"" "\"$build/cfgedit\"" END-OF-RUN
  keys "bash $work/run.sh" Enter
  wait_for "All about Bingo" || { fail "$1: cfgedit did not start"; return 1; }
}

use_socket "dosbox-cfgedit-$$"
for case in PLAIN CTRLZ; do
  dir="$board/$case"
  start_cfgedit "$case" "$dir" || continue
  keys Down Right Down Enter  # Configure, Edit Configuration
  through_the_form "$case" || continue
  # Every value as loaded, at its row from column 14.
  for n in $(seq 17); do
    shown=$(screen | sed -n "$((n + 2))p" | cut -c14- | sed 's/ *$//')
    [ "$shown" = "${values[$((n - 1))]}" ] || fail "$case: line $n shows [$shown], not [${values[$((n - 1))]}]"
  done
  keys Enter
  wait_for "How many .CFG files to generate [1 ]" || { fail "$case: the count was not asked"; continue; }
  keys Enter
  wait_for "First Time Configuration" || { fail "$case: the menu did not come back"; continue; }
  config_bytes "${values[0]}" > "$work/expected"
  cmp -s "$work/expected" "$dir/BINGO.CFG" ||
    fail "$case: the saved BINGO.CFG is not the loaded values: $(od -c "$dir/BINGO.CFG" | tail -3)"

  if [ "$case" = PLAIN ]; then
    keys Up Enter  # First Time Configuration, from the loaded values
    through_the_form "$case nodes" || continue
    keys Enter
    wait_for "How many .CFG files" || { fail "nodes: the count was not asked"; continue; }
    keys 3 Enter
    for node in 2 3; do
      wait_for "Location of the PCBoard.Sys for CFG number $node" || fail "nodes: no path prompt for node $node"
      keys C-y; keys -l "c:\\pcb\\node$node\\pcboard.sys"; keys Enter
      wait_for "Which Com Port for CFG number $node" || fail "nodes: no port prompt for node $node"
      keys Enter
    done
    wait_for "First Time Configuration" || fail "nodes: the menu did not come back"
  fi
  keys Right Enter  # Quit, Save and Exit
  wait_for "END-OF-RUN" || fail "$case: cfgedit did not end"
done
config_bytes 'C:\PCB\PCBOARD.SYS' > "$work/node1"
config_bytes 'C:\PCB\NODE2\PCBOARD.SYS' > "$work/node2"
config_bytes 'C:\PCB\NODE3\PCBOARD.SYS' > "$work/node3"
for n in 1 2 3; do
  cmp -s "$work/node$n" "$board/PLAIN/Bingo$n.CFG" || fail "nodes: Bingo$n.CFG is not node $n's file"
done

# --- every file read back in DOS ----------------------------------------------------------
files_PLAIN='BINGO.CFG BINGO1.CFG BINGO2.CFG BINGO3.CFG'
files_CTRLZ='BINGO.CFG'
reads=('MD D:\SEEN' 'MD D:\SEEN\CFG')
for case in PLAIN CTRLZ; do
  reads+=("MD D:\\SEEN\\CFG\\$case" "DIR /B C:\\$case > D:\\SEEN\\CFG\\$case.DIR")
  files=files_$case
  for name in ${!files}; do reads+=("CALL D:\\SEEFILE.BAT CFG $case $name"); done
done
dos read "${reads[@]}"
seen="$door/SEEN/CFG"
for case in PLAIN CTRLZ; do
  files=files_$case
  wanted=$(printf '%s\n' ${!files} BINGO.HLP BINGO.MNU | LC_ALL=C sort)
  [ "$(dos_names_of "$board/$case")" = "$wanted" ] ||
    fail "$case: the host holds [$(dos_names_of "$board/$case" | tr '\n' ' ')]"
  [ "$(dos_listing "$seen/$case.DIR")" = "$wanted" ] ||
    fail "$case: DIR lists [$(dos_listing "$seen/$case.DIR" | tr '\n' ' ')]"
  for name in ${!files}; do
    host=$(host_file "$board/$case" "$name") || continue  # missing: told by the listing
    if [ ! -f "$seen/$case/$name" ]; then
      fail "$case: DOS did not read $name"
    elif ! cmp -s <(dos_text_of "$host") "$seen/$case/$name"; then
      fail "$case: $name as TYPE showed it differs from the host's $(basename "$host")"
    elif ! has_dos_line_ends "$seen/$case/$name"; then
      fail "$case: $name has a line end that is not CR LF"
    fi
  done
done

[ "$failures" = 0 ] && echo "DOSBox and cfgedit: all checks passed"
exit $((failures > 0))
