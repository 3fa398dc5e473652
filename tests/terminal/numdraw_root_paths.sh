#!/usr/bin/env bash
# numdraw started as root from cron's "cd DIR && numdraw", where the path to the game
# directory is not all root's: the door's link to a directory of the board's account
# (which has a second group), the same link to a root-only game, a game directory inside
# one another account may write, a game directory another account's group may write. Each
# layout reached directly and through the link the door may change: the status, the
# message, the ids the night runs with (read from /proc while it runs) and no file written
# outside the door's reach. Needs root and useradd; skipped (77) without them.
#   bash numdraw_root_paths.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
source_dir=$(cd "${2:?source dir}" && pwd)
numdraw="$build/tests/watched-numdraw"
[ -x "$numdraw" ] || { echo "watched-numdraw not built at $numdraw"; exit 1; }
source "$(dirname "$0")/lib/door_account.bash"
board=bbrd$$ second=bbs2$$
work=$(mktemp -d)
cleanup() {
  userdel "$board" >/dev/null 2>&1
  groupdel "$board" >/dev/null 2>&1
  groupdel "$second" >/dev/null 2>&1
  door_cleanup
  rm -rf "$work"
}
trap cleanup EXIT
state_entries+=("$board")
groupadd "$second" && useradd -M -U -G "$second" -s /usr/sbin/nologin "$board" ||
  { echo "FAIL: the board's account could not be made"; exit 1; }
board_uid=$(id -u "$board") board_gid=$(id -g "$board")
board_groups=$(id -G "$board" | tr ' ' '\n' | sort -n | tr '\n' ' ')
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

chmod 755 "$work"
# The door's directory, where cron's path goes through its link "bingo"; the board's own
# directory and one only its second group may write, where the board's Bingo.CFG puts
# its news bulletins (drives D and E).
mkdir -m 755 "$work/doors" "$work/board-home" "$work/board-area"
mkdir -m 770 "$work/second-only"
chown "$door:$door" "$work/doors"
chown "$board:$board" "$work/board-home" "$work/board-area"
chown "root:$second" "$work/second-only"
outside() { find "$work/board-home" "$work/second-only" -mindepth 1 | sort; }

# layout NAME: the game directory of the layout in $game, and the door's link to it.
layout() {
  rm -rf "$work/game" "$work/board-area/game"
  game=$work/game
  [ "$1" = ancestor ] && game=$work/board-area/game
  cp -r "$source_dir/data/sample-game" "$game"
  rm -f "$game/.gitattributes"
  sed -i '17s/.*/D:\\NEWS.TXT\r/; 18s/.*/E:\\NEWS.ANS\r/' "$game/Bingo.CFG"
  case $1 in
    board) chown -R "$board:$door" "$game" && chmod 2775 "$game" ;;
    root-only) chown -R root:root "$game" && chmod 755 "$game" ;;
    ancestor) chown -R "$door:$door" "$game" && chmod 755 "$game" ;;
    group) chown -R "$board:$second" "$game" && chmod 775 "$game" ;;
    acl)  # the door's, 0755, and an ACL entry that lets the board write it
      chown -R "$door:$door" "$game" && chmod 755 "$game"
      python3 -c 'import os, struct, sys
entries = [(1, 7, 2**32 - 1), (2, 7, int(sys.argv[2])), (4, 5, 2**32 - 1), (0x10, 7, 2**32 - 1), (0x20, 5, 2**32 - 1)]
os.setxattr(sys.argv[1], "system.posix_acl_access", struct.pack("<I", 2) + b"".join(struct.pack("<HHI", *e) for e in entries))' \
        "$game" "$board_uid" || return 1
      ;;
  esac
  ln -sfn "$game" "$work/doors/bingo"
  chown -h "$door:$door" "$work/doors/bingo"
}
# cron DIR RUN_AS [OPTION]: the night (or the recovery, the undo...) as root's crontab runs
# it, through a shell; status in $status.
cron() {
  local env=(env -u TERM -u BINGO_RUN_AS BINGO_DRIVE_D="$work/board-home" BINGO_DRIVE_E="$work/second-only")
  [ "$2" = - ] || env+=(BINGO_RUN_AS="$2")
  : > "$work/ids"
  "${env[@]}" sh -c 'cd "$1" && exec timeout -s KILL 20 "$2" -q $3 Bingo.CFG EVENT' cron "$1" "$numdraw" "${3:-}" \
    >"$work/out" 2>"$work/err" </dev/null 9>"$work/ids"
  status=$?
}

# Row: layout, BINGO_RUN_AS ("-" unset), place (game: the directory itself; link: the
# door's link), who runs (board, root, or none) and what standard error says (@GAME@ is
# the game directory, @LINK@ the door's link).
by_door="can be replaced by the account $door (who can write $work/doors): nothing was read or written."
rows=(
  "board - game none|started as root in @GAME@, which can be written by the group $door: nothing was read or written."
  "board - link none|started as root in @GAME@, which can be written by the group $door: nothing was read or written."
  "board $board game board|"
  "board $board link none|started as root in @LINK@, which $by_door"
  "root-only - game root|Could not write D:\\NEWS.TXT ($work/board-home/NEWS.TXT): access denied to the account root"
  "root-only - link none|started as root in @LINK@, which $by_door"
  "root-only root link none|BINGO_RUN_AS names root, but @LINK@ $by_door"
  "ancestor - game none|which can be replaced by the account $board (who can write $work/board-area): nothing was read or written."
  "ancestor - link none|which can be replaced by the account $board (who can write $work/board-area): nothing was read or written."
  "ancestor $door game none|which can be replaced by the account $board (who can write $work/board-area)"
  "group - game none|started as root in @GAME@, which can be written by the group $second: nothing was read or written."
  "group - link none|started as root in @GAME@, which can be written by the group $second: nothing was read or written."
  "acl - game none|started as root in @GAME@, which can be written by the account $board (by an entry of the directory's ACL): nothing was read or written."
  "acl - link none|started as root in @GAME@, which can be written by the account $board (by an entry of the directory's ACL)"
)
for row in "${rows[@]}"; do
  IFS='|' read -r fields said <<<"$row"
  read -r name run_as place who <<<"$fields"
  what="$name BINGO_RUN_AS=$run_as through the $place"
  layout "$name" || { echo "(no ACL can be set here: $what is not tried)"; continue; }
  dir=$game
  [ "$place" = link ] && dir=$work/doors/bingo
  said=${said//@GAME@/$game}
  said=${said//@LINK@/$work/doors/bingo}
  cron "$dir" "$run_as"
  case $who in
    none)
      [ "$status" = 1 ] || fail "$what: status $status, not 1: $(cat "$work/err")"
      grep -qF -- "$said" "$work/err" || fail "$what: not said [$said]: $(cat "$work/err")"
      grep -qF "numdraw: set BINGO_RUN_AS to the account the door runs as, or run numdraw as that account." "$work/err" ||
        fail "$what: no ways on: $(cat "$work/err")"
      [ -s "$work/ids" ] && fail "$what: the night ran"
      [ -z "$(outside)" ] || fail "$what: wrote $(outside)"
      ;;
    board)
      [ "$status" = 0 ] || fail "$what: status $status: $(cat "$work/err")"
      [ "$(ids_line Uid "$work/ids")" = "$board_uid $board_uid $board_uid $board_uid" ] || fail "$what: uids $(ids_line Uid "$work/ids")"
      [ "$(ids_line Gid "$work/ids")" = "$board_gid $board_gid $board_gid $board_gid" ] || fail "$what: gids $(ids_line Gid "$work/ids")"
      [ "$(groups_line "$work/ids")" = "$board_groups" ] || fail "$what: groups [$(groups_line "$work/ids")]"
      [ "$(stat -c %U "$work/board-home/NEWS.TXT" 2>/dev/null)" = "$board" ] || fail "$what: the board's bulletin: $(outside)"
      ;;
    root)
      # Root stays in its own game but never writes into another account's directory.
      [ "$status" = 1 ] || fail "$what: status $status: $(cat "$work/err")"
      grep -qF -- "$said" "$work/err" || fail "$what: not said [$said]: $(cat "$work/err")"
      [ "$(ids_line Uid "$work/ids")" = "0 0 0 0" ] || fail "$what: uids $(ids_line Uid "$work/ids")"
      [ -z "$(outside)" ] || fail "$what: wrote $(outside)"
      ;;
  esac
  rm -rf "$work/board-home"/* "$work/second-only"/*
done

# The other runs follow the same rule: through the door's link to a root-only game, each
# stops before it reads anything.
for option in --recover --undo --discard-interrupted --check; do
  layout root-only
  before=$(cd "$game" && find . -printf '%p %s %T@\n' | sort)
  cron "$work/doors/bingo" - "$option"
  [ "$status" = 1 ] || fail "$option through the link: status $status: $(cat "$work/err")"
  grep -qF "started as root in $work/doors/bingo, which $by_door" "$work/err" || fail "$option through the link: $(cat "$work/err")"
  [ "$(cd "$game" && find . -printf '%p %s %T@\n' | sort)" = "$before" ] || fail "$option through the link: the game changed"
done

# cfgedit --set follows the same rule: through the door's link to the board's directory it
# stops before it reads anything; with the board's account named, directly, it writes as
# that account.
cfgedit="$build/cfgedit"
while IFS='|' read -r place run_as want said; do
  layout board
  dir=$game
  [ "$place" = link ] && dir=$work/doors/bingo
  before=$(md5sum <"$game/Bingo.CFG")
  env=(env -u TERM -u BINGO_RUN_AS)
  [ "$run_as" = - ] || env+=(BINGO_RUN_AS="$run_as")
  "${env[@]}" sh -c 'cd "$1" && exec timeout -s KILL 20 "$2" --set 7=9 Bingo.CFG' cron "$dir" "$cfgedit" \
    >"$work/out" 2>"$work/err" </dev/null
  status=$?
  what="cfgedit --set BINGO_RUN_AS=$run_as through the $place"
  [ "$status" = "$want" ] || fail "$what: status $status, not $want: $(cat "$work/err")"
  said=${said//@GAME@/$game}
  said=${said//@LINK@/$work/doors/bingo}
  if [ "$want" = 0 ]; then
    [ "$(md5sum <"$game/Bingo.CFG")" != "$before" ] || fail "$what: Bingo.CFG was not written"
    [ "$(stat -c %U "$game/Bingo.CFG")" = "$board" ] || fail "$what: Bingo.CFG is $(stat -c %U "$game/Bingo.CFG")'s"
  else
    grep -qF -- "$said" "$work/err" || fail "$what: not said [$said]: $(cat "$work/err")"
    [ "$(md5sum <"$game/Bingo.CFG")" = "$before" ] || fail "$what: Bingo.CFG changed"
  fi
done <<ROWS
game|-|1|cfgedit: started as root in @GAME@, which can be written by the group $door: nothing was read or written.
link|-|1|cfgedit: started as root in @GAME@, which can be written by the group $door: nothing was read or written.
link|$board|1|cfgedit: started as root in @LINK@, which $by_door
game|$board|0|
ROWS

[ "$failures" = 0 ] && echo "PASS" && exit 0
exit 1
