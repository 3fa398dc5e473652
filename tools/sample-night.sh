#!/usr/bin/env bash
# Runs one night of numdraw on a copy of the bundled sample game, in this terminal, with
# the console's pauses (no EVENT), then lists the game files and shows the plain bulletin.
# The copy lives in a scratch directory; the sample game in the source tree is never touched.
#   usage: tools/sample-night.sh [build directory]     (default: build)
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-${source_dir}/build}
numdraw=$(cd "${build_dir}" 2>/dev/null && pwd)/numdraw || true
if [[ ! -x ${numdraw} ]]; then
  echo "sample-night: no numdraw program in ${build_dir}; build it first:" >&2
  echo "  cmake -S . -B build && cmake --build build -j" >&2
  exit 1
fi

game_dir=$(mktemp -d "${TMPDIR:-/tmp}/bingo-sample.XXXXXX")
cp -p "${source_dir}/data/sample-game/"Bingo.* "${source_dir}/data/sample-game/Numbers.000" \
  "${source_dir}/data/sample-game/Winners" "${game_dir}/"

echo "Sample game copied to ${game_dir}"
status=0
(cd "${game_dir}" && "${numdraw}" Bingo.CFG) || status=$?
# The closing window stays on the screen when the night ends; move below it.
printf '\n'
echo "numdraw ended with status ${status}. Files of the game directory ${game_dir}:"
ls -l "${game_dir}"
for bulletin in "${game_dir}"/BINGNEWS.TXT "${game_dir}"/[Bb][Ii][Nn][Gg][Nn][Ee][Ww][Ss].[Tt][Xx][Tt]; do
  if [[ -f ${bulletin} ]]; then
    echo
    echo "The plain news bulletin (${bulletin##*/}):"
    tr -d '\r' <"${bulletin}"
    echo
    break
  fi
done
exit "${status}"
