#!/usr/bin/env bash
# The terminal tests of both programs again in every terminal family the screen
# writer tells apart: xterm (erases and repeats), screen (GNU screen: blanks written),
# tmux, linux (the Linux console's colours and erases) and ascii (outside UTF-8).
# The plain run of each test is the pane as tmux makes it.
#   bash program_families.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
source_dir=${2:?source dir}
here=$(dirname "$0")
failed=0 passed=0
for family in xterm screen tmux linux ascii; do
  for test in numdraw_screens cfgedit_exit cfgedit_form; do
    if out=$(BINGO_TERMINAL_FAMILY=$family bash "$here/$test.sh" "$build" "$source_dir" 2>&1); then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "FAIL: $test as $family:"
      echo "$out"
    fi
  done
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
