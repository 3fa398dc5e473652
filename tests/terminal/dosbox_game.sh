#!/usr/bin/env bash
# A game played by a door under DOSBox while numdraw runs on the host, as the README's
# "A board under DOSBox" sets it up: DOSBox mounts the board's directory as C:, the game
# lies in C:\BINGO and the configuration names the news bulletins C:\GEN\BLT5 and
# C:\GEN\BLT5G; numdraw runs the README's crontab command, with BINGO_DRIVE_C on the same
# directory in the board's settings file (a scratch one stands for /etc/bingo/board). The door (tests/terminal/dos-door, DOS batch files) sells cards, flags a bingo
# and starts a new game after the reset; after each of six nights (sales, the first
# calling night, a calling night, the bingo, the last night and the reset, the new game)
# the DOS side lists C:\, C:\BINGO and C:\GEN, tests each game name with IF EXIST and
# TYPEs every file it finds. Each listing must be exactly the game's files of that night,
# and each file as DOS read it must be the bytes numdraw left on the host, with CR LF line
# ends. Played twice: with a DOSBox started afresh for every step, and with one DOSBox
# that keeps running across the nights and clears its directory cache with the README's
# event lines (C:, RESCAN) after each night.
#   bash dosbox_game.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
source_dir=$(cd "${2:?source dir}" && pwd)
here=$(dirname "$0")
source "$here/lib/tmux_helpers.bash"
source "$here/lib/dosbox_helpers.bash"
need_built "$build/numdraw"
need_dosbox

readme="$source_dir/README.md"
# The README's example, which the test runs with /srv/bbs and /usr/bin/numdraw
# standing for the scratch board and the built numdraw.
readme_autoexec=('[autoexec]' 'mount c /srv/bbs' 'c:')
readme_event=('C:' 'RESCAN')
readme_cron='5 4 * * * cd /srv/bbs/BINGO && /usr/bin/numdraw -q Bingo.CFG EVENT'
readme_board='BINGO_DRIVE_C=/srv/bbs'
readme_has_block "$readme" "${readme_autoexec[@]}"
readme_has_block "$readme" "$readme_board"
readme_has_block "$readme" "${readme_event[@]}"
readme_has_block "$readme" "$readme_cron"

# The DOS side's steps; numdraw's night k runs after step k. Each step but the first
# begins by reading back what the night before it left.
steps=(
  ''
  'CALL D:\SETUP.BAT|CALL D:\NEWGAME.BAT'
  'CALL D:\SEE.BAT 1|CALL D:\SALE.BAT'
  'CALL D:\SEE.BAT 2'
  'CALL D:\SEE.BAT 3|CALL D:\FLAG.BAT'
  'CALL D:\SEE.BAT 4'
  'CALL D:\SEE.BAT 5|CALL D:\NEWGAME.BAT'
  'CALL D:\SEE.BAT 6'
)
last_step=7
nights=6
# What each night is, and the files that C:\BINGO and C:\GEN hold after it.
night_name=('' 'sales' 'first calling night' 'calling night' 'bingo confirmed'
  'last night and reset' 'new game')
calling='BINGO.000 BINGO.001 BINGO.002 BINGO.003 BINGO.BUL BINGO.CFG BINGOG.BUL NUMBERS.000 WINNERS'
after_reset='BINGO.BUL BINGO.CFG BINGOG.BUL WINNERS'
game_files=('' 'BINGO.000 BINGO.001 BINGO.002 BINGO.CFG' "$calling" "$calling"
  "$calling BINGO.WIN" "$after_reset" "$after_reset BINGO.000 BINGO.001 BINGO.002")
bulletin_files=('' '' 'BLT5 BLT5G' 'BLT5 BLT5G' 'BLT5 BLT5G' 'BLT5 BLT5G' 'BLT5 BLT5G')

words_sorted() { printf '%s\n' $1 | sed '/^$/d' | LC_ALL=C sort; }
same_list() {  # same_list WHAT EXPECTED ACTUAL
  [ "$2" = "$3" ] || fail "$1: expected [$(echo $2)], got [$(echo $3)]"
}

# numdraw's night as cron runs the README's line: cron's bare environment, no terminal,
# and the README's board settings for the scratch board.
run_night() {  # run_night BOARD LOG
  local command=${readme_cron#5 4 \* \* \* }
  command=${command//\/usr\/bin\/numdraw/$build/numdraw}
  command=${command//\/srv\/bbs/$1}
  echo "${readme_board//\/srv\/bbs/$1}" >"$1.board"
  (cd / && timeout -s KILL 60 env -i PATH=/usr/bin:/bin HOME="$work" BINGO_BOARD="$1.board" \
    ${ASAN_OPTIONS:+"ASAN_OPTIONS=$ASAN_OPTIONS"} ${UBSAN_OPTIONS:+"UBSAN_OPTIONS=$UBSAN_OPTIONS"} \
    sh -c "$command" </dev/null >"$2" 2>&1)
}

# After night K: what DOS saw against what the host held right after the night.
check_night() {  # check_night MODE K
  local mode=$1 k=$2
  local label="$mode, night $k (${night_name[$k]})"
  local snap="$work/$mode/after/$k" seen="$work/$mode/door/SEEN/$k"
  [ -d "$seen" ] || { fail "$label: the DOS side read nothing back"; return; }

  local wanted_game wanted_gen wanted_exist
  wanted_game=$(words_sorted "${game_files[$k]}")
  wanted_gen=$(words_sorted "${bulletin_files[$k]}")
  wanted_exist=$( (printf 'BINGO\\%s\n' ${game_files[$k]}; printf 'GEN\\%s\n' ${bulletin_files[$k]}) |
    grep -v '\\$' | LC_ALL=C sort)
  same_list "$label: the host's C:\\" $'BINGO\nGEN' "$(dos_names_of "$snap")"
  same_list "$label: DIR C:\\" $'BINGO\nGEN' "$(dos_listing "$seen/ROOT.DIR")"
  same_list "$label: the host's game directory" "$wanted_game" "$(dos_names_of "$snap/BINGO")"
  same_list "$label: DIR C:\\BINGO" "$wanted_game" "$(dos_listing "$seen/BINGO.DIR")"
  same_list "$label: the host's bulletin directory" "$wanted_gen" "$(dos_names_of "$snap/GEN")"
  same_list "$label: DIR C:\\GEN" "$wanted_gen" "$(dos_listing "$seen/GEN.DIR")"
  same_list "$label: IF EXIST" "$wanted_exist" "$(dos_listing "$seen/EXIST.TXT" 2>/dev/null)"

  local dir name host
  for dir in BINGO GEN; do
    local names=${game_files[$k]}
    [ "$dir" = GEN ] && names=${bulletin_files[$k]}
    for name in $names; do
      host=$(host_file "$snap/$dir" "$name") || continue  # missing: told by the listing
      if [ ! -f "$seen/$dir/$name" ]; then
        fail "$label: DOS did not read C:\\$dir\\$name"
      elif ! cmp -s <(dos_text_of "$host") "$seen/$dir/$name"; then
        fail "$label: C:\\$dir\\$name as TYPE showed it differs from the host's $(basename "$host"): $(cmp <(dos_text_of "$host") "$seen/$dir/$name" 2>&1 | head -1)"
      elif ! has_dos_line_ends "$seen/$dir/$name"; then
        fail "$label: C:\\$dir\\$name has a line end that is not CR LF"
      fi
    done
  done
}

# That the nights took the course the door set them on (nothing here depends on the draw).
check_course() {  # check_course MODE
  local mode=$1 after="$work/$mode/after" file
  local countdown=$' 2  5  1  0  0  50  3  1  2  0 \r\n'
  file=$(host_file "$after/1/BINGO" BINGO.000) && [ "$(cat "$file"; echo .)" = "$countdown." ] ||
    fail "$mode, night 1: Bingo.000 is not the door's game one night further on"
  file=$(host_file "$after/4/BINGO" BINGO.WIN) && [ "$(cat "$file")" = $'Bob Ray\r' ] ||
    fail "$mode, night 4: Bingo.Win does not name Bob alone"
  file=$(host_file "$after/4/BINGO" BINGO.002) && [ "$(sed -n 4p "$file")" = $' 1 \r' ] ||
    fail "$mode, night 4: Bob's bingo is not confirmed in his file"
  file=$(host_file "$after/5/GEN" BLT5) && grep -qF 'A new game has started!  Get your cards now!!!' "$file" ||
    fail "$mode, night 5: C:\\GEN\\BLT5 does not announce the new game"
  file=$(host_file "$after/6/BINGO" BINGO.000) && [ "$(cat "$file"; echo .)" = "$countdown." ] ||
    fail "$mode, night 6: the new game's Bingo.000 is not one night further on"
}

# The conf's first lines: the README's [autoexec] on the scratch board, and the door's D:.
autoexec_start() {  # autoexec_start MODE
  local line
  for line in "${readme_autoexec[@]}"; do echo "${line//\/srv\/bbs/$work/$1/bbs}"; done
  echo "mount d $work/$1/door"
}

# A night on the host, then the board's state kept as the DOS side will read it.
night_and_keep() {  # night_and_keep MODE K
  local dir="$work/$1"
  run_night "$dir/bbs" "$dir/night$2.log"
  local rc=$?
  [ "$rc" = 0 ] || { fail "$1, night $2: numdraw ended with $rc:"; tail -5 "$dir/night$2.log"; }
  cp -a "$dir/bbs" "$dir/after/$2"
}

prepare() {  # prepare MODE
  mkdir -p "$work/$1/bbs" "$work/$1/after" "$work/$1/door"
  cp "$here"/dos-door/*.BAT "$here"/dos-door/CTRLZ.TXT "$work/$1/door/"
}

# A DOSBox started afresh for every step, as when the board is started after each run.
play_fresh() {
  local mode=fresh k conf="$work/fresh/dosbox.conf"
  prepare "$mode"
  for ((k = 1; k <= last_step; k++)); do
    local lines
    IFS='|' read -r -a lines <<<"${steps[$k]}"
    write_dosbox_conf "$conf" "$(autoexec_start "$mode")" "${lines[@]}" exit
    dosbox_run 30 "$conf" "$work/fresh/dosbox$k.log"
    local rc=$?
    [ "$rc" = 0 ] || { fail "fresh, step $k: DOSBox ended with $rc"; return; }
    ((k <= nights)) && night_and_keep "$mode" "$k"
  done
}

# One DOSBox through the whole game: after each step it makes D:\DOSk.END and waits for the
# host's D:\NIGHTk.END, then runs the README's event lines before reading the night back.
play_resident() {
  local mode=resident k conf="$work/resident/dosbox.conf" door="$work/resident/door"
  prepare "$mode"
  local all=() lines
  for ((k = 1; k <= last_step; k++)); do
    IFS='|' read -r -a lines <<<"${steps[$k]}"
    all+=("${lines[@]}" "ECHO.> D:\\DOS$k.END")
    ((k <= nights)) && all+=("CALL D:\\WAIT.BAT $k" "${readme_event[@]}")
  done
  write_dosbox_conf "$conf" "$(autoexec_start "$mode")" "${all[@]}" exit
  dosbox_run 120 "$conf" "$work/resident/dosbox.log" &
  local pid=$!
  resident_pid=$pid
  for ((k = 1; k <= last_step; k++)); do
    if ! wait_for_file 30 "$door/DOS$k.END" "$pid"; then
      fail "resident: DOSBox did not finish step $k"
      dosbox_stop "$pid"
      return
    fi
    ((k <= nights)) && { night_and_keep "$mode" "$k"; touch "$door/NIGHT$k.END"; }
  done
  wait "$pid"
  local rc=$?
  resident_pid=
  [ "$rc" = 0 ] || fail "resident: DOSBox ended with $rc"
}

resident_pid=
trap '[ -n "$resident_pid" ] && dosbox_stop "$resident_pid"; cleanup' EXIT

for mode in fresh resident; do
  "play_$mode"
  for ((k = 1; k <= nights; k++)); do check_night "$mode" "$k"; done
  check_course "$mode"
  problems="$work/$mode/door/PROBLEMS.TXT"
  [ -e "$problems" ] && fail "$mode: the door: $(tr -d '\r' < "$problems")"
done

[ "$failures" = 0 ] && echo "DOSBox game: all checks passed"
exit $((failures > 0))
