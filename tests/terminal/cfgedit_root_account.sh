#!/usr/bin/env bash
# cfgedit started as root, in each layout a board gives its game directory, against a door
# account of its own that linked Bingo.CFG and a node's file to files only root may touch:
# the ids the editor runs with (read from /proc/PID/status while it waits for a key), its
# message and exit status, what its saves write, and every root-only file unchanged.
# Needs root and useradd; skipped (77) without them.
#   bash cfgedit_root_account.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
prog="$build/cfgedit"
source "$(dirname "$0")/lib/door_account.bash"
source "$(dirname "$0")/lib/tmux_helpers.bash"
source "$(dirname "$0")/lib/cfgedit_keys.bash"
trap 'door_cleanup; cleanup' EXIT
need_built "$prog" "$build/bingo.MNU" "$build/Bingo.Hlp"
wait_shows_pane=1
use_socket "cfgedit-root-$$-0"
sessions=0

chmod 755 "$work"
make_secrets "$work/secret" cfg node
secrets_before=$(secrets)
mkdir "$work/home"
chown "$door:$door" "$work/home"
ln -s "$work/game" "$work/home/cfg"

# fresh_dir OWNER:GROUP MODE: a game directory with the menu and help files (the build
# tree may lie where the door cannot read); where the door can write, its links from
# Bingo.CFG and node 1's Bingo1.CFG to the root-only files.
fresh_dir() {
  rm -rf "$work/game"
  mkdir "$work/game"
  cp "$build/bingo.MNU" "$build/Bingo.Hlp" "$work/game/"
  chmod 644 "$work/game"/*
  if [ "$1" != root:root ] || [ "$2" != 0755 ]; then
    ln -s "$work/secret/cfg" "$work/game/Bingo.CFG"
    ln -s "$work/secret/node" "$work/game/Bingo1.CFG"
    chown -h "$door:$door" "$work/game/Bingo.CFG" "$work/game/Bingo1.CFG"
  fi
  chown "$1" "$work/game"
  chmod "$2" "$work/game"
}
snapshot() { (cd "$work/game" && find . -printf '%p %y %s %U %G %l\n' | sort && find . -type f -exec md5sum {} + | sort); }

# The first-time form accepted as it stands, for one file (Bingo.CFG) or for two nodes
# (Bingo1.CFG and Bingo2.CFG); then the menu again, or what the editor said instead.
save_form() {  # save_form COUNT
  # The first time from the bar's first menu; then the menu is open at that item.
  local opening=(Enter)
  [ "$1" = 1 ] && opening=(Down Right Enter)
  first_time_form "${opening[@]}" || return 1
  keys "$1" Enter
  if [ "$1" = 2 ]; then
    wait_for "Location of the PCBoard.Sys for CFG number 2" || return 1
    keys Enter
  fi
  wait_for "First Time Configuration"
}

# run_editor PLACE RUN_AS: cfgedit as root starts it in PLACE; for an editor that comes up,
# the ids of its process in $work/ids, both saves, and Save and Exit; its status in $status.
run_editor() {
  local place=$1 run_as=$2 setting=""
  [ "$run_as" = - ] || setting="BINGO_RUN_AS='$run_as'"
  : > "$work/ids"
  sessions=$((sessions + 1))
  fresh_socket "cfgedit-root-$$-$sessions"
  start_shell_pane -c "$place"
  write_run_script "cd '$place'" "env -u BINGO_RUN_AS $setting bash -c 'echo \$\$ > $work/pid; exec \"$prog\"' 2>'$work/err'" END-OF-RUN
  keys "bash $work/run.sh" Enter
  for _ in $(seq 200); do
    screen | grep -qF "All about Bingo" && break
    screen | grep -qF END-OF-RUN && break
    sleep 0.05
  done
  if screen | grep -qF "All about Bingo"; then
    cp "/proc/$(cat "$work/pid")/status" "$work/ids"
    save_form 1 || echo "(the save of one file ended: $(screen | grep -v '^$' | tail -3))"
    save_form 2 || echo "(the save of two nodes ended: $(screen | grep -v '^$' | tail -3))"
    keys Right Enter
  fi
  wait_for END-OF-RUN || keys C-c
  status=$(screen | sed -n 's/^rc=//p' | tail -1)
}

# Row: owner:group, mode, BINGO_RUN_AS ("-" unset), who runs (door, root, or none when the
# editor stops), and what standard error says (@DIR@ is the game directory). A directory
# the door shares with its group is edited only as the account BINGO_RUN_AS names; through
# the door's link, root never stays.
overflow=$((uid + 4294967296))
rows=(
  "$door:$door 0755 - door"
  "$door:$foreign 2775 - none started as root in @DIR@, which can be written by the group $foreign: nothing was read or written."
  "$door:$foreign 2775 $uid door"
  "$door:$foreign 2775 root none BINGO_RUN_AS names root, but @DIR@ can be written by the account $door"
  "root:$door 2775 - none started as root in @DIR@, which can be written by the group $door: nothing was read or written."
  "root:$door 2775 $door door"
  "root:$door 2775 $overflow none could not run as $overflow (no such account); nothing was done"
  "root:root 1777 - none started as root in @DIR@, which can be written by everyone: nothing was read or written."
  "root:root 1777 $door door"
  "root:root 1777 root none BINGO_RUN_AS names root, but @DIR@ can be written by everyone"
  "root:root 0755 - root"
  "root:root 0755 root root"
  "root:root 0755 ${uid}x none could not run as ${uid}x (no such account)"
)
for row in "${rows[@]}"; do
  read -r owner mode run_as who said <<<"$row"
  said=${said//@DIR@/$work/game}
  for place in "$work/game" "$work/home/cfg"; do
    name="$owner $mode BINGO_RUN_AS=$run_as in $place"
    place_who=$who place_said=$said
    if [ "$place" = "$work/home/cfg" ] && [ "$who" = root ]; then
      place_who=none
      place_said="can be replaced by the account $door (who can write $work/home): nothing was read or written."
    fi
    fresh_dir "$owner" "$mode"
    before=$(snapshot)
    run_editor "$place" "$run_as"
    case $place_who in
      none)
        [ "$status" = 1 ] || fail "$name: status $status, not 1"
        grep -qF -- "$place_said" "$work/err" || fail "$name: not said [$place_said]: $(cat "$work/err")"
        [ -s "$work/ids" ] && fail "$name: the editor came up"
        [ "$(snapshot)" = "$before" ] || fail "$name: the game directory changed"
        ;;
      door | root)
        [ "$status" = 0 ] || fail "$name: status $status, not 0: $(cat "$work/err")"
        want_uid=0 want_gid=0
        [ "$who" = door ] && want_uid=$uid want_gid=$gid
        [ "$(ids_line Uid "$work/ids")" = "$want_uid $want_uid $want_uid $want_uid" ] ||
          fail "$name: uids $(ids_line Uid "$work/ids")"
        [ "$(ids_line Gid "$work/ids")" = "$want_gid $want_gid $want_gid $want_gid" ] ||
          fail "$name: gids $(ids_line Gid "$work/ids")"
        [ "$who" = root ] || [ "$(groups_line "$work/ids")" = "$door_groups" ] ||
          fail "$name: groups [$(groups_line "$work/ids")], not [$door_groups]"
        for f in Bingo.CFG Bingo1.CFG Bingo2.CFG; do
          [ -f "$work/game/$f" ] && [ ! -L "$work/game/$f" ] || fail "$name: $f was not written"
          [ "$(stat -c %U "$work/game/$f" 2>/dev/null)" = "$(id -un "$want_uid")" ] || fail "$name: $f is not $who's"
        done
        ;;
    esac
    [ "$(secrets)" = "$secrets_before" ] || { fail "$name: a root-only file changed"; secrets_before=$(secrets); }
  done
done

[ "$failures" = 0 ] && echo "PASS" && exit 0
exit 1
