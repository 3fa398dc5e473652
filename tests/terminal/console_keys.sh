#!/usr/bin/env bash
# Keys typed into console-demo in tmux arrive as the PC keyboard gives them, and the
# screen shows the CP437 glyphs, the colours and the text cursor where the program
# put them; with no terminal nothing but plain text comes out.
#   bash console_keys.sh BUILD_DIR SOURCE_DIR
set -u
build=${1:?build dir}
demo="$build/console-demo"
[ -x "$demo" ] || { echo "console-demo not built at $demo"; exit 1; }

source "$(dirname "$0")/lib/tmux_helpers.bash"
wait_tries=100 wait_pause=0.1

use_socket "term-keys-$$"
start_demo() {  # start_demo LOCALE: a tmux server of its own for each locale
  fresh_socket "term-keys-$$-$1"
  start_pane "$1" "env LC_ALL=$1 $demo; sleep 30"
  wait_for "console-demo: press keys"
}

# --- keys ---------------------------------------------------------------------
start_demo C.UTF-8 || { echo "FAIL: the demo did not start"; exit 1; }
n=0
while read -r key ch scan; do
  n=$((n + 1))
  tm send-keys -t t "$key"
  want=$(printf 'Last key: ch=%03d scan=%03d #%d' "$ch" "$scan" "$n")
  wait_for "$want"
  check "key $key gives ch=$ch scan=$scan (screen: $(tm capture-pane -p -t t | grep 'Last key'))" $?
done <<'KEYS'
F1 0 59
F2 0 60
F5 0 63
F10 0 68
F11 0 133
F12 0 134
Home 0 71
End 0 79
PPage 0 73
NPage 0 81
IC 0 82
DC 0 83
Up 0 72
Down 0 80
Left 0 75
Right 0 77
BSpace 8 0
Tab 9 0
Enter 13 0
Escape 27 0
C-u 21 0
C-y 25 0
a 97 0
KEYS
# Two Esc presses are two Esc keys, the first at once; an Esc followed at once by an
# arrow (tmux sends ESC ESC [ C) is Esc, then the arrow, and nothing typed.
tm send-keys -t t Escape Escape
wait_for "$(printf 'Last key: ch=027 scan=000 #%d' $((n + 2)))"
check "Esc Esc gives two Esc keys" $?
tm send-keys -t t Escape Right
wait_for "$(printf 'Last key: ch=000 scan=077 #%d' $((n + 4)))"
check "Esc then Right gives Esc and Right" $?
tm send-keys -t t z
wait_for "$(printf 'Last key: ch=122 scan=000 #%d' $((n + 5)))"
check "and no key in between" $?

# --- the screen ------------------------------------------------------------------
screen=$(tm capture-pane -p -t t)
grep -qF "☺☻♥♦♣♠ ╔═╗ ░▒▓ ←→ ⌂" <<<"$screen"
check "CP437 glyphs in UTF-8 (an ESC byte shows as an arrow)" $?
# The text cursor: row 7, column 12 (tmux counts from 0).
pos=$(tm display -p -t t "#{cursor_x},#{cursor_y}"); [ "$pos" = "11,6" ]
check "the cursor stands where the program put it ($pos)" $?
# Row 25, column 80 is written without scrolling the screen (autowrap off).
last=$(tm capture-pane -p -t t | sed -n 25p); [ "${last:79:1}" = "#" ]
check "the bottom-right cell is written without a scroll ($last)" $?
# Yellow on red: PC colour 4 is ANSI red (41), 14 is bright yellow (93).
tm capture-pane -e -p -t t | grep "Bright yellow on red" | grep -qE $'\e\\[(93|33;1|1;33)m\e\\[41mBright|\e\\[93;41mBright'
check "colours in PC order (yellow on red: $(tm capture-pane -e -p -t t | grep -o $'.\\{20\\}Bright' | od -c | head -2 | tr -s ' '))" $?
tm send-keys -t t q

# --- an ASCII terminal -----------------------------------------------------------
start_demo C || { echo "FAIL: the demo did not start in the C locale"; exit 1; }
grep -qF "ooo*** +-+ ### <> ?" <<<"$(tm capture-pane -p -t t)"
check "ASCII stand-ins in the C locale: $(tm capture-pane -p -t t | sed -n 5p)" $?
tm send-keys -t t q

# --- no terminal -------------------------------------------------------------------
TERM=xterm "$demo" </dev/null >"$work/out" 2>&1
grep -qx "console-demo: no keyboard" "$work/out" && ! grep -q $'\e' "$work/out"
check "into a file: plain text, no escape sequence" $?
# A terminal of type dumb: the demo runs on a terminal (script gives it one) and
# still sends no escape sequence.
if command -v script >/dev/null; then
  TERM=dumb script -qec "$demo" /dev/null >"$work/dumb" 2>&1 </dev/null
  grep -q "no keyboard" "$work/dumb" && ! grep -q $'\e' "$work/dumb"
  check "TERM=dumb: no escape sequence" $?
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
