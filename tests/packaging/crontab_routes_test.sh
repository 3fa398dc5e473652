#!/usr/bin/env bash
# The README's nightly crontab lines, run as written for the route each belongs to, as
# cron runs them (env -i, /bin/sh, no terminal): the line with /usr/bin/numdraw on the
# package unpacked into a scratch root, the line with /usr/local/bin/numdraw on a
# `cmake --install` prefix. Each must play the night. The installed examples and manual
# page of each route must name that route's numdraw.
# The rule: every indented line of the README's "Running the nightly run" section that
# begins with a five-field schedule and calls numdraw is one route's line; the scratch
# root stands for /, a scratch board for /srv/bbs with a copy of the sample game in its
# BINGO, and a scratch file, named by BINGO_BOARD in the environment cron gives, for
# /etc/bingo/board with the README's drive line. The package's route then lives through a
# night killed in its commit with its news bulletins on that drive: the README's @reboot
# line must finish it, and after one more night the README's undo line take that back.
#   bash crontab_routes_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
source_dir=$(cd "${2:?source dir}" && pwd)
source "$(dirname "$0")/../terminal/lib/tmux_helpers.bash"
need_built "$build/numdraw" "$build/CPackConfig.cmake"
for tool in cpack dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/test-prerequisites.sh names the packages)"; exit 77; }
done

mapfile -t lines < <(awk '/^## / { inside = ($0 == "## Running the nightly run") }
  inside && /^    [0-9*][^ ]* [^ ]+ [^ ]+ [^ ]+ [^ ]+ .*numdraw/ { sub(/^    /, ""); print }' "$source_dir/README.md")
package_line=$(printf '%s\n' "${lines[@]}" | grep -F ' /usr/bin/numdraw ' | head -1)
install_line=$(printf '%s\n' "${lines[@]}" | grep -F ' /usr/local/bin/numdraw ' | head -1)
[ -n "$package_line" ] || fail "the README gives no crontab line for the package (/usr/bin/numdraw)"
[ -n "$install_line" ] || fail "the README gives no crontab line for cmake --install (/usr/local/bin/numdraw)"
reboot_line=$(sed -n 's/^    \(@reboot .*\/usr\/bin\/numdraw .*\)/\1/p' "$source_dir/README.md" | head -1)
undo_line=$(sed -n 's/^    \(cd [^ ]* && numdraw --undo [^ ]*\)$/\1/p' "$source_dir/README.md" | head -1)
drive_line=$(awk '/^## / { inside = ($0 == "## Running the nightly run") }
  inside && /^    BINGO_DRIVE_C=/ { sub(/^    /, ""); print; exit }' "$source_dir/README.md")
[ -n "$reboot_line" ] || fail "the README gives no @reboot line for the package"
[ -n "$undo_line" ] || fail "the README gives no line that takes a night back"
[ -n "$drive_line" ] || fail "the README's board settings give no drive C"

# --- the two routes ----------------------------------------------------------------------
root="$work/root"
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  fail "cpack failed:"; tail -5 "$work/cpack.log"; exit 1
fi
dpkg-deb -x "$work"/out/*.deb "$root" || { fail "dpkg-deb -x failed"; exit 1; }
prefix="$work/installed/usr/local"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  fail "cmake --install failed:"; tail -5 "$work/install.log"; exit 1
fi

# A scratch board for /srv/bbs: the sample game in BINGO, its news bulletins on drive C
# (C:\GEN), and its settings file.
make_board() {  # make_board BOARD
  rm -rf "$1" "$1.board"
  mkdir -p "$1/GEN"
  cp -r "$source_dir/data/sample-game" "$1/BINGO"
  sed -i '17s/.*/C:\\GEN\\BLT5\r/; 18s/.*/C:\\GEN\\BLT5G\r/' "$1/BINGO/Bingo.CFG"
  echo "${drive_line//\/srv\/bbs/$1}" >"$1.board"
}

# Runs LINE as cron does, with numdraw at PROGRAM (the README's path README_PATH under the
# route's root, or the bare name the line calls); the status, the mail in $work/mail-WHAT.
run_as_cron() {  # run_as_cron WHAT LINE BOARD README_PATH PROGRAM [WRAPPER]
  local what=$1 command=$2
  command=${command#@reboot }
  command=${command#[0-9*]* [0-9*]* [0-9*]* [0-9*]* [0-9*]* }
  # A cross build's numdraw runs under its emulator (BINGO_TEST_EMULATOR, empty otherwise).
  command=${command/$4 /${6:+$6 }${BINGO_TEST_EMULATOR:+$BINGO_TEST_EMULATOR }$5 }
  command=${command//\/srv\/bbs/$3}
  (cd / && timeout -s KILL 60 env -i HOME="$work" LOGNAME=root SHELL=/bin/sh PATH=/usr/bin:/bin \
    BINGO_BOARD="$3.board" /bin/sh -c "$command" </dev/null >"$work/mail-$what" 2>&1)
}
numbers_called() { head -1 "$1/BINGO/Numbers.000" | tr -d ' \r'; }

# Plays the night of LINE with numdraw at PROGRAM (the README's path under the route's root).
run_line() {  # run_line WHAT LINE README_PATH PROGRAM
  local what=$1 board="$work/bbs-$1"
  make_board "$board"
  run_as_cron "$what" "$2" "$board" "$3" "$4"
  local status=$?
  [ "$status" = 0 ] || { fail "$what: the README's line ended with status $status:"; sed 's/^/    /' "$work/mail-$what"; }
  [ -s "$work/mail-$what" ] && { fail "$what: a good quiet night mailed something:"; sed 's/^/    /' "$work/mail-$what"; }
  # The sample game has called 10 numbers; the night calls 5 more.
  [ "$(numbers_called "$board")" = 15 ] || fail "$what: no night was played: $(numbers_called "$board")"
  [ -s "$board/GEN/BLT5" ] && [ -s "$board/GEN/BLT5G" ] || fail "$what: the news bulletins are not on drive C"
}
run_line package "$package_line" /usr/bin/numdraw "$root/usr/bin/numdraw"
run_line install "$install_line" /usr/local/bin/numdraw "$prefix/bin/numdraw"

# --- the package's night killed in its commit, the boot-time recovery, an undo ------------
if command -v strace >/dev/null; then
  board="$work/bbs-reboot"
  make_board "$board"
  # The game's five files are renamed into place first, then the two news bulletins: the
  # night is killed at the sixth rename, the first on drive C.
  kill_at_bulletin="strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:signal=SIGKILL:when=6"
  run_as_cron killed "$package_line" "$board" /usr/bin/numdraw "$root/usr/bin/numdraw" "$kill_at_bulletin"
  ls -A "$board/BINGO" | grep -qx '.bingo-night.journal' ||
    fail "the night killed at its bulletin's rename left no journal: $(ls -A "$board/BINGO" | tr '\n' ' ')"
  [ -e "$board/GEN/BLT5" ] && fail "the night was not killed before its news bulletin was in place"
  run_as_cron reboot "$reboot_line" "$board" /usr/bin/numdraw "$root/usr/bin/numdraw"
  status=$?
  [ "$status" = 0 ] || { fail "the README's @reboot line ended with status $status:"; sed 's/^/    /' "$work/mail-reboot"; }
  ls -A "$board/BINGO" | grep -q '^\.bingo' && fail "the recovery left $(ls -A "$board/BINGO" | grep '^\.bingo' | tr '\n' ' ')"
  ls -A "$board/GEN" | grep -q '^\.bingo' && fail "the recovery left $(ls -A "$board/GEN" | grep '^\.bingo' | tr '\n' ' ')"
  [ "$(numbers_called "$board")" = 15 ] || fail "the recovery did not finish the night: $(numbers_called "$board") numbers"
  grep -q . "$board/GEN/BLT5" 2>/dev/null || fail "the recovery did not put the night's news bulletin on drive C"
  cp "$board/GEN/BLT5" "$work/recovered-BLT5"
  run_as_cron next "$package_line" "$board" /usr/bin/numdraw "$root/usr/bin/numdraw"
  [ "$(numbers_called "$board")" = 20 ] || fail "the night after the recovery did not play: $(numbers_called "$board") numbers"
  run_as_cron undo "$undo_line" "$board" numdraw "$root/usr/bin/numdraw"
  status=$?
  [ "$status" = 0 ] || { fail "the README's undo line ended with status $status:"; sed 's/^/    /' "$work/mail-undo"; }
  [ "$(numbers_called "$board")" = 15 ] || fail "the README's undo line did not take the night back: $(numbers_called "$board") numbers"
  cmp -s "$work/recovered-BLT5" "$board/GEN/BLT5" || fail "the undo did not put the news bulletin on drive C back"
else
  echo "(strace is not installed: the boot-time recovery of a night killed in its commit was not tried)"
fi

# --- what each route's examples and manual page call -----------------------------------------
check_names() {  # check_names WHAT DOC_DIR MAN_PAGE PROGRAM
  local file
  for file in crontab bingo-event bingo-night.service; do
    grep -qF "$4 " "$2/examples/$file" || fail "$1: examples/$file does not call $4: $(grep numdraw "$2/examples/$file")"
  done
  zcat "$3" | grep -qF "$4 " || fail "$1: numdraw(1) does not call $4"
  grep -rhoE '/[^ ]*/bin/numdraw' "$2/examples" <(zcat "$3") | grep -vxF "$4" | head -1 | grep -q . &&
    fail "$1: a page or an example calls another numdraw: $(grep -rhoE '/[^ ]*/bin/numdraw' "$2/examples" <(zcat "$3") | grep -vxF "$4" | head -1)"
}
check_names package "$root/usr/share/doc/bingo-sysop" "$root/usr/share/man/man1/numdraw.1.gz" /usr/bin/numdraw
check_names install "$prefix/share/doc/bingo-sysop" "$prefix/share/man/man1/numdraw.1.gz" "$prefix/bin/numdraw"

[ "$failures" = 0 ] && echo "crontab routes: the README's line works for the package and for cmake --install"
exit $((failures > 0))
