#!/usr/bin/env bash
# The suite for 64-bit Windows, built here with Debian's mingw-w64 compiler and run under
# wine: the programs and the tests into build-win64/, every unit and reliability test a
# Windows build has (tests/CMakeLists.txt says which it leaves out and why), seeded nights
# played by numdraw.exe and by this machine's own numdraw on the same games and compared
# file by file, cfgedit.exe's screens in tmux compared cell by cell with this machine's
# cfgedit, its --set and --generate compared byte for byte, and the archive
# build-win64/bingo-sysop-VERSION-win64.zip. Run as root, it first installs with apt-get
# what the machine lacks. Status 0 only when all of it passed.
#   usage: tools/windows-check.sh   (or tools/cross-check.sh win64)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
build=${source_dir}/build-win64
jobs=$(nproc)

# --- what the Windows build needs, beside what the suite needs on this machine ----------
# GoogleTest comes as source (Debian's googletest) and is built for Windows below.
packages=(g++-mingw-w64-x86-64 wine wine64 googletest tmux zip unzip python3 strace)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "The Windows build needs packages this machine lacks. Install them as root, then run it again:"
    echo "  apt-get install ${missing[*]}"
    exit 1
  fi
  echo "Installing what the win64 build needs: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
tools/test-prerequisites.sh

toolchain=${source_dir}/cmake/toolchains/win64.cmake
gtest_prefix=${build}/googletest/installed
# The wine prefix the toolchain names, made once before anything runs under it: two
# programs that both found it missing would set it up at the same time. Every Windows
# program here runs as the toolchain's emulator runs it, with address randomization off
# (cmake/toolchains/win64.cmake says why).
export WINEDEBUG=-all WINEPREFIX=${build}/wine-prefix
wine_run=(setarch "$(uname -m)" -R wine)
mkdir -p "${build}"
[ -d "${WINEPREFIX}/drive_c" ] || setarch "$(uname -m)" -R wineboot -i >/dev/null 2>&1 || true
# One wine server for the whole check, which the kill of a night after its commit (below)
# needs to find: the server does a Windows program's renames. It is started here, and
# wine's own services with it from a command whose descriptors lead nowhere (a service
# started by a test would hold that test's output pipe open), and stopped at the end.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p
"${wine_run[@]}" cmd /c exit </dev/null >/dev/null 2>&1 || true
stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT

echo "== GoogleTest for win64, from /usr/src/googletest"
cmake -S /usr/src/googletest -B "${build}/googletest/build" --toolchain "${toolchain}" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="${gtest_prefix}" >/dev/null
cmake --build "${build}/googletest/build" -j"${jobs}" >/dev/null
cmake --install "${build}/googletest/build" >/dev/null

# This machine's own programs, whose nights and screens the Windows ones must match.
host_arch=$(dpkg --print-architecture)
host_build=${build}/host-${host_arch}
echo "== numdraw, seeded numdraw and cfgedit for ${host_arch}, to compare with"
cmake -S . -B "${host_build}" -DBINGO_TESTS=ON -DBINGO_BENCHMARKS=OFF >/dev/null
cmake --build "${host_build}" -j"${jobs}" --target seeded-numdraw write-game numdraw cfgedit bingo_data >/dev/null

echo "== programs and tests for win64"
cmake -S . -B "${build}" --toolchain "${toolchain}" -DCMAKE_FIND_ROOT_PATH="${gtest_prefix}" \
  -DGTest_DIR="${gtest_prefix}/lib/cmake/GTest" -DBINGO_WERROR=ON -DBINGO_TESTS=ON -DBINGO_BENCHMARKS=OFF >/dev/null
cmake --build "${build}" -j"${jobs}"

log=$(mktemp)
work=$(mktemp -d)
trap 'rm -rf "${log}" "${work}"; tmux -L bingo-win64-$$ kill-server 2>/dev/null || true; stop_wine' EXIT
status=0
failed() { echo "FAIL: $*"; status=1; }

echo "== tests under wine"
ctest --test-dir "${build}" --output-on-failure -j"${jobs}" 2>&1 | tee "${log}" || status=1

# --- seeded nights: the same games played by both builds, in the same place ----------
# Windows names the place Z:/... (wine's drive for /), so the transcript and the night's
# record spell each path with Z: before it and keep what they keep for the game under a
# name made of that path; the record has no POSIX mode, owner or group (0 0 0), and it
# lists the files the night left alone in the directory's own order (NTFS: by name, ext4:
# by hash). Everything else must be the same bytes: every game file, every bulletin,
# every file kept for the undo, and the transcript.
wine_seeded=${build}/tests/seeded-numdraw.exe
host_seeded=${host_build}/tests/seeded-numdraw
windows_text() { sed 's|Z:/|/|g' "$1"; }
record_text() {  # the night's record of either build, with the differences above taken out
  sed -e 's|Z:/|/|g' -e '/^end\t/d' "$1" |
    awk -F'\t' 'BEGIN { OFS = "\t" } ($1 == "replaced" || $1 == "created" || $1 == "unchanged" || $1 == "deleted") && NF >= 3 { NF -= 3 } { print }' |
    sort
}
play() {  # play TAG GAME_SOURCE NIGHTS PROGRAM...: the nights, each one's files kept in $work/TAG
  local tag=$1 source=$2 nights=$3 place=${work}/place night
  shift 3
  rm -rf "${place}" "${work:?}/${tag}"
  mkdir -p "${place}/game" "${place}/state" "${work}/${tag}"
  cp "${source}"/* "${place}/game/"
  for ((night = 0; night < nights; night++)); do
    (cd "${place}/game" && XDG_STATE_HOME=${place}/state BINGO_TEST_SEED=1996 BINGO_TEST_DATE=1996-03-$((14 + night)) \
      "$@" Bingo.CFG EVENT >"${work}/${tag}/printed-${night}" 2>&1; echo "status $?" >>"${work}/${tag}/printed-${night}")
    mkdir -p "${work}/${tag}/night-${night}"
    cp -a "${place}/game" "${work}/${tag}/night-${night}/game"
    cp -a "${place}/state/bingo/." "${work}/${tag}/night-${night}/kept"
  done
  (cd "${place}/game" && XDG_STATE_HOME=${place}/state "$@" --undo Bingo.CFG >"${work}/${tag}/printed-undo" 2>&1
   echo "status $?" >>"${work}/${tag}/printed-undo")
  cp -a "${place}/game" "${work}/${tag}/undone"
}
compare_nights() {  # compare_nights NIGHTS
  local night host win kept
  for ((night = 0; night < $1; night++)); do
    host=${work}/host/night-${night}; win=${work}/win/night-${night}
    diff -r "${host}/game" "${win}/game" >/dev/null || failed "night $((night + 1)): the game files differ: $(diff -rq "${host}/game" "${win}/game" | head -3)"
    [ "$(cat "${work}/host/printed-${night}")" = "$(windows_text "${work}/win/printed-${night}")" ] ||
      failed "night $((night + 1)): the transcripts differ: $(diff <(cat "${work}/host/printed-${night}") <(windows_text "${work}/win/printed-${night}") | head -4)"
    for kept in "${host}"/kept/*/kept.*; do
      cmp -s "${kept}" "$(echo "${win}"/kept/*/"${kept##*/}")" || failed "night $((night + 1)): ${kept##*/} kept for the undo differs"
    done
    [ "$(record_text "$(echo "${host}"/kept/*/night.record)")" = "$(record_text "$(echo "${win}"/kept/*/night.record)")" ] ||
      failed "night $((night + 1)): the night's records differ"
  done
  diff -r "${work}/host/undone" "${work}/win/undone" >/dev/null || failed "the undo left different game files"
  [ "$(cat "${work}/host/printed-undo")" = "$(windows_text "${work}/win/printed-undo")" ] || failed "the undo's lines differ"
}
echo "== seeded nights under wine against ${host_arch}'s"
nights=5
play host "${source_dir}/data/sample-game" "${nights}" "${host_seeded}"
play win "${source_dir}/data/sample-game" "${nights}" "${wine_run[@]}" "${wine_seeded}"
grep -q '^status 0$' "${work}/host/printed-0" || failed "this machine's first night did not end well: $(head -3 "${work}/host/printed-0")"
diff -rq "${source_dir}/data/sample-game" "${work}/host/night-0/game" >/dev/null && failed "the first night changed nothing"
before=${status}
compare_nights "${nights}"
[ "${status}" = "${before}" ] && echo "seeded nights: ${nights} nights and an undo leave the same files"

# --- a night killed after its commit, finished by --recover ------------------------------
# Each build's first night of the sample game is killed once its third file (Winners) is
# in place and before its fourth: this machine's by strace at its fourth rename; the
# Windows one's by a kill from here, since the wine server does a Windows program's
# renames: strace holds each rename of the server 2 s before it answers, and the night is
# killed while the server holds the one that put Winners in place. (Bingo.000 and Winners
# come back with the bytes they had: of the game's files only Numbers.000 shows the night,
# and no bulletin is there yet.) The recovery must leave the files of the night played
# whole. Its standard output and error are kept apart: under wine a program cannot tell
# that the two are one file (wine gives their handles no file identity), so it would
# write a problem on both.
server_pid() {  # the wine server of $WINEPREFIX, whose directory is named by the prefix's device and inode
  local want pid
  want=server-$(stat -c %D "${WINEPREFIX}")-$(printf '%x' "$(stat -c %i "${WINEPREFIX}")")
  for pid in $(pgrep -x wineserver64) $(pgrep -x wineserver); do
    [ "$(basename "$(readlink "/proc/${pid}/cwd")")" = "${want}" ] && { echo "${pid}"; return 0; }
  done
  return 1
}
killed_night() {  # killed_night TAG PROGRAM...: the killed night and --recover, kept in $work/killed-TAG
  local tag=$1 place=${work}/place kept=${work}/killed-$1 server tracer night winners i
  shift
  rm -rf "${place}" "${kept}"
  mkdir -p "${place}/game" "${place}/state" "${kept}"
  cp "${source_dir}"/data/sample-game/* "${place}/game/"
  local night_run=(env "XDG_STATE_HOME=${place}/state" BINGO_TEST_SEED=1996 BINGO_TEST_DATE=1996-03-14)
  if [ "${tag}" = host ]; then
    (cd "${place}/game" && set +e && "${night_run[@]}" strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 \
      -e inject=rename,renameat,renameat2:signal=SIGKILL:when=4 "$@" Bingo.CFG EVENT >/dev/null 2>&1
     echo "status $?" >"${kept}/killed") 2>/dev/null
  else
    server=$(server_pid) || { failed "the killed night: no wine server runs for ${WINEPREFIX}"; return; }
    strace -qq -o /dev/null -p "${server}" -e trace=rename,renameat,renameat2 \
      -e inject=rename,renameat,renameat2:delay_exit=2000000 &
    tracer=$!
    for ((i = 0; i < 200; i++)); do
      [ "$(awk '/^TracerPid:/ { print $2 }' "/proc/${server}/status")" != 0 ] && break
      sleep 0.05
    done
    winners=$(stat -c %i "${place}/game/Winners")
    (cd "${place}/game" && exec "${night_run[@]}" "$@" Bingo.CFG EVENT >/dev/null 2>&1) &
    night=$!
    while kill -0 "${night}" 2>/dev/null && [ "$(stat -c %i "${place}/game/Winners")" = "${winners}" ]; do sleep 0.01; done
    kill -KILL "${night}" 2>/dev/null || true
    { wait "${night}" 2>/dev/null && echo "status 0" || echo "status $?"; } >"${kept}/killed"
    kill "${tracer}" 2>/dev/null || true
    wait "${tracer}" 2>/dev/null || true
  fi
  [ -f "${place}/game/.bingo-night.journal" ] && echo journal >>"${kept}/killed"
  for i in "${place}"/game/*; do  # what the night changed or made before it was killed
    cmp -s "${i}" "${source_dir}/data/sample-game/${i##*/}" || echo "written: ${i##*/}" >>"${kept}/killed"
  done
  (cd "${place}/game" && set +e && XDG_STATE_HOME=${place}/state "$@" --recover Bingo.CFG >"${kept}/printed" 2>"${kept}/complaints"
   echo "status $?" >>"${kept}/printed")
  cp -a "${place}/game" "${kept}/recovered"
  cp -a "${place}/state/bingo/." "${kept}/kept"
}
echo "== a night killed after its commit and recovered, under wine against ${host_arch}'s"
before=${status}
killed_night host "${host_seeded}"
killed_night win "${wine_run[@]}" "${wine_seeded}"
for tag in host win; do
  [ "$(tr '\n' ' ' <"${work}/killed-${tag}/killed")" = "status 137 journal written: Numbers.000 " ] ||
    failed "the ${tag} night was not killed after its commit with Winners in place: $(tr '\n' ' ' <"${work}/killed-${tag}/killed")"
  grep -q '^status 0$' "${work}/killed-${tag}/printed" ||
    failed "the ${tag} recovery did not end well: $(tail -3 "${work}/killed-${tag}/printed" | tr '\n' ' ')"
done
diff -r "${work}/host/night-0/game" "${work}/killed-host/recovered" >/dev/null ||
  failed "the recovered night is not the night played whole: $(diff -rq "${work}/host/night-0/game" "${work}/killed-host/recovered" | head -3)"
diff -r "${work}/killed-host/recovered" "${work}/killed-win/recovered" >/dev/null ||
  failed "the recoveries left different game files: $(diff -rq "${work}/killed-host/recovered" "${work}/killed-win/recovered" | head -3)"
for said in printed complaints; do
  [ "$(cat "${work}/killed-host/${said}")" = "$(windows_text "${work}/killed-win/${said}")" ] ||
    failed "the recoveries' ${said} lines differ: $(diff <(cat "${work}/killed-host/${said}") <(windows_text "${work}/killed-win/${said}") | head -4)"
done
for kept in "${work}"/killed-host/kept/*/kept.*; do
  cmp -s "${kept}" "$(echo "${work}"/killed-win/kept/*/"${kept##*/}")" || failed "the recovered night: ${kept##*/} kept for the undo differs"
done
[ "$(ls "${work}"/killed-host/kept/* | sort)" = "$(ls "${work}"/killed-win/kept/* | sort)" ] ||
  failed "the recovered nights keep other files: $(ls "${work}"/killed-host/kept/* | tr '\n' ' ') against $(ls "${work}"/killed-win/kept/* | tr '\n' ' ')"
[ "${status}" = "${before}" ] && echo "killed night: the recovery leaves the night played whole, the same files"

# --- the other kinds of night: bingos confirmed, the countdown, the last night and its reset
# Games of 99 players on the eve of each, written by this machine's test tool, each played
# three nights on (and the last of them taken back) by both builds.
game_maker=${host_build}/tests/write-game
for kind in confirming countdown last; do
  before=${status}
  rm -rf "${work}/game-${kind}"
  "${game_maker}" "${kind}" "${work}/game-${kind}" || failed "write-game ${kind} failed"
  play host "${work}/game-${kind}" 3 "${host_seeded}"
  play win "${work}/game-${kind}" 3 "${wine_run[@]}" "${wine_seeded}"
  grep -q '^status 0$' "${work}/host/printed-0" || failed "${kind}: this machine's first night did not end well: $(tail -3 "${work}/host/printed-0")"
  compare_nights 3
  [ "${status}" = "${before}" ] && echo "${kind} game: 3 nights and an undo leave the same files"
done
grep -q 'paid' "${work}/host/printed-0" || failed "the last game's night paid no prize: $(tail -2 "${work}/host/printed-0")"


# --- cfgedit --set and --generate ------------------------------------------------------
echo "== cfgedit.exe --set and --generate against ${host_arch}'s"
before=${status}
for program in host win; do
  mkdir -p "${work}/cfg-${program}"
  if [ "${program}" = host ]; then run=("${host_build}/cfgedit"); else run=("${wine_run[@]}" "${build}/cfgedit.exe"); fi
  (cd "${work}/cfg-${program}" &&
    "${run[@]}" --set 1='C:\PCB\PCBOARD.SYS' 7=9 14=2 >out 2>&1 &&
    "${run[@]}" --generate 3 --node 2='C:\PCB\NODE2\PCBOARD.SYS,3' >>out 2>&1 &&
    "${run[@]}" --set 5=ABC >>out 2>&1; echo "status $?" >>out)
done
for file in Bingo.CFG Bingo1.CFG Bingo2.CFG Bingo3.CFG; do
  [ -f "${work}/cfg-host/${file}" ] || failed "this machine's cfgedit wrote no ${file}"
  cmp -s "${work}/cfg-host/${file}" "${work}/cfg-win/${file}" || failed "cfgedit.exe's ${file} differs"
done
diff <(tr -d '\r' <"${work}/cfg-host/out") <(tr -d '\r' <"${work}/cfg-win/out") >/dev/null ||
  failed "cfgedit.exe said other words: $(diff <(tr -d '\r' <"${work}/cfg-host/out") <(tr -d '\r' <"${work}/cfg-win/out") | head -4)"
[ "${status}" = "${before}" ] && echo "cfgedit --set and --generate: the same four files, byte for byte, and the same words"

# --- cfgedit's screens in tmux, cell by cell ----------------------------------------------
# Each screen as tmux holds it (capture-pane -e), turned into its 80 x 25 cells: the glyph
# and the PC colours each cell shows, so that a cell with the right glyph in the wrong
# colour differs too. The terminal's default colours are the PC's light grey on black,
# which the Linux build leaves to the terminal and the Windows console names; a blank
# shows no foreground, so only its background counts, and the blanks that end a row count
# as blanks (below).
screen_cells() {  # screen_cells FILE: one line a cell, "row column glyph foreground background"
  python3 - "$1" <<'PYTHON'
import re, sys
text = open(sys.argv[1], encoding="utf-8", errors="replace").read().split("\n")
pc = [0, 4, 2, 6, 1, 5, 3, 7]  # ANSI colour number -> PC colour number
for row in range(25):
    fg, bg, bold, reverse = 7, 0, False, False
    line = text[row] if row < len(text) else ""
    cells = []
    for part in re.split(r"(\x1b\[[0-9;]*m)", line):
        if part.startswith("\x1b["):
            codes = [int(c) if c else 0 for c in part[2:-1].split(";")]
            i = 0
            while i < len(codes):
                c = codes[i]
                if c == 0: fg, bg, bold, reverse = 7, 0, False, False
                elif c == 1: bold = True
                elif c == 22: bold = False
                elif c == 7: reverse = True
                elif c == 27: reverse = False
                elif 30 <= c <= 37: fg = pc[c - 30]
                elif c == 39: fg = 7
                elif 40 <= c <= 47: bg = pc[c - 40]
                elif c == 49: bg = 0
                elif 90 <= c <= 97: fg = pc[c - 90] + 8
                elif 100 <= c <= 107: bg = pc[c - 100] + 8
                elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
                    n = codes[i + 2]
                    colour = pc[n] if n < 8 else pc[n - 8] + 8 if n < 16 else n
                    if c == 38: fg = colour
                    else: bg = colour
                    i += 2
                i += 1
            continue
        for ch in part:
            f, b = (bg, fg) if reverse else (fg, bg)
            if bold and f < 8: f += 8
            cells.append((ch, f, b))
    # tmux gives no colour for the blanks at a row's end that a terminal erased rather than
    # wrote (the Linux build erases, the Windows console writes): they are compared as
    # blanks on both sides.
    while cells and cells[-1][0] == " ":
        cells.pop()
    while len(cells) < 80:
        cells.append((" ", "-", "-"))
    for column, (ch, f, b) in enumerate(cells[:80]):
        print(row + 1, column + 1, "U+%04X" % ord(ch), "-" if ch == " " else f, b)
PYTHON
}
echo "== cfgedit.exe's screens under wine in tmux against ${host_arch}'s"
before=${status}
tm() { tmux -L "bingo-win64-$$" "$@"; }
# One row a capture: each then starts from the terminal's default colours, which the
# cells below read it from.
screen_now() {
  local row
  for ((row = 0; row < 25; row++)); do tm capture-pane -p -e -t screens -S "${row}" -E "${row}" | sed 's/\x1b\[[0-9;]*m$//'; done
}
wait_for() {  # wait_for TEXT: until the screen shows it (30 s)
  local i
  for ((i = 0; i < 600; i++)); do tm capture-pane -p -t screens | grep -qF -- "$1" && return 0; sleep 0.05; done
  return 1
}
settled() {  # the screen once it stopped changing (the windows open with an animation)
  local last="" now i
  for ((i = 0; i < 100; i++)); do now=$(screen_now); [ "${now}" = "${last}" ] && break; last=${now}; sleep 0.2; done
  printf '%s\n' "${now}"
}
shots() {  # shots TAG COMMAND...: the menu bar, the form, Illegal Entry and a help page
  local tag=$1 dir=${work}/screens-$1
  shift
  mkdir -p "${dir}"
  cp "${host_build}/bingo.MNU" "${host_build}/Bingo.Hlp" "${dir}/"
  printf 'C:\\PCB\\PCBOARD.SYS\r\nThe Board\r\n\r\n\r\n000\r\n999\r\n5\r\n70\r\n3\r\n3\r\n3\r\n10\r\nN\r\n1\r\nN\r\n0\r\nNo Bulletins\r\nNo Bulletins\r\n' \
    >"${dir}/Bingo.CFG"
  tm kill-session -t screens 2>/dev/null || true
  tm new-session -d -s screens -x 80 -y 25 -c "${dir}" "$(printf '%q ' "$@"); sleep 30"
  wait_for "All about Bingo" || { failed "${tag}: cfgedit did not start"; return; }
  settled >"${dir}/menu"
  tm send-keys -t screens Down Right Down Enter  # Configure, Edit Configuration
  wait_for "Bingo Configuration Editor" || { failed "${tag}: the form did not open"; return; }
  settled >"${dir}/form"
  # Illegal Entry, then the help page F1 gives from its message: under wine in a terminal a
  # lone Esc never reaches the console (wine waits for the rest of an escape sequence), so
  # no step here needs one.
  local line
  for ((line = 1; line < 7; line++)); do tm send-keys -t screens Enter; sleep 0.2; done
  tm send-keys -t screens C-y  # the field emptied, then 11, which line 7 (1 to 10) refuses
  sleep 0.3
  tm send-keys -t screens 1 1 Enter
  wait_for "Illegal Entry" || { failed "${tag}: 11 on line 7 was not refused"; return; }
  settled >"${dir}/illegal"
  tm send-keys -t screens F1
  wait_for "ESC - Cancel" || { failed "${tag}: F1 showed no help page"; return; }
  settled >"${dir}/help"
  tm kill-session -t screens
}
shots host "${host_build}/cfgedit"
shots win env WINEDEBUG=-all "WINEPREFIX=${WINEPREFIX}" "${wine_run[@]}" "${build}/cfgedit.exe"
for shot in menu form help illegal; do
  [ -f "${work}/screens-host/${shot}" ] && [ -f "${work}/screens-win/${shot}" ] || continue
  diff <(screen_cells "${work}/screens-host/${shot}") <(screen_cells "${work}/screens-win/${shot}") >"${work}/${shot}.diff" ||
    failed "the ${shot} screen: $(grep -c '^>' "${work}/${shot}.diff") cells differ (row column glyph colours: $(grep '^>' "${work}/${shot}.diff" | head -3 | tr '\n' ';'))"
done
[ "${status}" = "${before}" ] && echo "cfgedit's screens: the menu bar, the form, Illegal Entry and a help page are the same cells"

# --- the archive --------------------------------------------------------------------------
echo "== archive for win64"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "${build}/CMakeCache.txt")
zip_name=bingo-sysop-${version}-win64
stage=${work}/${zip_name}
mkdir -p "${stage}"
cp "${build}/numdraw.exe" "${build}/cfgedit.exe" "${build}/bingo.MNU" "${build}/Bingo.Hlp" "${stage}/"
for text in README.md LICENSE; do sed 's/\r*$/\r/' "${source_dir}/${text}" >"${stage}/${text%.md}.txt"; done
for example in "${source_dir}"/packaging/windows/*; do sed 's/\r*$/\r/' "${example}" >"${stage}/${example##*/}"; done
rm -f "${build}/${zip_name}.zip"
(cd "${work}" && zip -q -r "${build}/${zip_name}.zip" "${zip_name}") || failed "zip could not pack ${zip_name}.zip"
if [ -f "${build}/${zip_name}.zip" ]; then
  listed=$(unzip -Z1 "${build}/${zip_name}.zip" | sed "s|^${zip_name}/||" | sort | tr '\n' ' ')
  echo "${zip_name}.zip: ${listed}"
fi

grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "${log}" || { echo "ctest gave no summary"; status=1; }
[ "${status}" = 0 ] && echo "win64: all passed"
exit "${status}"
