#!/usr/bin/env bash
# cfgedit's script commands started as root, as the screens are: before anything is
# opened they take on the owner of the game directory (or BINGO_RUN_AS), so a link the
# door's account planted to a file only root may read shows nothing (and --set writes
# nothing over it), a file --set makes belongs to that account, and one that account may
# not read is never written over; an account that cannot be taken on stops them.
#   bash cfgedit_script_accounts.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
prog="$build/cfgedit"
source "$(dirname "$0")/lib/tmux_helpers.bash"
need_built "$prog"
if [ "$(id -u)" != 0 ] || ! id nobody >/dev/null 2>&1; then
  echo "SKIP: not root, or no account nobody: the switch of account is not tried"
  exit 77
fi
chmod 755 "$work"
run() {  # run [VAR=VALUE...] -- ARG...: cfgedit in the game directory, no terminal
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  (cd "$work/game" && env -u TERM "${env[@]}" timeout -s KILL 10 "$prog" "$@" >"$work/out" 2>"$work/err" </dev/null)
  status=$?
}

mkdir -p "$work/root-only" "$work/game"
chmod 700 "$work/root-only"
printf 'SECRET\r\n' > "$work/root-only/file"
chmod 600 "$work/root-only/file"
ln -s "$work/root-only/file" "$work/game/Bingo.CFG"
chown -R nobody: "$work/game"

run -- --show
[ "$status" = 1 ] || fail "--show through a planted link: status $status"
grep -q SECRET "$work/out" && fail "--show read a file only root may read"
# As the door's account the link leads to a file it may not open: that is told, as on the
# screens, and never taken for a file that is not there.
grep -qF "Can't read Bingo.CFG: Access denied" "$work/err" || fail "--show through a planted link said: $(cat "$work/err")"
run -- --set 7=9
[ "$status" = 1 ] || fail "--set through a planted link: status $status"
grep -qF "Did not write Bingo.CFG: Can't read Bingo.CFG: Access denied" "$work/err" ||
  fail "--set through a planted link said: $(cat "$work/err")"
[ "$(cat "$work/root-only/file")" = $'SECRET\r' ] || fail "--set through a planted link changed the file it leads to"

rm "$work/game/Bingo.CFG"
run -- --set 7=9
[ "$status" = 0 ] || fail "--set as root: status $status: $(cat "$work/err")"
[ "$(stat -c %U "$work/game/Bingo.CFG")" = nobody ] || fail "--set as root did not run as the directory's owner"
run -- --generate 2
[ "$status" = 0 ] || fail "--generate as root: status $status: $(cat "$work/err")"
[ "$(stat -c %U "$work/game/Bingo2.CFG")" = nobody ] || fail "--generate as root did not run as the directory's owner"

run BINGO_RUN_AS=no-such-account-here -- --set 7=8
[ "$status" = 1 ] || fail "BINGO_RUN_AS of no account: status $status"
grep -qF "could not run as no-such-account-here" "$work/err" || fail "BINGO_RUN_AS of no account: $(cat "$work/err")"
grep -q '^9'$'\r''$' "$work/game/Bingo.CFG" || fail "a run that could not switch wrote the file"

# A Bingo.CFG the door's account may write but not read (mode 0200) is no missing file:
# neither --set nor --generate writes the defaults, or Bingo1.CFG's values, over it.
run -- --set "2=Night Owl BBS"
[ "$status" = 0 ] || fail "--set of the board's name: status $status: $(cat "$work/err")"
chmod 200 "$work/game/Bingo.CFG"
before=$(cat "$work/game/Bingo.CFG")
run -- --set 3=Bob Bingo.CFG
[ "$status" = 1 ] || fail "--set on a file it may not read: status $status"
grep -qF "Did not write Bingo.CFG: Can't read Bingo.CFG: Access denied" "$work/err" ||
  fail "--set on a file it may not read said: $(cat "$work/err")"
run -- --generate 1
[ "$status" = 1 ] || fail "--generate beside a file it may not read: status $status"
grep -qF "Did not write Bingo.CFG: Can't read Bingo.CFG: Access denied" "$work/err" ||
  fail "--generate beside a file it may not read said: $(cat "$work/err")"
[ "$(cat "$work/game/Bingo.CFG")" = "$before" ] || fail "a file the account may not read was written over"
[ "$(stat -c %a "$work/game/Bingo.CFG")" = 200 ] || fail "a file the account may not read was replaced"

[ "$failures" = 0 ] && echo "cfgedit script accounts: all checks passed"
exit $((failures > 0))
