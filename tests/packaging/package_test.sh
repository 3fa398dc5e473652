#!/usr/bin/env bash
# The Debian package: cpack makes it under Debian's file name (name_version_arch.deb);
# lintian finds nothing to warn about, hardening included; its control fields, file list
# and documentation are what a sysop needs; the manual pages, the changelog, the programs
# and the package all carry the one release set in CMake; and the programs unpacked into a
# scratch root work: a night with no game, and cfgedit finding its menus in the unpacked
# /usr/share/bingo.
#   bash package_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
source "$(dirname "$0")/../terminal/lib/tmux_helpers.bash"
need_built "$build/numdraw" "$build/cfgedit" "$build/bingo.MNU" "$build/Bingo.Hlp" "$build/CPackConfig.cmake"
for tool in cpack dpkg-deb lintian dpkg-shlibdeps mandoc; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/test-prerequisites.sh names the packages)"; exit 77; }
done

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache CMAKE_PROJECT_VERSION)
name=$(sed -n 's/^set(CPACK_PACKAGE_NAME "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
maintainer=$(cache BINGO_PACKAGE_MAINTAINER)
# The package's architecture: the target's in a cross build, else this machine's.
arch=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$arch" ] || arch=$(dpkg --print-architecture)
[ -n "$version" ] && [ -n "$name" ] || { fail "no version or package name in the build's configuration"; exit 1; }

# --- the package, made outside the build tree -------------------------------------------
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  fail "cpack failed:"; tail -5 "$work/cpack.log"
  exit 1
fi
deb="$work/out/${name}_${version}_${arch}.deb"
[ -f "$deb" ] || { fail "no ${deb##*/}; cpack made: $(cd "$work/out" && ls ./*.deb)"; exit 1; }

# --- lintian: no error, no warning, no hardening tag at any level -------------------------
lintian --info --display-level '>=pedantic' "$deb" >"$work/lintian" 2>/dev/null
if grep -q '^[EW]: ' "$work/lintian"; then
  fail "lintian reports errors or warnings:"; grep '^[EW]: ' "$work/lintian"
fi
grep -q 'hardening-' "$work/lintian" && { fail "lintian finds the programs not hardened:"; grep 'hardening-' "$work/lintian"; }

# --- the control fields -----------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$name" ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not the release $version"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer: $(field Maintainer), not the setting '$maintainer'"
[ "$(field Description | wc -l)" -ge 4 ] || fail "no extended description: $(field Description)"
grep -q 'libc6' <<<"$(field Depends)" || fail "Depends does not name the C library: $(field Depends)"

# --- the files ---------------------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' >"$work/files"
doc="/usr/share/doc/$name"
for file in /usr/bin/numdraw /usr/bin/cfgedit /usr/share/bingo/bingo.MNU /usr/share/bingo/Bingo.Hlp \
  /usr/share/man/man1/numdraw.1.gz /usr/share/man/man1/cfgedit.1.gz \
  "$doc/copyright" "$doc/changelog.gz" "$doc/README.md.gz" \
  "$doc/examples/crontab" "$doc/examples/bingo-event" "$doc/examples/bingo-night.service" \
  "$doc/examples/bingo-night.timer" "$doc/examples/bingo-recover.service" "$doc/examples/logrotate" \
  "$doc/examples/board" /etc/bingo/board; do
  grep -qxF "$file" "$work/files" || fail "the package holds no $file"
done
# Examples only: nothing that would start a service or a cron job by itself. The one file
# in /etc is the board's settings, a conffile (dpkg keeps the sysop's edits).
grep -E '^/(etc|lib/systemd|usr/lib/systemd)/' "$work/files" | grep -vxE '/etc/(bingo/(board)?)?' &&
  fail "the package installs configuration that runs by itself"
[ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles 2>/dev/null)" = /etc/bingo/board ] ||
  fail "the package's conffiles are not /etc/bingo/board alone: $(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles 2>&1)"

# --- unpacked into a scratch root ---------------------------------------------------------------
root="$work/root"
dpkg-deb -x "$deb" "$root" || { fail "dpkg-deb -x failed"; exit 1; }
zcat "$root$doc/README.md.gz" | cmp -s - "${2:?source dir}/README.md" || fail "the packaged README is not the source's"
[ -x "$root$doc/examples/bingo-event" ] || fail "examples/bingo-event is not executable: $(stat -c %A "$root$doc/examples/bingo-event")"
# As installed, the board's settings change nothing: every line a comment or blank, and
# each setting it shows one the programs take (uncommented, it reads without a fault).
grep -vE '^(#.*)?$' "$root/etc/bingo/board" && fail "/etc/bingo/board sets something as installed"
sed -n 's/^#\(BINGO_[A-Z0-9_]*=\)/\1/p' "$root/etc/bingo/board" >"$work/board-settings"
[ -s "$work/board-settings" ] || fail "/etc/bingo/board shows no setting"
(cd "$work" && BINGO_BOARD="$work/board-settings" "$root/usr/bin/numdraw" --check NONE.CFG >"$work/board.out" 2>&1)
grep -q "$work/board-settings" "$work/board.out" && fail "the settings /etc/bingo/board shows do not read: $(cat "$work/board.out")"
zcat "$root$doc/changelog.gz" | head -1 | grep -qF "$name ($version) " ||
  fail "the changelog's latest entry is not $version: $(zcat "$root$doc/changelog.gz" | head -1)"
for page in numdraw cfgedit; do
  file="$root/usr/share/man/man1/$page.1.gz"
  zcat "$file" | head -1 | grep -qF "\"$name $version\"" || fail "$page(1) does not name $name $version: $(zcat "$file" | head -1)"
  zcat "$file" >"$work/$page.1"
  lint=$(mandoc -Tlint -Wwarning "$work/$page.1" 2>&1) || fail "mandoc finds fault with $page(1): $lint"
  for section in ENVIRONMENT FILES "EXIT STATUS" EXAMPLES; do
    grep -q "^\.SH \"\?$section\"\?$" "$work/$page.1" || fail "$page(1) has no $section section"
  done
done
grep -q '/usr/share/bingo' "$work/cfgedit.1" || fail "cfgedit(1) does not name the installed data directory"
# The licence: the machine-readable copyright file grants the MIT (Expat) licence of LICENSE.
grep -qx 'License: Expat' "$root$doc/copyright" && grep -qF 'Permission is hereby granted, free of charge' "$root$doc/copyright" ||
  fail "the copyright file grants no MIT (Expat) licence"

for program in numdraw cfgedit; do
  # A cross build's programs run under its emulator (BINGO_TEST_EMULATOR, empty otherwise).
  out=$(cd "$work" && timeout 10 ${BINGO_TEST_EMULATOR:-} "$root/usr/bin/$program" --version </dev/null 2>&1)
  [ "$(head -1 <<<"$out")" = "$program ($name) $version" ] ||
    fail "the unpacked $program --version says \"$out\", not \"$program ($name) $version\""
done
mkdir "$work/night"
(cd "$work/night" && printf '%s\r\n' 'C:\PCB\PCBOARD.SYS' '' '' '' 000 999 5 70 3 3 3 10 N 0 N 0 \
  'No Bulletins' 'No Bulletins' >Bingo.CFG &&
  env -u TERM timeout 20 ${BINGO_TEST_EMULATOR:-} "$root/usr/bin/numdraw" Bingo.CFG EVENT </dev/null >"$work/out.txt" 2>&1)
rc=$?
[ "$rc" = 0 ] && grep -q "No one is playing" "$work/out.txt" ||
  fail "the unpacked numdraw on a night with no game: status $rc, $(head -c 300 "$work/out.txt")"

if ! command -v tmux >/dev/null; then
  echo "SKIP: tmux is not installed; the unpacked cfgedit was not run"
else
  use_socket "package-test-$$"
  mkdir "$work/board-settings"
  write_run_script "cd \"$work/board\"" "${BINGO_TEST_EMULATOR:-} \"$root/usr/bin/cfgedit\"" END-OF-RUN
  start_shell_pane -c "$work/board-settings"
  tm send-keys -t t "clear; bash $work/run.sh" Enter
  if wait_for "All about Bingo"; then
    tm send-keys -t t Escape
    wait_for "END-OF-RUN" && grep -q "^rc=0$" <<<"$(screen)" || fail "the unpacked cfgedit did not end with 0 on Esc"
  else
    wait_for "END-OF-RUN"
    fail "the unpacked cfgedit did not find its menus in $root/usr/share/bingo:"; screen -S -20 | grep -v '^ *$' | tail -8
  fi
fi

[ "$failures" = 0 ] && echo "package: ${deb##*/} passes lintian and all checks"
exit $((failures > 0))
