#!/usr/bin/env bash
# The installed programs: `cmake --install` into a scratch prefix puts numdraw and cfgedit
# in bin/, the menu and help files in share/bingo/ and the manual pages in share/man/man1/;
# the installed numdraw answers --help and --version and runs a night with no game under
# cron's conditions (no terminal, no TERM); the installed cfgedit answers --version and,
# started in a directory without a menu file, finds its menus in the installed data
# directory; both manual pages render without warnings.
#   bash install_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
source "$(dirname "$0")/lib/tmux_helpers.bash"
need_built "$build/numdraw" "$build/cfgedit" "$build/bingo.MNU" "$build/Bingo.Hlp"

prefix="$work/prefix"
use_socket "install-test-$$"
has_escape() { LC_ALL=C grep -q $'\e' "$@"; }
# Whatever a run left in a directory besides the files named.
left_in() {  # left_in DIR NAME...
  local dir=$1; shift
  (cd "$dir" && ls -A | grep -vxF -f <(printf '%s\n' "$@"))
}

# --- the installed tree -----------------------------------------------------------------
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  fail "cmake --install failed:"; tail -5 "$work/install.log"
  exit 1
fi
for program in numdraw cfgedit; do
  [ -f "$prefix/bin/$program" ] && [ -x "$prefix/bin/$program" ] || fail "bin/$program missing or not executable"
  [ -s "$prefix/share/man/man1/$program.1.gz" ] || fail "share/man/man1/$program.1.gz missing"
done
for data in bingo.MNU Bingo.Hlp; do
  cmp -s "$build/$data" "$prefix/share/bingo/$data" || fail "share/bingo/$data missing or not the built one"
done

# --- numdraw --help and --version ----------------------------------------------------------
# Neither reads or writes a game: run them where a Bingo.CFG would be taken. A cross build's
# programs run under its emulator (BINGO_TEST_EMULATOR, empty otherwise).
mkdir "$work/options"
for option in --help --version; do
  (cd "$work/options" && env -u TERM timeout 20 ${BINGO_TEST_EMULATOR:-} "$prefix/bin/numdraw" "$option" </dev/null >"$work/out" 2>"$work/err")
  rc=$?
  [ "$rc" = 0 ] || fail "numdraw $option: status $rc"
  has_escape "$work/out" "$work/err" && fail "numdraw $option sent escape sequences"
  [ -z "$(left_in "$work/options")" ] || fail "numdraw $option left files: $(left_in "$work/options")"
  case $option in
    --help) grep -qi "usage" "$work/out" && grep -q "EVENT" "$work/out" ||
              fail "numdraw --help does not show the usage with EVENT: $(head -c 300 "$work/out")" ;;
    --version) grep -qi "^numdraw.*[0-9]\.[0-9]" "$work/out" ||
                 fail "numdraw --version does not name the program and its version: $(head -c 200 "$work/out")" ;;
  esac
done

# --- a night with no game, as cron runs it ----------------------------------------------------
# The configuration a first-time form accepted as it stands, and no Bingo.000.
mkdir "$work/night"
printf '%s\r\n' 'C:\PCB\PCBOARD.SYS' '' '' '' 000 999 5 70 3 3 3 10 N 0 N 0 'No Bulletins' 'No Bulletins' \
  >"$work/night/Bingo.CFG"
cp "$work/night/Bingo.CFG" "$work/config"
(cd "$work/night" && env -u TERM timeout 20 ${BINGO_TEST_EMULATOR:-} "$prefix/bin/numdraw" Bingo.CFG EVENT </dev/null >"$work/out" 2>"$work/err")
rc=$?
[ "$rc" = 0 ] || fail "a night with no game: status $rc ($(head -c 200 "$work/err"))"
grep -q "No one is playing" "$work/out" || fail "no \"No one is playing\" in the transcript: $(head -c 300 "$work/out")"
has_escape "$work/out" && fail "the transcript holds escape sequences"
[ -z "$(left_in "$work/night" Bingo.CFG)" ] || fail "a night with no game wrote files: $(left_in "$work/night" Bingo.CFG)"
cmp -s "$work/config" "$work/night/Bingo.CFG" || fail "a night with no game changed Bingo.CFG"

# --- cfgedit --version ---------------------------------------------------------------------------
(cd "$work/options" && timeout 20 ${BINGO_TEST_EMULATOR:-} "$prefix/bin/cfgedit" --version </dev/null >"$work/out" 2>"$work/err")
rc=$?
[ "$rc" = 0 ] || fail "cfgedit --version: status $rc"
grep -qi "^cfgedit.*[0-9]\.[0-9]" "$work/out" || fail "cfgedit --version does not name the program and its version: $(head -c 200 "$work/out")"

# --- cfgedit without a menu file here uses the installed one ------------------------------------
if ! command -v tmux >/dev/null; then
  fail "tmux is not installed: the installed cfgedit was not run"
else
  mkdir "$work/board"
  cat >"$work/run.sh" <<RUN
cd "$work/board"
${BINGO_TEST_EMULATOR:-} "$prefix/bin/cfgedit"
echo rc=\$?
echo END-OF-RUN
RUN
  start_shell_pane -c "$work/board"
  tm send-keys -t t "clear; bash $work/run.sh" Enter
  if wait_for "All about Bingo"; then
    tm send-keys -t t Escape
    wait_for "END-OF-RUN" || fail "Esc on the menu bar did not end the installed cfgedit"
    grep -q "^rc=0$" <<<"$(screen)" || fail "the installed cfgedit ended with $(screen | grep rc=)"
  else
    wait_for "END-OF-RUN"
    data_dir=$(sed -n 's/^BINGO_DATA_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
    fail "no menu bar from the installed cfgedit in a directory without bingo.MNU (it looks in" \
      "'${data_dir:-nowhere}', installed to '$prefix/share/bingo'):"
    screen | grep -v '^ *$' | head -5
  fi
  left=$(left_in "$work/board")
  [ -z "$left" ] || fail "cfgedit left files in the directory it ran in: $left"
fi

# --- the manual pages -----------------------------------------------------------------------------
if ! command -v man >/dev/null; then
  echo "SKIP: man is not installed; the manual pages were not rendered"
else
  for program in numdraw cfgedit; do
    page="$prefix/share/man/man1/$program.1.gz"
    MANPAGER=cat MANWIDTH=80 LC_ALL=C.UTF-8 man -l --warnings "$page" >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" = 0 ] || fail "man -l $program.1: status $rc"
    [ -s "$work/err" ] && fail "man -l --warnings $program.1 warns: $(head -5 "$work/err")"
    grep -q "^NAME" "$work/out" && grep -qi "^ *$program " "$work/out" ||
      fail "$program.1 does not render a NAME section for $program"
  done
fi

[ "$failures" = 0 ] && echo "install: all checks passed"
exit $((failures > 0))
