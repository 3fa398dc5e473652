# Helpers for the tests that run a DOS side in DOSBox beside our programs. Sourced after
# tmux_helpers.bash (it uses $work and fail); not a test itself.
#
# DOSBox 0.74 runs headless with SDL's dummy drivers, starts in under a second and ignores
# SIGTERM while a batch file runs, so every run is bounded by `timeout -s KILL`.

# Exit status that ctest counts as a skipped test (SKIP_RETURN_CODE in tests/CMakeLists.txt).
skip_status=77

# Ends the script as skipped when DOSBox is not installed.
need_dosbox() {
  if ! command -v dosbox >/dev/null; then
    echo "SKIP: dosbox is not installed (apt-get install dosbox), so the DOS side cannot run"
    exit "$skip_status"
  fi
}

# The README's own example lines, indented as a block there, must stand in it unchanged and
# one after the other: the test runs them, so what the README shows is what was tested.
readme_has_block() {  # readme_has_block README LINE...
  local readme=$1; shift
  local block
  block=$(printf '    %s\n' "$@")
  if ! awk -v block="$block" '
      { lines[NR] = $0 }
      END {
        n = split(block, want, "\n")
        for (i = 1; i + n - 1 <= NR; i++) {
          for (j = 1; j <= n && lines[i + j - 1] == want[j]; j++) {}
          if (j > n) exit 0
        }
        exit 1
      }' "$readme"; then
    fail "the README does not show these lines as one block: $(printf '[%s] ' "$@")"
  fi
}

# A DOSBox configuration without sound, then the lines given (an [autoexec] section).
write_dosbox_conf() {  # write_dosbox_conf FILE LINE...
  local file=$1; shift
  {
    printf '[cpu]\ncycles=max\n[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n'
    printf '%s\n' "$@"
  } > "$file"
}

# DOSBox on the configuration with no display, no sound, no keyboard and its own HOME.
# Runs in the foreground for at most SECONDS, or in the background with & after it.
dosbox_run() {  # dosbox_run SECONDS CONF LOG
  mkdir -p "$work/dosbox-home"
  HOME="$work/dosbox-home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout -s KILL "$1" dosbox -conf "$2" -exit </dev/null >"$3" 2>&1
}

# Ends a DOSBox started in the background through its timeout: SIGALRM makes timeout act
# as if its time had run out and send SIGKILL to DOSBox at once.
dosbox_stop() {  # dosbox_stop PID
  kill -ALRM "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

# Waits up to SECONDS for FILE to appear while the background DOSBox PID still runs.
wait_for_file() {  # wait_for_file SECONDS FILE PID
  local tries=$(($1 * 20))
  for _ in $(seq "$tries"); do
    [ -e "$2" ] && return 0
    kill -0 "$3" 2>/dev/null || { [ -e "$2" ]; return; }
    sleep 0.05
  done
  return 1
}

# The names of a directory's entries as DOS spells them (upper case), sorted, one a line;
# a name that two host files share shows twice.
dos_names_of() {  # dos_names_of DIR
  ls -A "$1" | tr '[:lower:]' '[:upper:]' | LC_ALL=C sort
}
# The host file in DIR that DOS names NAME (upper case).
host_file() {  # host_file DIR NAME
  local entry
  for entry in "$1"/*; do
    [ "$(basename "$entry" | tr '[:lower:]' '[:upper:]')" = "$2" ] && { echo "$entry"; return 0; }
  done
  return 1
}
# A listing DOS wrote (DIR /B), sorted, without its CR LF line ends.
dos_listing() {  # dos_listing FILE
  tr -d '\r' < "$1" | sed '/^$/d' | LC_ALL=C sort
}

# What DOS reads of a text file: all of it, except a Ctrl-Z at its very end, which marks
# the end of the text and is not shown by TYPE.
dos_text_of() {  # dos_text_of FILE
  if [ "$(tail -c 1 "$1" | od -An -tx1 | tr -d ' ')" = 1a ]; then
    head -c -1 "$1"
  else
    cat "$1"
  fi
}

# A text file as DOS programs read it: every line ends in CR LF, with no bare LF or CR.
has_dos_line_ends() {  # has_dos_line_ends FILE
  od -An -v -tx1 "$1" | awk '
    { for (i = 1; i <= NF; i++) {
        if (($i == "0a") != (previous == "0d")) bad = 1
        previous = $i } }
    END { exit bad || previous == "0d" }'
}
