#!/usr/bin/env bash
# The README's nightly crontab lines, run as written for the route each belongs to, as
# cron runs them (env -i, /bin/sh, no terminal): the line with /usr/bin/numdraw on the
# package unpacked into a scratch root, the line with /usr/local/bin/numdraw on a
# `cmake --install` prefix. Each must play the night. The installed examples and manual
# page of each route must name that route's numdraw.
# The rule: every indented line of the README's "Running the nightly run" section that
# begins with a five-field schedule and calls numdraw is one route's line; the scratch
# root stands for /, and a copy of the sample game for /srv/bbs/doors/bingo.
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

# Plays the night of LINE with numdraw at PROGRAM (the README's path under the route's root).
run_line() {  # run_line WHAT LINE README_PATH PROGRAM
  local what=$1 command=${2#* * * * * } game="$work/game-$1"
  rm -rf "$game"
  cp -r "$source_dir/data/sample-game" "$game"
  cp "$game/Bingo.CFG" "$game/Bingo1.CFG"
  # A cross build's numdraw runs under its emulator (BINGO_TEST_EMULATOR, empty otherwise).
  command=${command//$3/${BINGO_TEST_EMULATOR:+$BINGO_TEST_EMULATOR }$4}
  command=${command//\/srv\/bbs\/doors\/bingo/$game}
  (cd / && timeout -s KILL 60 env -i HOME="$work" LOGNAME=root SHELL=/bin/sh PATH=/usr/bin:/bin \
    /bin/sh -c "$command" </dev/null >"$work/mail-$what" 2>&1)
  local status=$?
  [ "$status" = 0 ] || { fail "$what: the README's line ended with status $status:"; sed 's/^/    /' "$work/mail-$what"; }
  [ -s "$work/mail-$what" ] && { fail "$what: a good quiet night mailed something:"; sed 's/^/    /' "$work/mail-$what"; }
  # The sample game has called 10 numbers; the night calls 5 more.
  [ "$(head -1 "$game/Numbers.000" | tr -d ' \r')" = 15 ] || fail "$what: no night was played: $(head -1 "$game/Numbers.000")"
}
run_line package "$package_line" /usr/bin/numdraw "$root/usr/bin/numdraw"
run_line install "$install_line" /usr/local/bin/numdraw "$prefix/bin/numdraw"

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
