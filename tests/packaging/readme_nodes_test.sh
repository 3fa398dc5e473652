#!/usr/bin/env bash
# The README's script that makes a four-node board, run as written (in a scratch game
# directory, with the built cfgedit first on the PATH): it writes Bingo1.CFG to
# Bingo4.CFG, each node with its own PCBOARD.SYS path and com port and every other line
# alike, and shows node 4's values; run again it writes the same files; beside a
# Bingo.CFG it stops and writes nothing.
#   bash readme_nodes_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
source_dir=$(cd "${2:?source dir}" && pwd)
source "$(dirname "$0")/../terminal/lib/tmux_helpers.bash"
need_built "$build/cfgedit"

# The indented block of the section that begins with #!/bin/sh.
awk '/^## / { inside = ($0 == "## Configuring from a script") }
     inside && /^    #!\/bin\/sh$/ { block = 1 }
     block && !/^    / && !/^$/ { exit }
     block && /^    / { sub(/^    /, ""); print }' "$source_dir/README.md" > "$work/nodes.sh"
[ -s "$work/nodes.sh" ] || { fail "no four-node script in the README's \"Configuring from a script\""; exit 1; }

game="$work/game"
mkdir "$game"
run_script() { env -i PATH="$build:$PATH" LANG=C.UTF-8 BINGO_GAME="$game" sh "$work/nodes.sh" >"$work/out" 2>"$work/err"; }

run_script || fail "the script ended with status $?: $(cat "$work/err")"
[ -s "$work/err" ] && fail "the script said on standard error: $(cat "$work/err")"
line() { sed -n "${2}p" "$game/$1" | tr -d '\r'; }  # line FILE N
for n in 1 2 3 4; do
  [ -f "$game/Bingo$n.CFG" ] || { fail "no Bingo$n.CFG"; continue; }
  [ "$(line "Bingo$n.CFG" 1)" = "C:\\PCB\\NODE$n\\PCBOARD.SYS" ] || fail "Bingo$n.CFG line 1: $(line "Bingo$n.CFG" 1)"
  [ "$(line "Bingo$n.CFG" 14)" = "$n" ] || fail "Bingo$n.CFG com port: $(line "Bingo$n.CFG" 14)"
  # Apart from the path and the port, every node has node 1's values.
  diff <(sed '1d;14d' "$game/Bingo1.CFG") <(sed '1d;14d' "$game/Bingo$n.CFG") >/dev/null ||
    fail "Bingo$n.CFG differs from Bingo1.CFG beyond lines 1 and 14"
  [ "$(wc -l < "$game/Bingo$n.CFG")" = 18 ] || fail "Bingo$n.CFG has not 18 lines"
done
[ "$(line Bingo1.CFG 2)" = "The Night Owl" ] || fail "the board's name is not in Bingo1.CFG"
[ "$(line Bingo1.CFG 18)" = 'C:\GEN\BLT5G' ] || fail "line 18: $(line Bingo1.CFG 18)"
grep -qxF '1: Location of PCBoard.sys: C:\PCB\NODE4\PCBOARD.SYS' "$work/out" || fail "--show of node 4: $(head -3 "$work/out")"
grep -qxF '14: Com Port: 4' "$work/out" || fail "--show of node 4 has no com port 4"
[ "$(wc -l < "$work/out")" = 18 ] || fail "the script printed $(wc -l < "$work/out") lines, not node 4's 18 values"
ls "$game" | grep -qix 'bingo\.cfg' && fail "the script left a Bingo.CFG"

# Run again: the same files.
cp -r "$game" "$work/first"
run_script || fail "the script run a second time ended with status $?: $(cat "$work/err")"
diff -r "$work/first" "$game" >/dev/null || fail "a second run wrote other files"

# Beside a single-node Bingo.CFG it stops before it writes.
rm -f "$game"/*
printf 'x\r\n' > "$game/BINGO.CFG"
run_script && fail "the script ran beside a BINGO.CFG"
[ "$(ls "$game")" = BINGO.CFG ] || fail "the script wrote beside a BINGO.CFG: $(ls "$game")"

[ "$failures" = 0 ] && echo "README four-node script: all checks passed"
exit $((failures > 0))
