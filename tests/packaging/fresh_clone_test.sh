#!/usr/bin/env bash
# The README's quick start, as a new sysop meets it: a fresh clone with no build
# directory, the main command taken from the clone's README and run exactly as written
# (it must build the programs without the tests and end with the sample night), then the
# README's lines that open cfgedit on a copy of the sample game, in a real terminal.
# The clone is a separate repository with no remote, and where a mount namespace can be
# made the source tree is read-only while the command runs, so nothing it does can reach
# the tree it was cloned from.
#   bash fresh_clone_test.sh BUILD_DIR SOURCE_DIR
set -u
source_dir=$(cd "${2:?source dir}" && pwd)
source "$(dirname "$0")/../terminal/lib/tmux_helpers.bash"
command -v git >/dev/null || { echo "SKIP: git is not installed; the quick start was not tried in a fresh clone"; exit 77; }
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 ||
  { echo "SKIP: $source_dir is not a git checkout, so there is nothing to clone"; exit 77; }

# --- the clone: the last commit, nothing else ---------------------------------------------
case "$work/" in
  "$source_dir/"*) fail "the scratch directory $work lies inside the source tree (TMPDIR)"; exit 1 ;;
esac
clone="$work/clone"
git clone -q --no-hardlinks "$source_dir" "$clone" || { fail "git clone failed"; exit 1; }
git -C "$clone" remote remove origin
[ "$(git -C "$clone" rev-parse --show-toplevel)" = "$clone" ] || { fail "the clone is not a repository of its own"; exit 1; }
git -C "$source_dir" diff --quiet HEAD -- 2>/dev/null || echo "NOTE: the clone holds the last commit, not the changes not yet committed"

# The README's commands: the indented lines of its Quick start section, in order; the
# first is the main command, the next two open cfgedit.
mapfile -t commands < <(awk '/^## / { inside = ($0 == "## Quick start") } inside && /^    / { sub(/^    /, ""); print }' "$clone/README.md")
main_command=${commands[0]:-}
[ -n "$main_command" ] || { fail "no command in the README's Quick start"; exit 1; }
echo "main command: $main_command"

# --- the main command, in a clean environment, with no terminal -------------------------------
# nproc honours OMP_THREAD_LIMIT: the clone's build gets at most 4 jobs beside the rest of the suite.
mkdir "$work/home" "$work/tmp"
run_main=(env -i PATH="$PATH" HOME="$work/home" TMPDIR="$work/tmp" LANG=C.UTF-8 OMP_THREAD_LIMIT=4
  bash -c "cd \"$clone\" && $main_command")
status_before=$(git -C "$source_dir" status --porcelain --ignored 2>/dev/null | sort)
# The command in a mount namespace of its own in which the source tree is read-only.
read_only_source() {  # read_only_source COMMAND...
  unshare --mount --map-root-user bash -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' \
    _ "$source_dir" "$@"
}
if read_only_source true 2>/dev/null; then
  read_only_source "${run_main[@]}" </dev/null >"$work/main.log" 2>&1
  rc=$?
else
  echo "NOTE: no mount namespace here, so the source tree stays writable while the command runs"
  "${run_main[@]}" </dev/null >"$work/main.log" 2>&1
  rc=$?
fi
if [ "$rc" != 0 ]; then
  fail "the README's main command ended with status $rc:"; tail -15 "$work/main.log"
  exit 1
fi
grep -q "numdraw ended with status 0" "$work/main.log" || fail "the sample night did not end with 0: $(tail -5 "$work/main.log")"
grep -q "The plain news bulletin" "$work/main.log" || fail "the sample night showed no news bulletin"
# The programs alone: the quick start builds no test and no benchmark.
[ -e "$clone/build/tests/test_numdraw" ] && fail "the quick start built the unit tests"
[ -e "$clone/build/bench/process_bench" ] && fail "the quick start built the benchmarks"
for program in numdraw cfgedit bingo.MNU Bingo.Hlp; do
  [ -e "$clone/build/$program" ] || fail "the main command did not build $program"
done
[ -e "$clone/build/tests" ] && fail "the main command built the tests, which a first night does not need"
[ -z "$(git -C "$clone" status --porcelain)" ] || fail "the main command changed the clone's files: $(git -C "$clone" status --porcelain)"
[ "$(git -C "$source_dir" status --porcelain --ignored 2>/dev/null | sort)" = "$status_before" ] ||
  fail "the source tree changed while the clone was built"

# --- the README's cfgedit lines, typed into a shell in the clone ---------------------------------
if [ ${#commands[@]} -lt 3 ]; then
  fail "the Quick start shows no way to open cfgedit on a copy of the sample game"
elif ! command -v tmux >/dev/null; then
  echo "SKIP: tmux is not installed; the README's cfgedit lines were not tried"
else
  use_socket "fresh-clone-$$"
  start_shell_pane -c "$clone"
  tm send-keys -t t "clear; export TMPDIR=$work/tmp; PS1='$ '" Enter
  tm send-keys -t t "${commands[1]}" Enter
  tm send-keys -t t "${commands[2]}; echo rc=\$?; echo END-OF-RUN" Enter
  if wait_for "All about Bingo"; then
    tm send-keys -t t Escape
    wait_for "END-OF-RUN" || fail "Esc did not end the cfgedit the README opens"
    grep -q "^rc=0$" <<<"$(screen)" || fail "the README's cfgedit ended with $(screen | grep rc=)"
    # The shell is now in the copy, which holds the sample game unchanged by the editor.
    copy=$(tm display -p -t t '#{pane_current_path}')
    if [ "$copy" = "$clone" ] || [ ! -f "$copy/Bingo.CFG" ]; then
      fail "the README's lines made no copy of the sample game to run cfgedit in ($copy)"
    else
      for file in "$clone"/data/sample-game/*; do
        cmp -s "$file" "$copy/${file##*/}" || fail "the copy's ${file##*/} is not the sample's"
      done
    fi
  else
    wait_for "END-OF-RUN"
    fail "the README's cfgedit lines did not open the editor:"; screen -S -20 | grep -v '^ *$' | tail -8
  fi
fi

[ "$failures" = 0 ] && echo "fresh clone: the README's quick start works as written"
exit $((failures > 0))
