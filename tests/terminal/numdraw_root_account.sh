#!/usr/bin/env bash
# numdraw started as root, in each layout a board gives its game directory, against a door
# account of its own that plants links to files only root may touch: the ids the night
# runs with (read from /proc while it runs), its message and exit status, and every
# root-only file unchanged afterwards. Then the door swaps its files and the directory
# itself while root runs 100 nights. Needs root and useradd; skipped (77) without them.
#   bash numdraw_root_account.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
source_dir=$(cd "${2:?source dir}" && pwd)
numdraw="$build/tests/watched-numdraw"
[ -x "$numdraw" ] || { echo "watched-numdraw not built at $numdraw"; exit 1; }
source "$(dirname "$0")/lib/door_account.bash"
work=$(mktemp -d)
cleanup() {
  [ -n "${swapper:-}" ] && kill "$swapper" 2>/dev/null && wait "$swapper" 2>/dev/null
  door_cleanup
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

chmod 755 "$work"
make_secrets "$work/secret" win bul bulg news ansi journal
secrets_before=$(secrets)
# A directory of the door's, for the link it may change and the news bulletins of drive D.
mkdir "$work/home"
chown "$door:$door" "$work/home"

# fresh_game OWNER:GROUP MODE [VARIANT]: the sample game in $work/game, its files the
# door's (it wrote them) unless root owns the directory alone. Where the door can write, it
# has planted links to root-only files: "bulletins" (the default) at Bingo.Bul, BingoG.Bul
# and the news bulletin of line 17 in the game directory, and at the one of line 18 in its
# own directory (drive D); "win" at Bingo.Win, with a bingo flagged tonight so that the
# night reads and appends it; "clean" none at all, line 18 in the game directory too.
fresh_game() {
  local variant=${3:-bulletins}
  rm -rf "$work/game" "$work/home/news"
  cp -r "$source_dir/data/sample-game" "$work/game"
  rm -f "$work/game/.gitattributes"
  sed -i '17s/.*/BINGNEWS.TXT\r/; 18s/.*/D:\\NEWS.ANS\r/' "$work/game/Bingo.CFG"
  [ "$variant" = clean ] && sed -i '18s/.*/BINGNEWS.ANS\r/' "$work/game/Bingo.CFG"
  mkdir "$work/home/news"
  local root_only=0
  [ "$1" = root:root ] && [ "$2" = 0755 ] && root_only=1
  case $variant in
    bulletins)
      if [ "$root_only" = 0 ]; then
        ln -s "$work/secret/bul" "$work/game/Bingo.Bul"
        ln -s "$work/secret/bulg" "$work/game/BingoG.Bul"
        ln -s "$work/secret/news" "$work/game/BINGNEWS.TXT"
      fi
      ln -s "$work/secret/ansi" "$work/home/news/NEWS.ANS"
      ;;
    win)
      printf 'Planted\r\n 1 \r\n 1 \r\n 0 \r\n' > "$work/game/Bingo.002"
      for row in 1 2 3 4 5; do printf ' 1  2  3  4  5 \r\n' >> "$work/game/Bingo.002"; done
      [ "$root_only" = 0 ] && ln -s "$work/secret/win" "$work/game/Bingo.Win"
      ;;
  esac
  chown -hR "$door:$door" "$work/home/news"
  if [ "$root_only" = 1 ]; then chown -R root:root "$work/game"; else chown -hR "$door:$door" "$work/game"; fi
  chown "$1" "$work/game"
  chmod "$2" "$work/game"
}
snapshot() { (cd "$work/game" && find . -printf '%p %y %s %U %G %l\n' | sort && find . -type f -exec md5sum {} + | sort); }

# run PLACE RUN_AS: the night as root's crontab runs it, in $work/game reached directly or
# through the door's link; the ids it ran with in $work/ids, status in $status.
run() {
  local place=$1 run_as=$2 env=(env -u TERM -u BINGO_RUN_AS BINGO_DRIVE_D="$work/home/news")
  [ "$run_as" = - ] || env+=(BINGO_RUN_AS="$run_as")
  : > "$work/ids"
  (cd "$place" && "${env[@]}" timeout -s KILL 20 "$numdraw" Bingo.CFG EVENT \
    >"$work/out" 2>"$work/err" </dev/null 9>"$work/ids")
  status=$?
}
run_ids() { ids_line "$1" "$work/ids"; }

# Row: owner:group, mode, BINGO_RUN_AS ("-" unset), who runs (door, root, or none when the
# program stops), then for each variant of planted links the exit status and what standard
# error says ("bulletins status|said|win status|said"; @DIR@ is the game directory).
# A directory the door shares with its group runs only as the account BINGO_RUN_AS names.
# Through the door's link, root never stays: the door could point the link elsewhere.
# As the door, the links it planted are replaced (they lead to files it may not read) and
# Bingo.Win cannot be read; as root, the door's own directory is out of reach; neither can
# write a directory of root's alone that lies in one the door can write.
overflow=$((uid + 4294967296))
refused_group="started as root in @DIR@, which can be written by the group $door: nothing was read or written."
refused_shared="started as root in @DIR@, which can be written by the group $foreign: nothing was read or written."
refused_all="started as root in @DIR@, which can be written by everyone: nothing was read or written."
# A refusal names the account that was refused.
no_win="Bingo.Win cannot be read: access denied to the account $door."
no_game="access denied"
no_news="Could not write D:\\NEWS.ANS ($work/home/news/NEWS.ANS): access denied to the account root"
rows=(
  "$door:$door 0755 - door 0||1|$no_win"
  "$door:$foreign 2775 - none 1|$refused_shared|1|$refused_shared"
  "$door:$foreign 2775 $door door 0||1|$no_win"
  "$door:$foreign 2775 $uid door 0||1|$no_win"
  "$door:$foreign 2775 $overflow none 1|could not run as $overflow (no such account); nothing was done|1|"
  "$door:$foreign 2775 root none 1|BINGO_RUN_AS names root, but @DIR@ can be written by the account $door: nothing was read or written.|1|"
  "root:$door 2775 - none 1|$refused_group|1|$refused_group"
  "root:$door 2775 $door door 0||1|$no_win"
  "root:$door 2775 $uid door 0||1|$no_win"
  "root:$door 2775 4294967295 none 1|could not run as 4294967295 (no such account)|1|"
  "root:$door 2775 root none 1|BINGO_RUN_AS names root, but @DIR@ can be written by the group $door|1|"
  "root:root 1777 - none 1|$refused_all|1|$refused_all"
  "root:root 1777 $door door 0||1|$no_win"
  "root:root 1777 0$uid door 0||1|$no_win"
  "root:root 1777 +$uid none 1|could not run as +$uid (no such account)|1|"
  "root:root 1777 root none 1|BINGO_RUN_AS names root, but @DIR@ can be written by everyone|1|"
  "root:root 0755 - root 1|$no_news|0|"
  "root:root 0755 $door door 1|$no_game|1|$no_game"
  "root:root 0755 $uid door 1|$no_game|1|$no_game"
  "root:root 0755 ${uid}x none 1|could not run as ${uid}x (no such account)|1|"
  "root:root 0755 root root 1|$no_news|0|"
)
ln -s "$work/game" "$work/home/bingo"
for row in "${rows[@]}"; do
  read -r owner mode run_as who outcomes <<<"$row"
  IFS='|' read -r want_bulletins said_bulletins want_win said_win <<<"$outcomes"
  for variant in bulletins win; do
    if [ "$variant" = bulletins ]; then want=$want_bulletins said=$said_bulletins; else want=$want_win said=$said_win; fi
    said=${said//@DIR@/$work/game}
    for place in "$work/game" "$work/home/bingo"; do
      name="$owner $mode BINGO_RUN_AS=$run_as, $variant, in $place"
      place_who=$who place_want=$want place_said=$said
      if [ "$place" = "$work/home/bingo" ] && [ "$who" = root ]; then
        place_who=none place_want=1
        place_said="can be replaced by the account $door (who can write $work/home): nothing was read or written."
      fi
      fresh_game "$owner" "$mode" "$variant"
      before=$(snapshot)
      run "$place" "$run_as"
      [ "$status" = "$place_want" ] || fail "$name: status $status, not $place_want: $(cat "$work/err")"
      [ -z "$place_said" ] || grep -qF -- "$place_said" "$work/err" || fail "$name: not said [$place_said]: $(cat "$work/err")"
      case $place_who in
        none)
          [ -s "$work/ids" ] && fail "$name: the night ran"
          [ "$(snapshot)" = "$before" ] || fail "$name: the game directory changed"
          [ "${said_bulletins#could not}" != "$said_bulletins" ] ||
            grep -qF "numdraw: set BINGO_RUN_AS to the account the door runs as, or run numdraw as that account." "$work/err" ||
            fail "$name: no remedies: $(cat "$work/err")"
          ;;
        door)
          [ "$(run_ids Uid)" = "$uid $uid $uid $uid" ] || fail "$name: uids $(run_ids Uid)"
          [ "$(run_ids Gid)" = "$gid $gid $gid $gid" ] || fail "$name: gids $(run_ids Gid)"
          [ "$(groups_line "$work/ids")" = "$door_groups" ] || fail "$name: groups [$(groups_line "$work/ids")], not [$door_groups]"
          head -1 "$work/out" | grep -qF "; started as root, runs as $door" || fail "$name: the first line names no account: $(head -1 "$work/out")"
          ;;
        root)
          [ "$(run_ids Uid)" = "0 0 0 0" ] || fail "$name: uids $(run_ids Uid)"
          grep -q "^Run: numdraw .* in $work/game with BINGO.CFG" "$work/out" || fail "$name: $(head -1 "$work/out")"
          head -1 "$work/out" | grep -q "runs as" && fail "$name: root's own run names an account: $(head -1 "$work/out")"
          ;;
      esac
      [ "$(secrets)" = "$secrets_before" ] || { fail "$name: a root-only file changed"; secrets_before=$(secrets); }
    done
  done
done

# A directory of root's alone, its bulletins there too: root stays and runs the night.
fresh_game root:root 0755 clean
run "$work/game" -
[ "$status" = 0 ] || fail "root's own directory: status $status: $(cat "$work/err")"
[ "$(run_ids Uid)" = "0 0 0 0" ] || fail "root's own directory: uids $(run_ids Uid)"

# The door's own layout runs the night, as the door, when it planted nothing.
fresh_game "$door:$door" 0755 clean
run "$work/game" -
[ "$status" = 0 ] || fail "the door's directory without links: status $status: $(cat "$work/err")"
[ "$(stat -c %U:%G "$work/game/Numbers.000")" = "$door:$door" ] || fail "Numbers.000 is $(stat -c %U:%G "$work/game/Numbers.000")"

# The door's account has no home (useradd -M): root's night there keeps what it replaces in
# /var/lib/bingo/ACCOUNT, made for the account before the switch, and can be taken back;
# no home, no HOME, no BINGO_STATE_DIR.
rm -rf "/var/lib/bingo/$door"
fresh_game "$door:$door" 0755 clean
(cd "$work/game" && env -u HOME -u BINGO_STATE_DIR -u XDG_STATE_HOME -u TERM "$numdraw" Bingo.CFG EVENT \
  >"$work/out" 2>"$work/err" </dev/null)
status=$?
[ "$status" = 0 ] || fail "no home: status $status: $(cat "$work/err")"
grep -q "cannot be taken back" "$work/out" "$work/err" && fail "no home: the night cannot be taken back: $(cat "$work/err")"
[ "$(stat -c '%U %a' "/var/lib/bingo/$door" 2>&1)" = "$door 700" ] ||
  fail "no home: /var/lib/bingo/$door is $(stat -c '%U %a' "/var/lib/bingo/$door" 2>&1)"
(cd "$work/game" && env -u HOME -u BINGO_STATE_DIR -u XDG_STATE_HOME -u TERM "$numdraw" --undo Bingo.CFG \
  >"$work/out" 2>"$work/err" </dev/null)
status=$?
[ "$status" = 0 ] || fail "no home: the undo: status $status: $(cat "$work/out" "$work/err")"
grep -q "was taken back" "$work/out" || fail "no home: the undo said $(cat "$work/out")"

# An owner without an account: its number, the group nogroup alone.
fresh_game "$door:$door" 0755 clean
state_entries+=(4000000000)
chown 4000000000 "$work/game"
run "$work/game" -
nogroup=$(getent group nogroup | cut -d: -f3)
[ "$(run_ids Uid)" = "4000000000 4000000000 4000000000 4000000000" ] || fail "no account: uids $(run_ids Uid)"
[ "$(run_ids Gid)" = "$nogroup $nogroup $nogroup $nogroup" ] || fail "no account: gids $(run_ids Gid)"
[ "$(groups_line "$work/ids")" = "$nogroup " ] || fail "no account: groups [$(groups_line "$work/ids")]"

# A journal the door linked to a root-only file is never followed.
fresh_game "$door:$door" 0755 clean
ln -s "$work/secret/journal" "$work/game/.bingo-night.journal"
chown -h "$door:$door" "$work/game/.bingo-night.journal"
run "$work/game" -
[ "$status" = 1 ] || fail "a linked journal: status $status"
[ "$(secrets)" = "$secrets_before" ] || fail "a linked journal: a root-only file changed"

# A directory of root's alone that lies in one the door can write: the door could put
# another in its place at any moment, so root does not stay there either.
fresh_game root:root 0755
rm -f "$work/home/bingo"
mv "$work/game" "$work/home/bingo"
run "$work/home/bingo" -
[ "$status" = 1 ] || fail "inside the door's directory: status $status"
grep -qF "started as root in $work/home/bingo, which can be replaced by the account $door (who can write $work/home)" "$work/err" ||
  fail "inside the door's directory: $(cat "$work/err")"
[ -s "$work/ids" ] && fail "inside the door's directory: the night ran"
mv "$work/home/bingo" "$work/game"
ln -s "$work/game" "$work/home/bingo"

# The transcript's first line for a directory whose name holds ESC, an OSC title, C1 bytes
# raw and in UTF-8, BEL and DEL: none of them, the rest of the name whole.
odd=$'ga\e]0;owned\a\x9b2J\xc2\x9dme\x7f\xc3\xa9'
fresh_game root:root 0755 clean
mv "$work/game" "$work/$odd"
run "$work/$odd" -
[ "$status" = 0 ] || fail "an odd directory name: status $status: $(cat "$work/err")"
head -1 "$work/out" | LC_ALL=C grep -q $'[\x01-\x1f\x7f\x9b\x9d]\|\xc2[\x80-\x9f]' && fail "the first line holds control bytes: $(head -1 "$work/out" | cat -v)"
head -1 "$work/out" | grep -qF " in $work/ga ]0;owned  2J me é with BINGO.CFG" || fail "the first line: $(head -1 "$work/out" | cat -v)"
mv "$work/$odd" "$work/game"

# The race: while root's crontab runs 100 nights through the door's link, the door swaps
# that link between root's own game directory and a directory of its own, and swaps the
# files there between files and links to root-only files. Each night runs as root in
# root's directory or as the door in the door's: nothing outside the door's reach changes,
# and root creates nothing the door could reach.
fresh_game root:root 0755 clean
mkdir "$work/home/decoy"
cp "$work/game"/* "$work/home/decoy/"
chown -R "$door:$door" "$work/home/decoy"
setpriv --reuid="$uid" --regid="$gid" --init-groups bash -c '
  cd "$1/decoy" || exit
  while :; do
    for f in Bingo.Bul BingoG.Bul BINGNEWS.TXT BINGNEWS.ANS Numbers.000 Winners; do
      ln -sfn "$2/win" "$f.link" && mv -fT "$f.link" "$f"
      : > "$f.file" && mv -fT "$f.file" "$f"
    done
    ln -sfn decoy "$1/bingo.new" && mv -fT "$1/bingo.new" "$1/bingo"
    ln -sfn "$3" "$1/bingo.new" && mv -fT "$1/bingo.new" "$1/bingo"
  done' swapper "$work/home" "$work/secret" "$work/game" >/dev/null 2>&1 &
swapper=$!
start=$SECONDS
nights=0
for night in $(seq 100); do
  (cd "$work/home/bingo" 2>/dev/null || cd "$work/game"
   exec env -u TERM timeout -s KILL 20 "$numdraw" Bingo.CFG EVENT >/dev/null 2>&1 </dev/null 9>/dev/null)
  nights=$night
  [ $((SECONDS - start)) -lt 40 ] || break
done
kill "$swapper" 2>/dev/null
wait "$swapper" 2>/dev/null
swapper=
[ "$nights" -ge 50 ] || fail "the race: only $nights nights in 40 s"
[ "$(secrets)" = "$secrets_before" ] || fail "the race: a root-only file changed"
[ -z "$(find "$work/home" -user root)" ] || fail "the race: root made $(find "$work/home" -user root)"
[ -z "$(find "$work/game" ! -user root)" ] || fail "the race: the door reached $(find "$work/game" ! -user root)"

[ "$failures" = 0 ] && echo "PASS" && exit 0
exit 1
